// Instantiate: copying an object tree with its components, inner references redirected to the
// copy.
#include "platform/core/World.h"

namespace platform {

GameObject* World::CopyTree(const GameObject& original, GameObject* parent, CloneRemap& remap,
                            std::vector<GameObject*>& made) {
    GameObject* copy = NewObject(original.name_, parent, false);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && copy->activeSelf_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    made.push_back(copy);
    remap.targets[original.HandleIndex()] = {copy->HandleIndex(), copy->HandleGeneration()};
    remap.targets[original.transform_.HandleIndex()] = {copy->transform_.HandleIndex(),
                                                        copy->transform_.HandleGeneration()};
    // The copy may go under the original or one of its children (made.front() is the copy's
    // root): copies are newer than anything in the original tree and are not copied again.
    for (const Transform* child : original.transform_.children_)
        if (child->gameObject().creationOrder_ < made.front()->creationOrder_)
            CopyTree(child->gameObject(), copy, remap, made);
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    // First the objects, so that every reference into the original tree has a target, then the
    // components (whose handles are reserved before any is copied), then the lifecycle calls.
    // The sources are listed before any copy exists, in the order CopyTree walks them.
    std::vector<const GameObject*> sources;
    auto collect = [&sources](auto&& self, const GameObject& o) -> void {
        sources.push_back(&o);
        for (const Transform* child : o.transform_.children_) self(self, child->gameObject());
    };
    collect(collect, original);

    CloneRemap remap;
    std::vector<GameObject*> made;
    GameObject* root = CopyTree(original, parent, remap, made);

    HandleTable& table = HandleTable::Instance();
    struct Reserved {
        std::uint32_t index, generation;
    };
    std::vector<std::vector<Reserved>> reserved(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const auto& component : sources[i]->components_) {
            if (component->destroyed_) {
                reserved[i].push_back({0, 0});
                continue;
            }
            std::uint32_t index = table.Allocate(nullptr);
            std::uint32_t generation = table.Generation(index);
            reserved[i].push_back({index, generation});
            remap.targets[component->HandleIndex()] = {index, generation};
        }
    }
    const CloneRemap* saved = CloneRemap::active;
    CloneRemap::active = &remap;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        GameObject* target = made[i];
        const auto& components = sources[i]->components_;
        for (std::size_t c = 0; c < components.size(); ++c) {
            if (reserved[i][c].index == 0) continue;
            std::unique_ptr<Component> copy = components[c]->clone_(*components[c]);
            copy->clone_ = components[c]->clone_;
            copy->callsUpdate_ = components[c]->callsUpdate_;
            copy->callsLateUpdate_ = components[c]->callsLateUpdate_;
            copy->owner_ = target;
            copy->RegisterHandleAt(reserved[i][c].index, reserved[i][c].generation);
            ListForCalls(*target, *copy);
            target->components_.push_back(std::move(copy));
        }
    }
    CloneRemap::active = saved;

    if (buildDepth_ > 0) {
        building_.insert(building_.end(), made.begin(), made.end());
    } else {
        MakeLive(made);
    }
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    // The placement is set before the copy's Awake runs, so build it under a held lifecycle.
    ++buildDepth_;
    std::size_t first = building_.size();
    GameObject* copy = Instantiate(original, parent);
    copy->transform_.SetPosition(position);
    copy->transform_.SetRotation(rotation);
    // Inside an outer build the copies stay listed for it; otherwise they go live now.
    if (--buildDepth_ == 0) {
        std::vector<GameObject*> made(building_.begin() + static_cast<std::ptrdiff_t>(first),
                                      building_.end());
        building_.resize(first);
        MakeLive(made);
    }
    return copy;
}

}  // namespace platform
