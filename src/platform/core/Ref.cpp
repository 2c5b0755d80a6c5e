/*
 * Hands out and takes back the slots that Refs resolve through. Registering an object stores a
 * slot's index and generation in it; releasing empties the slot and bumps its generation, so Refs
 * holding the old pair read as none.
 */
#include "platform/core/Ref.h"

namespace platform {

const CloneRemap* CloneRemap::active = nullptr;

HandleTable::HandleTable() {
    slots_.reserve(1024);
    slots_.push_back(Slot{nullptr, 0, 0});  // index 0 is "none"
}

std::uint32_t HandleTable::Allocate(Object* object) {
    std::uint32_t index;
    // 0 ends the free list, since slot 0 is never handed out.
    if (firstFree_ != 0) {
        index = firstFree_;
        firstFree_ = slots_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    slots_[index].nextFree = 0;
    return index;
}

void HandleTable::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.object = nullptr;
    ++slot.generation;
    // Keeps 0 out after a wrap: it is the generation of an unregistered object.
    if (slot.generation == 0) slot.generation = 1;
    slot.nextFree = firstFree_;
    firstFree_ = index;
}

Object::~Object() {
    ReleaseHandle();
}

void Object::RegisterHandle() {
    if (handleIndex_ != 0) return;
    HandleTable& table = HandleTable::Instance();
    handleIndex_ = table.Allocate(this);
    handleGeneration_ = table.Generation(handleIndex_);
}

// generation must be the slot's current one: Bind changes only the pointer, and Get compares
// generations.
void Object::RegisterHandleAt(std::uint32_t index, std::uint32_t generation) {
    handleIndex_ = index;
    handleGeneration_ = generation;
    HandleTable::Instance().Bind(index, this);
}

void Object::ReleaseHandle() {
    if (handleIndex_ == 0) return;
    HandleTable::Instance().Release(handleIndex_);
    handleIndex_ = 0;
    handleGeneration_ = 0;
}

}  // namespace platform
