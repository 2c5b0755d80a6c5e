#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {
    RegisterHandle();
}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    transform_.MarkChanged();  // what caches placements caches the layer too
}

void GameObject::SetActive(bool active) {
    world_->SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->RegisterHandle();
    world_->ListForCalls(*this, *component);
    components_.push_back(std::move(component));
}

void GameObject::ComponentAdded(Component& component) {
    world_->ComponentAdded(component);
}

}  // namespace platform
