#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SequenceRunner.h"

namespace platform {

namespace detail {
// One address per service type: the key of its slot in a world.
template <class T>
inline constexpr char kServiceKey = 0;
}  // namespace detail

// One entry of the build's scene list: a name and the code that creates its objects.
struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

// An asynchronous scene load. Progress runs from 0 to 0.9 while activation is held back; once
// activation is allowed the world switches to the scene at the end of a frame and progress
// reads 1.
class SceneLoad {
public:
    bool allowSceneActivation = true;
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    int SceneIndex() const { return sceneIndex_; }

private:
    friend class World;
    int sceneIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

// The running game: every scene object, the loaded scene, the clocks and the frame, and every
// piece of state the engine and the game keep beyond one object (the log, input, random,
// preferences, timers, the game's static values): those are the world's services and locals,
// made on first use and gone with it, so that runs and tests never see each other's state.
// The newest live world is current (the program's, or a test's); the free functions below and
// the static accessors of the engine act on it.
//
// Frame order: clocks and frame-start hooks (input); pending Starts; Updates; after-update hooks
// (timers); sequences; LateUpdates; draw hooks; end of frame (destructions, scene switch).
class World {
public:
    enum class Phase { FrameStart, AfterUpdate, Draw, EndOfFrame };
    using Hook = std::function<void()>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The newest live world. Game code runs inside a world: calling this with none is a
    // programming error that stops the program with a message (never a wild pointer).
    static World& Current();
    static World* CurrentOrNull();

    // Unique among the worlds of this process, never reused: handles made by one world (its
    // sequences) carry it, so that they never read as live in another.
    std::uint32_t Serial() const { return serial_; }

