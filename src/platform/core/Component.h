#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {

class GameObject;
class Transform;

// Base of every behaviour attached to a scene object. The world calls the lifecycle callbacks
// at fixed moments (see World); all are optional. A component is copied field by field when
// its object is instantiated, so derived classes must stay copy-constructible.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    // Disabling calls OnDisable (sequences keep running); enabling calls OnEnable when the
    // object is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    // Refused (and logged) while the object is inactive in the hierarchy.
    SequenceHandle StartSequence(std::string name, Sequence sequence);
    SequenceHandle StartSequence(Sequence sequence) {
        return StartSequence({}, std::move(sequence));
    }
    // Stops every running sequence this component started under name.
    void StopSequence(std::string_view name);
    void StopSequence(SequenceHandle sequence);
    void StopAllSequences();
    // How many sequences this component started under name are running.
    int RunningSequences(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class SequenceRunner;
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    CloneFunction clone_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not followed yet
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy ran or the component is going away
    bool destroyRequested_ = false;
    // Its class has its own Update or LateUpdate (decided when it was added): the world makes
    // the per-frame calls only where one exists.
    bool callsUpdate_ = false;
    bool callsLateUpdate_ = false;
    int runningSequences_ = 0;
};

namespace detail {
// Whether T (or a base of T below Component) overrides the per-frame callbacks.
template <class T>
inline constexpr bool kHasUpdate =
    !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
template <class T>
inline constexpr bool kHasLateUpdate =
    !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
}  // namespace detail

}  // namespace platform
