#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

// A scene object: name, tag, layer, active flag, placement and its components, in the order
// they were added. Owned by the world; others hold Ref<GameObject>.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Makes the lifecycle calls of this object and its children at once.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    bool IsTemplate() const { return isTemplate_; }
    bool DestroyRequested() const { return destroyRequested_; }
    // Survives scene loads (moved to the persistent scene).
    bool Persistent() const { return sceneId_ == kPersistentScene; }

    // Adds a component; each configure(T&) runs before its Awake, so scene code can set fields
    // the component reads when it is created.
    template <class T, class... Configure>
    T* AddComponent(Configure&&... configure) {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        raw->clone_ = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
        raw->callsUpdate_ = detail::kHasUpdate<T>;
        raw->callsLateUpdate_ = detail::kHasLateUpdate<T>;
        Attach(std::move(component));
        (configure(*raw), ...);
        ComponentAdded(*raw);
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    // Depth first, self first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.ChildCount(); ++i)
            if (T* t = transform_.Child(i).gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        GetComponents<T>(out);
        for (int i = 0; i < transform_.ChildCount(); ++i)
            transform_.Child(i).gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    static constexpr int kPersistentScene = 0;

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void ComponentAdded(Component& component);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // lifecycle calls are made (false while a scene or copy is being built)
    bool isTemplate_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool inUpdateList_ = false;  // listed by the world for Update (or LateUpdate) calls
    bool inLateUpdateList_ = false;
    int sceneId_ = 1;
    std::uint64_t creationOrder_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace platform
