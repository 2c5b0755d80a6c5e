/*
 * Forwards a component's requests to its owner's world, so apart from the destructor and
 * IsActiveAndEnabled these methods need a component already attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() {
    // The count spares the world a call when nothing runs; owner_ is null in a component that was
    // never attached.
    if (runningSequences_ > 0 && owner_) owner_->world().Runner().StopAll(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    owner_->world().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    // A fresh copy has a null owner_ until it is attached, and counts as inactive.
    return enabled_ && owner_ && owner_->ActiveInHierarchy() && !destroyed_;
}

SequenceHandle Component::StartSequence(std::string name, Sequence sequence) {
    return owner_->world().StartSequence(*this, std::move(name), std::move(sequence));
}

void Component::StopSequence(std::string_view name) {
    owner_->world().Runner().StopNamed(*this, name);
}

void Component::StopSequence(SequenceHandle sequence) {
    owner_->world().Runner().Stop(sequence);
}

int Component::RunningSequences(std::string_view name) const {
    return owner_->world().Sequences().CountNamed(*this, name);
}

void Component::StopAllSequences() {
    owner_->world().Runner().StopAll(*this);
}

}  // namespace platform