    // ---- State of this world ----
    // A service: per-world state of a platform library or game subsystem (the log, input,
    // timers, the menu directory), one per type. Made on first use, with World& when T takes
    // one (to add its hooks), else by default; destroyed with the world after its objects,
    // newest first.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        return Local<T>(&detail::kServiceKey<T>, [this]() -> T {
            if constexpr (std::is_constructible_v<T, World&>)
                return T(*this);
            else
                return T();
        });
    }
    template <class T>
    T* FindService() const {
        return FindLocal<T>(&detail::kServiceKey<T>);
    }
    // The slot under key (a WorldValue's address), made by make() on first use.
    template <class T, class Make>
    T& Local(const void* key, Make&& make) {
        if (T* found = FindLocal<T>(key)) return *found;
        auto holder = std::make_unique<LocalHolder<T>>(make);
        T& value = holder->value;
        locals_.push_back({key, std::move(holder)});
        return value;
    }
    template <class T>
    T* FindLocal(const void* key) const {
        for (const LocalEntry& entry : locals_)
            if (entry.key == key) return &static_cast<LocalHolder<T>*>(entry.holder.get())->value;
        return nullptr;
    }

    // ---- Objects ----
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A template is never live: no callbacks, not found by name; Instantiate copies it. It
    // belongs to the scene that made it.
    GameObject* CreateTemplate(std::string name);
    // Copies original with its children and components (fields copied, references into the
    // original tree redirected to the copy), keeps its active flags, and places it under parent
    // with the original's local placement. The copy's Awake has run when this returns.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    // Destruction happens at the end of the frame; until then the object works as before.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyAfter(GameObject* object, float gameSeconds);
    void DontDestroyOnLoad(GameObject* object);

    // The first object with this name in creation order (active in the hierarchy unless
    // includeInactive).
    GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
    // The first component of type T in creation order (of an object active in the hierarchy,
    // and enabled, unless includeInactive), or all of them.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents<T>(includeInactive, [&found](T* t) {
            found = t;
            return false;
        });
        return found;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        VisitComponents<T>(includeInactive, [&out](T* t) {
            out.push_back(t);
            return true;
        });
    }
    // Every object in creation order (templates included).
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects() const;

    // ---- Scenes ----
    void SetSceneList(std::vector<SceneEntry> scenes);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    int SceneIndexOf(std::string_view name) const;
    const std::string& SceneName(int index) const;
    int ActiveSceneIndex() const { return activeScene_; }
    const std::string& ActiveSceneName() const;
    // Replaces the loaded scene at the end of the frame. An unknown index or name is logged.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Loads a scene at once (the program's first scene, tests).
    void OpenScene(int index);

    // ---- Frames and clocks ----
    void Step(double realDeltaSeconds);
    std::uint64_t FrameCount() const { return clock_.frame; }
    // A counter that every change of a placement (or of an object's layer) advances; see
    // Transform::ChangeStamp.
    std::uint64_t PlacementStamp() const { return placementStamp_; }
    std::uint64_t NextPlacementStamp() { return ++placementStamp_; }
    // Transforms that report their changes (Transform::ReportChanges), each listed once until
    // the report is taken: the caller receives the list and a new round begins.
    void ReportPlacementChange(Transform& transform);
    void TakePlacementReports(std::vector<Ref<Transform>>& into);
    // Transforms that start or stop reporting their changes (they keep the lists' room).
    void CountReporter(int change) { reporters_ += change; }
    double GameTime() const { return clock_.gameTime; }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float SmoothDeltaTime() const { return smoothDeltaTime_; }
    double TimeSinceSceneLoad() const { return sinceSceneLoad_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double RealTime() const { return clock_.realTime; }

    int AddHook(Phase phase, Hook hook);
    void RemoveHook(int id);

    // ---- Quitting ----
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // The application quits: OnApplicationQuit for every live component, then every object is
    // deactivated and destroyed.
    void Shutdown();

    // The timed sequences of this world, to ask about (components start and stop their own).
    const SequenceRunner& Sequences() const { return sequences_; }

private:
    // The lifecycle calls of objects, components and placements come through these.
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void ComponentAdded(Component& component);
    void ParentChanged(GameObject& object);
    SequenceRunner& Runner() { return sequences_; }
    SequenceHandle StartSequence(Component& owner, std::string name, Sequence sequence);

    // Calls visit(T*) for each live component of type T in creation order (of objects active in
    // the hierarchy and enabled ones, unless includeInactive) until it returns false.
    template <class T, class Visit>
    void VisitComponents(bool includeInactive, Visit visit) const {
        for (const KindMember& m : KindMembers(&kKindKey<T>, &IsKind<T>)) {
            const Component* c = m.component;
            const GameObject* object = c->owner_;
            if (object->destroyed_ || c->destroyed_) continue;
            if (!includeInactive && (!object->activeInHierarchy_ || !c->enabled_)) continue;
            if (!visit(static_cast<T*>(m.cast))) return;
        }
    }

    // The components of one type, found once by a scan of every object and kept until the set
    // of objects or components changes: finding the few cameras or canvases among thousands of
    // colliders is then a walk of a short list, not a cast of every component.
    struct KindMember {
        Component* component;
        void* cast;  // the component as the type asked for
    };
    template <class T>
    static constexpr char kKindKey = 0;
    template <class T>
    static void* IsKind(Component* c) {
        return dynamic_cast<T*>(c);
    }
    struct KindList {
        const void* key;
        std::uint64_t version;
        std::size_t objectsSeen;  // objects_ scanned so far, the newest objects are looked at later
        std::vector<KindMember> members;
    };
    const std::vector<KindMember>& KindMembers(const void* key, void* (*cast)(Component*)) const;
    // A removal, or a component added to an object a kind list may have seen, makes the lists
    // stale; new objects are looked at when next asked for.
    void ComponentSetChanged() { ++componentSetVersion_; }

    struct LocalBase {
        virtual ~LocalBase() = default;
    };
    template <class T>
    struct LocalHolder final : LocalBase {
        template <class Make>
        explicit LocalHolder(Make& make) : value(make()) {}
        T value;
    };
    struct LocalEntry {
        const void* key;
        std::unique_ptr<LocalBase> holder;
    };

    GameObject* NewObject(std::string name, GameObject* parent, bool isTemplate);
    // Copies (WorldCopies.cpp).
    GameObject* CopyTree(const GameObject& original, GameObject* parent, CloneRemap& remap,
                         std::vector<GameObject*>& made);
    void Activate(GameObject& object);
    // Awake (once) and OnEnable for one component of an object active in the hierarchy.
    void Wake(Component& component);
    // OnEnable or OnDisable unless the component is already in that state.
    void CallOnEnable(Component& component);
    void CallOnDisable(Component& component);
    void Deactivate(GameObject& object);
    void PropagateActive(GameObject& object, bool active, std::vector<GameObject*>& changed);
    std::vector<std::unique_ptr<std::vector<GameObject*>>> activeScratch_;
    std::size_t activeScratchDepth_ = 0;
    // Brings the subtree's active-in-hierarchy flags and callbacks in line with its parent.
    void RecomputeActive(GameObject& object);
    void SetSceneId(GameObject& object, int sceneId);
    void MakeLive(const std::vector<GameObject*>& made);
    void RunStarts();
    void RunUpdates(bool late);
    // Objects with a component whose class has its own Update (or LateUpdate), in creation
    // order: the per-frame calls walk these and nothing else. An object listed while its list
    // is walked joins it after the walk (its new component has not started, so it misses no
    // call); one destroyed meanwhile leaves a hole that the walk skips.
    struct CallList {
        std::vector<GameObject*> objects;
        std::vector<GameObject*> arrivals;
        bool walking = false;
        bool holes = false;
    };
    void ListForCalls(GameObject& object, const Component& component);
    static void Enlist(CallList& list, GameObject& object);
    static void DropDestroyed(CallList& list);
    // Frees the destroyed objects (after the lists let go of them).
    void EraseDestroyedObjects();
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    // Scene changes (WorldScenes.cpp).
    void SwitchScene(int index);
    // At the end of a frame: an asynchronous load moves on, and a pending scene is switched to.
    void SwitchPendingScene();
    void RunHooks(Phase phase);

    std::uint32_t serial_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t componentSetVersion_ = 1;
    mutable std::uint64_t kindsSeenUpTo_ = 0;  // the newest creation order a kind list has seen
    mutable std::vector<KindList> kindLists_;
    std::uint64_t nextCreationOrder_ = 1;
    std::uint64_t placementStamp_ = 0;
    std::vector<Ref<Transform>> placementReports_;
    std::uint64_t reportRound_ = 1;
    std::ptrdiff_t reporters_ = 0;  // transforms that report their changes
    int buildDepth_ = 0;
    std::vector<GameObject*> building_;

    CallList updateList_;
    CallList lateUpdateList_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startScratch_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;

    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int activeSceneId_ = 1;
    int pendingScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;

    SequenceRunner sequences_;
    SequenceRunner::Clock clock_;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float smoothDeltaTime_ = 0;
    double sinceSceneLoad_ = 0;
    float timeScale_ = 1;

    struct HookEntry {
        int id;
        Phase phase;
        Hook hook;
        bool removed = false;
    };
    // Entries are held by pointer so that a hook adding or removing hooks while it runs never
    // moves or destroys itself; removals made during a run are swept after it.
    std::vector<std::unique_ptr<HookEntry>> hooks_;
    int hooksRunning_ = 0;
    int nextHookId_ = 1;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::vector<LocalEntry> locals_;
};

// ---- Shorthands on the current world, for game code ----
inline GameObject* CreateObject(std::string name, GameObject* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent);
}
inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    World::Current().Destroy(component);
}
inline GameObject* FindObject(std::string_view name) {
    return World::Current().FindObject(name);
}
template <class T>
T* FindComponent(bool includeInactive = false) {
    return World::Current().FindComponent<T>(includeInactive);
}

}  // namespace platform
