#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

class Object;

// Process-wide table behind every Ref: a slot per live object with a generation that is
// bumped when the object goes away, so a stale Ref can tell it is stale. One for the process
// rather than one per world on purpose: a slot is never shared by two objects, so a Ref from
// an ended (or another live) world reads as none instead of as some object of the current one.
class HandleTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };

    // Inline: every handle's Get() comes here, many times a frame.
    static HandleTable& Instance() {
        static HandleTable table;
        return table;
    }

    // Takes a free slot for object; returns its index (never 0).
    std::uint32_t Allocate(Object* object);
    void Bind(std::uint32_t index, Object* object) { slots_[index].object = object; }
    void Release(std::uint32_t index);
    Object* Get(std::uint32_t index, std::uint32_t generation) const {
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    std::uint32_t Generation(std::uint32_t index) const { return slots_[index].generation; }

private:
    HandleTable();
    std::vector<Slot> slots_;
    std::uint32_t firstFree_ = 0;
};

// While an object tree is being copied, references into the original tree are redirected to
// the matching parts of the copy (a template's reference to its own child points at the copy's
// child). The copier installs the map; Ref's copy constructor consults it.
struct CloneRemap {
    struct Target {
        std::uint32_t index;
        std::uint32_t generation;
    };
    std::unordered_map<std::uint32_t, Target> targets;
    static const CloneRemap* active;
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own handle when the world registers it.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint32_t HandleIndex() const { return handleIndex_; }
    std::uint32_t HandleGeneration() const { return handleGeneration_; }

protected:
    void RegisterHandle();
    void RegisterHandleAt(std::uint32_t index, std::uint32_t generation);
    void ReleaseHandle();

private:
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
};

// A liveness-checked reference to a scene object or component. Reads as none once the object
// has been destroyed at the end of a frame; a test against none is a test of liveness.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            index_ = object->HandleIndex();
            generation_ = object->HandleGeneration();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : index_(other.RawIndex()), generation_(other.RawGeneration()) {
        Remap();
    }
    Ref(const Ref& other) : index_(other.index_), generation_(other.generation_) { Remap(); }
    Ref& operator=(const Ref&) = default;

    T* Get() const {
        if (index_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::Instance().Get(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { index_ = generation_ = 0; }

    std::uint32_t RawIndex() const { return index_; }
    std::uint32_t RawGeneration() const { return generation_; }

private:
    void Remap() {
        if (CloneRemap::active && index_ != 0) {
            auto it = CloneRemap::active->targets.find(index_);
            if (it != CloneRemap::active->targets.end() &&
                HandleTable::Instance().Generation(index_) == generation_) {
                index_ = it->second.index;
                generation_ = it->second.generation;
            }
        }
    }

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A Ref to a derived type when the object is one, else none.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace platform
