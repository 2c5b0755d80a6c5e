/*
 * Keeps the live worlds of the process and runs one world's objects from creation to the freeing
 * of their memory. Flags change first and callbacks follow: making live, activating and enabling
 * all lead to CallOnEnable, which queues a component for Start, and RunUpdates calls just those
 * components that have started. Step drives a frame, and the destructions requested during it are
 * carried out in EndOfFrame. Destroying has two stages, callbacks and released handles first,
 * memory later, so raw pointers held by a running loop stay valid in between. objects_ stays in
 * creation order, which searches, call lists and kind lists rely on.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Caps the real time that one frame may add to game time, before the time scale applies. A 0.5 s
// frame at scale 2 advances gameTime by 1/3 * 2, about 0.667 s, while realTime advances by the
// full 0.5 s.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;

// The only state of the process above its worlds: which worlds are alive (newest last, and the
// newest is current) and the serial the next one gets.
struct LiveWorlds {
    std::vector<World*> worlds;
    std::uint32_t nextSerial = 1;
};
// The function-local static is built on first call, so a World constructed during static
// initialisation finds it ready.
LiveWorlds& Live() {
    static LiveWorlds live;
    return live;
}
}  // namespace

// serial_ must stay declared before sequences_ in the class: members are initialised in
// declaration order, and sequences_ is given the serial.
World::World() : serial_(Live().nextSerial++), sequences_(serial_) {
    Live().worlds.push_back(this);
    objects_.reserve(1024);
}

World::~World() {
    // Everything goes as at a scene unload, persistent objects included; then the world's
    // state, newest first (a service made while another goes is still destroyed).
    std::vector<GameObject*> roots = RootObjects();
    // One root's callbacks may bring down another root of this list. The pointer can still be read
    // for the check because no object's memory goes before objects_.clear().
    for (GameObject* root : roots)
        if (!root->destroyed_) DestroyNow(*root);
    sequences_.StopEverything();
    updateList_ = {};
    lateUpdateList_ = {};
    ComponentSetChanged();
    objects_.clear();
    kindLists_.clear();
    while (!locals_.empty()) {
        // The entry leaves locals_ before its value is destroyed. A destructor that asks for a
        // service then cannot find the half-destroyed value, and a service it adds cannot move the
        // holder being destroyed; the loop picks the new one up next.
        std::unique_ptr<LocalBase> holder = std::move(locals_.back().holder);
        locals_.pop_back();
        holder.reset();
    }
    // Whichever world is newest among those left is current, whatever order worlds end in.
    std::erase(Live().worlds, this);
}

World& World::Current() {
    World* world = CurrentOrNull();
    if (!world) {
        std::fputs("World::Current(): no world is alive; game code must run inside one\n", stderr);
        std::abort();
    }
    return *world;
}

World* World::CurrentOrNull() {
    const std::vector<World*>& worlds = Live().worlds;
    return worlds.empty() ? nullptr : worlds.back();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* World::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    // Links the object straight into the tree without running callbacks and leaves live_ unset, so
    // the caller decides when its life begins. Appending here with a rising creationOrder_ is what
    // keeps objects_ sorted.
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = owned.get();
    object->creationOrder_ = nextCreationOrder_++;
    object->isTemplate_ = isTemplate;
    object->sceneId_ = activeSceneId_;
    objects_.push_back(std::move(owned));
    if (parent) {
        object->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&object->transform_);
        object->sceneId_ = parent->sceneId_;
        // Anything made under a template is a template too, whatever the caller asked for, so no
        // part of a template tree goes live.
        object->isTemplate_ = isTemplate || parent->isTemplate_;
        object->activeInHierarchy_ = parent->activeInHierarchy_ && object->activeSelf_;
    }
    return object;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    GameObject* object = NewObject(std::move(name), parent, false);
    if (object->isTemplate_) return object;
    // While a build is in progress the object is only collected in building_ and stays not live,
    // which holds back its components' Awake until the whole group is made live.
    if (buildDepth_ > 0) {
        building_.push_back(object);
        return object;
    }
    object->live_ = true;
    if (object->activeInHierarchy_) Activate(*object);
    return object;
}

GameObject* World::CreateTemplate(std::string name) {
    GameObject* object = NewObject(std::move(name), nullptr, true);
    object->activeInHierarchy_ = false;
    return object;
}

// Two passes, so that the first Awake already finds every object of the group live. With one pass,
// an Awake that switched a later object on or off would have RecomputeActive skip it as not live.
void World::MakeLive(const std::vector<GameObject*>& made) {
    for (GameObject* object : made) object->live_ = true;
    for (GameObject* object : made)
        if (!object->destroyed_ && object->activeInHierarchy_) Activate(*object);
}

void World::Activate(GameObject& object) {
    auto& components = object.components_;
    // Walked by index with the size read anew, since an Awake may add components. Such a component
    // is woken by ComponentAdded and met again here, where awoken_ and enabledCalled_ turn the
    // second call into nothing. If a callback switches the object off, the remaining components
    // wait for the next activation.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        Wake(*components[i]);
    }
}

void World::Wake(Component& c) {
    if (c.destroyed_) return;
    // The flag is set before the call so that a nested Wake cannot run Awake twice. The enabled,
    // active and destroyed states are read after Awake because Awake may change each of them.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyed_) CallOnEnable(c);
}

void World::CallOnEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // Queued at each enabling until Start has run, so a component switched off and on before then
    // is in the queue twice; RunStarts skips the repeat through started_.
    if (!c.started_) startQueue_.emplace_back(&c);
}

void World::CallOnDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::Deactivate(GameObject& object) {
    auto& components = object.components_;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Sequences end before OnDisable runs. Disabling a single component through SetEnabled
        // goes to CallOnDisable alone and leaves its sequences running.
        sequences_.StopAll(c);
        CallOnDisable(c);
    }
}

// Updates flags only and records what changed, so callbacks later see the whole subtree in its new
// state. The walk stops where a flag stays the same, as everything below already agrees with it:
// when a parent goes off, a child with activeSelf_ false was inactive before, and its branch is
// not visited.
void World::PropagateActive(GameObject& object, bool active, std::vector<GameObject*>& changed) {
    bool now = active && object.activeSelf_;
    if (object.activeInHierarchy_ == now) return;
    object.activeInHierarchy_ = now;
    changed.push_back(&object);
    for (Transform* child : object.transform_.children_)
        PropagateActive(child->gameObject(), now, changed);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    if (!object.isTemplate_) RecomputeActive(object);
}

void World::ParentChanged(GameObject& object) {
    // An object moved under a parent takes over the parent's scene, with its whole subtree; one
    // moved to the root keeps the scene id it had.
    SetSceneId(object, object.transform_.parent_ ? object.transform_.parent_->gameObject().sceneId_
                                                 : object.sceneId_);
    if (!object.isTemplate_) RecomputeActive(object);
}

void World::RecomputeActive(GameObject& object) {
    bool parentActive =
        !object.transform_.parent_ || object.transform_.parent_->gameObject().activeInHierarchy_;
    // A list per nesting level (an OnEnable may activate something else), kept once grown, so
    // switching objects on and off in steady play allocates nothing.
    if (activeScratchDepth_ == activeScratch_.size())
        activeScratch_.push_back(std::make_unique<std::vector<GameObject*>>());
    // The reference outlives growth of activeScratch_ in a nested call, since each list is held by
    // pointer.
    std::vector<GameObject*>& changed = *activeScratch_[activeScratchDepth_++];
    changed.clear();
    PropagateActive(object, parentActive, changed);
    for (GameObject* o : changed) {
        if (!o->live_ || o->destroyed_) continue;
        // The flag is read again at this point, not remembered from the walk: an earlier callback
        // may have flipped it, and the call made must match the present state. A repeated call
        // does no harm, as enabledCalled_ filters it.
        if (o->activeInHierarchy_)
            Activate(*o);
        else
            Deactivate(*o);
    }
    changed.clear();
    --activeScratchDepth_;
}

void World::SetSceneId(GameObject& object, int sceneId) {
    object.sceneId_ = sceneId;
    for (Transform* child : object.transform_.children_) SetSceneId(child->gameObject(), sceneId);
}

// On an object that is not live, or a component not yet awake, enabling just stores the flag; Wake
// reads it when activation gets there.
void World::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    GameObject& object = *component.owner_;
    if (!object.live_ || component.destroyed_) return;
    if (!enabled)
        CallOnDisable(component);
    else if (object.activeInHierarchy_ && component.awoken_)
        CallOnEnable(component);
}

void World::ComponentAdded(Component& component) {
    GameObject& object = *component.owner_;
    if (object.live_ && object.activeInHierarchy_) Wake(component);
}

// A second request is dropped by destroyRequested_. The queue holds a Ref, so an object that has
// gone by another way before the end of the frame reads as none there.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

void World::DestroyAfter(GameObject* object, float gameSeconds) {
    if (!object) return;
    if (gameSeconds <= 0) {
        Destroy(object);
        return;
    }
    // The due moment is in game time, so a time scale of 0 holds it off. Asked for at game time 10
    // with 2.5 seconds, it falls due at 12.5.
    timedDestroys_.push_back({Ref<GameObject>(object), clock_.gameTime + gameSeconds});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marks the whole tree from the root down, so siblings and ancestors of the given object
    // become persistent with it.
    GameObject& root = object->transform_.Root().gameObject();
    SetSceneId(root, GameObject::kPersistentScene);
}

GameObject* World::FindObject(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->isTemplate_ || object->destroyed_) continue;
        if (!includeInactive && !object->activeInHierarchy_) continue;
        if (object->name_ == name) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& object : objects_)
        if (!object->destroyed_) out.push_back(object.get());
    return out;
}

// Templates without a parent are included, which is how the destructor and Shutdown reach them.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_)
        if (!object->destroyed_ && !object->transform_.parent_) out.push_back(object.get());
    return out;
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children, which gives DestroyNow its callback order.
    out.push_back(&object);
    for (Transform* child : object.transform_.children_) CollectSubtree(child->gameObject(), out);
}

// Runs all callbacks for the subtree and releases its handles, but frees nothing;
// EraseDestroyedObjects does that later. Marking the whole subtree as requested first makes a
// Destroy called on one of its objects from these callbacks a no-op.
void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->destroyRequested_ = true;
    // Became inactive first, for the whole subtree, then destroyed.
    for (GameObject* o : subtree)
        if (o->live_) Deactivate(*o);
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Stopped a second time because activeInHierarchy_ is still true during destruction,
            // so an OnDisable or OnDestroy could have started a new sequence.
            sequences_.StopAll(c);
            // OnDestroy pairs with Awake: a component that was never woken goes without it.
            // destroyed_ is set before the call so that nested code does not enable or destroy the
            // component again.
            if (c.awoken_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.OnDestroy();
            }
            c.destroyed_ = true;
        }
    }
    // Handles are released only after every OnDestroy of the subtree has run, so those callbacks
    // can still reach each other's objects through their references.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        // References read as none from here on, though memory goes at the sweep.
        for (auto& c : o->components_) c->ReleaseHandle();
        o->transform_.ReleaseHandle();
        o->ReleaseHandle();
    }
    // The callbacks above may have changed the tree. Whatever of it now hangs under a living
    // object leaves that object, so nothing keeps a pointer to it past the sweep; whatever was
    // hung under it meanwhile (an object made by OnDestroy, say) goes with it.
    for (GameObject* o : subtree) {
        Transform* parent = o->transform_.parent_;
        if (parent && !parent->gameObject().destroyed_) {
            std::erase(parent->children_, &o->transform_);
            o->transform_.parent_ = nullptr;
        }
    }
    // Gathered into a list before the recursion, whose callbacks may change the child lists being
    // walked here.
    std::vector<GameObject*> arrivals;
    for (GameObject* o : subtree)
        for (Transform* child : o->transform_.children_)
            if (!child->gameObject().destroyed_) arrivals.push_back(&child->gameObject());
    for (GameObject* arrival : arrivals) DestroyNow(*arrival);
}

// The component stays in its object's components_ until EndOfFrame erases it, so loops that walk
// that list by index are not disturbed.
void World::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    sequences_.StopAll(component);
    CallOnDisable(component);
    if (component.awoken_) {
        component.destroyed_ = true;
        component.OnDestroy();
    }
    component.destroyed_ = true;
    component.ReleaseHandle();
}

// ---------------------------------------------------------------------------------------------
// Frames

void World::ReportPlacementChange(Transform& transform) {
    // Rounds count from 1 and reportedIn_ starts at 0, so a transform's first change is listed;
    // further changes in the same round return here.
    if (transform.reportedIn_ == reportRound_) return;
    transform.reportedIn_ = reportRound_;
    placementReports_.emplace_back(transform);
}

void World::TakePlacementReports(std::vector<Ref<Transform>>& into) {
    into.clear();
    // The caller's old buffer becomes the list for the next round, so two buffers are used in
    // turn. Advancing reportRound_ afterwards makes every transform eligible to be listed again
    // without touching any of them.
    into.swap(placementReports_);
    // Each list has room for every transform that reports, so that listing a round's changes
    // never allocates in a frame (only in one where more transforms began to report).
    const auto room = static_cast<std::size_t>(std::max<std::ptrdiff_t>(reporters_, 0));
    if (placementReports_.capacity() < room) placementReports_.reserve(room);
    ++reportRound_;
}

int World::AddHook(Phase phase, Hook hook) {
    int id = nextHookId_++;
    hooks_.push_back(std::make_unique<HookEntry>(HookEntry{id, phase, std::move(hook)}));
    return id;
}

// While hooks run, the entry is only marked, because erasing it would shift the indexes RunHooks
// is using and could destroy the function being executed.
void World::RemoveHook(int id) {
    for (auto& entry : hooks_)
        if (entry->id == id) entry->removed = true;
    if (hooksRunning_ == 0)
        std::erase_if(hooks_, [](const std::unique_ptr<HookEntry>& h) { return h->removed; });
}

void World::RunHooks(Phase phase) {
    // Hooks added meanwhile first run at this phase's next turn; removed ones are not called.
    ++hooksRunning_;
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        HookEntry& entry = *hooks_[i];
        if (entry.phase == phase && !entry.removed) entry.hook();
    }
    // Only the outermost run sweeps; a nested run must leave the entries in place for the loop
    // around it.
    if (--hooksRunning_ == 0)
        std::erase_if(hooks_, [](const std::unique_ptr<HookEntry>& h) { return h->removed; });
}

SequenceHandle World::StartSequence(Component& owner, std::string name, Sequence sequence) {
    // A refused start is logged and gives back an empty handle, so callers need not expect an
    // exception.
    if (!owner.owner_ || !owner.owner_->activeInHierarchy_ || owner.destroyed_) {
        Log::Write("Sequence '" + name + "' could not start: its object '" +
                   (owner.owner_ ? owner.owner_->name_ : std::string("?")) + "' is inactive");
        return {};
    }
    return sequences_.Start(owner, std::move(name), std::move(sequence), clock_);
}

void World::Step(double realDeltaSeconds) {
    // A negative delta counts as 0, so neither clock runs backwards.
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    ++clock_.frame;
    clock_.realTime += realDeltaSeconds;
    unscaledDeltaTime_ = static_cast<float>(realDeltaSeconds);
    double scaled = std::min(realDeltaSeconds, kMaxFrameSeconds) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    clock_.gameTime += scaled;
    sinceSceneLoad_ += scaled;
    // Moves a fifth of the way to the new delta each frame: from 0.010 with a new delta of 0.020
    // it becomes 0.012. The frame counter has already advanced, so the first Step is frame 1 and
    // takes its delta unsmoothed.
    smoothDeltaTime_ =
        clock_.frame == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;

    RunHooks(Phase::FrameStart);
    // Starts come before Updates so that a component started now gets its first Update in this
    // same frame.
    RunStarts();
    RunUpdates(false);
    RunHooks(Phase::AfterUpdate);
    sequences_.Tick(clock_);
    RunUpdates(true);
    RunHooks(Phase::Draw);
    EndOfFrame();
}

void World::RunStarts() {
    startScratch_.clear();
    // The swap separates this run from what it causes: a component enabled by a Start goes into
    // the fresh queue and waits for the next RunStarts.
    std::swap(startScratch_, startQueue_);
    // Queued in the order they became active; they start like every other per-frame call:
    // objects in creation order, each object's components in order.
    auto startOrder = [](const Ref<Component>& ref) {
        const Component* c = ref.Get();
        // References that read as none share the key (0, 0), below any real one since creation
        // orders begin at 1, which keeps the sort's ordering consistent. Among live ones, the
        // second component of object 3, (3, 1), starts before the first of object 5, (5, 0).
        if (!c) return std::pair<std::uint64_t, std::size_t>(0, 0);
        const auto& siblings = c->owner_->components_;
        auto at = std::find_if(siblings.begin(), siblings.end(),
                               [c](const std::unique_ptr<Component>& s) { return s.get() == c; });
        return std::pair(c->owner_->creationOrder_,
                         static_cast<std::size_t>(at - siblings.begin()));
    };
    std::sort(startScratch_.begin(), startScratch_.end(),
              [&](const Ref<Component>& a, const Ref<Component>& b) {
                  return startOrder(a) < startOrder(b);
              });
    for (std::size_t i = 0; i < startScratch_.size(); ++i) {
        Component* c = startScratch_[i].Get();
        // A component disabled since it was queued is dropped here without losing its Start,
        // because its next enabling queues it again.
        if (!c || c->started_ || !c->enabledCalled_ || c->destroyed_) continue;
        c->started_ = true;
        c->Start();
    }
    startScratch_.clear();
}

void World::RunUpdates(bool late) {
    CallList& list = late ? lateUpdateList_ : updateList_;
    // While this is set, Enlist puts new objects aside and DropDestroyed leaves nulls instead of
    // erasing, so the index i keeps its meaning whatever the callbacks do.
    list.walking = true;
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
        GameObject* object = list.objects[i];
        if (!object || !object->live_ || !object->activeInHierarchy_ || object->destroyed_)
            continue;
        auto& components = object->components_;
        for (std::size_t j = 0; j < components.size(); ++j) {
            Component& c = *components[j];
            if (!(late ? c.callsLateUpdate_ : c.callsUpdate_)) continue;
            // Checked just before each call, so a component that an earlier callback disabled or
            // destroyed is passed over in this same walk.
            if (!c.started_ || !c.enabledCalled_ || c.destroyed_) continue;
            if (late)
                c.LateUpdate();
            else
                c.Update();
        }
    }
    // Must be cleared before the arrivals are enlisted, or Enlist would append them to the very
    // list being iterated. The holes go first as well, since Enlist's search reads creationOrder_
    // through every pointer.
    list.walking = false;
    if (list.holes) {
        std::erase(list.objects, nullptr);
        list.holes = false;
    }
    for (GameObject* object : list.arrivals) Enlist(list, *object);
    list.arrivals.clear();
}

const std::vector<World::KindMember>& World::KindMembers(const void* key,
                                                         void* (*cast)(Component*)) const {
    auto list = std::find_if(kindLists_.begin(), kindLists_.end(),
                             [key](const KindList& l) { return l.key == key; });
    if (list == kindLists_.end()) {
        kindLists_.push_back({key, 0, 0, {}});
        list = kindLists_.end() - 1;
    }
    // A stale list is emptied and rescanned from the start; a current one only takes in the newest
    // objects. With 1000 objects seen and 1003 present, just indexes 1000 to 1002 are cast. The
    // returned reference holds until the next call, which may grow kindLists_ or refill this list.
    if (list->version != componentSetVersion_) {
        list->version = componentSetVersion_;
        list->objectsSeen = 0;
        list->members.clear();
    }
    // Objects are listed in creation order, so the ones not seen yet are the last.
    for (std::size_t i = list->objectsSeen; i < objects_.size(); ++i) {
        const GameObject& object = *objects_[i];
        if (object.isTemplate_) continue;  // never live, and a template stays one
        for (const auto& c : object.components_)
            if (void* t = cast(c.get())) list->members.push_back({c.get(), t});
    }
    list->objectsSeen = objects_.size();
    if (!objects_.empty())
        kindsSeenUpTo_ = std::max(kindsSeenUpTo_, objects_.back()->creationOrder_);
    return list->members;
}

void World::ListForCalls(GameObject& object, const Component& component) {
    // Every component joins its object through here.
    if (object.creationOrder_ <= kindsSeenUpTo_) ComponentSetChanged();
    if (object.isTemplate_) return;  // never live; its copies are listed when made
    if (component.callsUpdate_ && !object.inUpdateList_) {
        object.inUpdateList_ = true;
        Enlist(updateList_, object);
    }
    if (component.callsLateUpdate_ && !object.inLateUpdateList_) {
        object.inLateUpdateList_ = true;
        Enlist(lateUpdateList_, object);
    }
}

void World::Enlist(CallList& list, GameObject& object) {
    if (list.walking) {
        list.arrivals.push_back(&object);
        return;
    }
    // Objects are made in creation order, so this is nearly always the end.
    auto at = std::upper_bound(
        list.objects.begin(), list.objects.end(), object.creationOrder_,
        [](std::uint64_t order, const GameObject* o) { return order < o->creationOrder_; });
    list.objects.insert(at, &object);
}

// Has to run before the objects are freed, since it reads destroyed_ through the raw pointers.
void World::DropDestroyed(CallList& list) {
    auto gone = [](const GameObject* o) { return o && o->destroyed_; };
    std::erase_if(list.arrivals, gone);
    if (!list.walking) {
        std::erase_if(list.objects, gone);
        return;
    }
    for (GameObject*& o : list.objects)
        if (gone(o)) {
            o = nullptr;
            list.holes = true;
        }
}

void World::EraseDestroyedObjects() {
    DropDestroyed(updateList_);
    DropDestroyed(lateUpdateList_);
    // Advanced on both sides of the erase: before it because cached members point into memory
    // about to go, after it because a list filled while destructors run would hold counts and
    // pointers from the middle of the removal.
    ComponentSetChanged();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    ComponentSetChanged();
}

void World::EndOfFrame() {
    for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
        // The same tolerance as game-time waits: durations often come in as float seconds.
        if (clock_.gameTime >= timedDestroys_[i].at - 1e-6) {
            if (GameObject* o = timedDestroys_[i].object.Get()) Destroy(o);
            timedDestroys_[i].object.Reset();
        }
    }
    // Sweeps the entries just fired along with those whose object went earlier by other means.
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });

    // Destructions requested during OnDestroy are handled in the same pass.
    bool anyComponentGone = false;
    // Components go before objects, so an object destruction requested by their OnDestroy still
    // falls in this pass. A component destruction requested while the objects go is queued after
    // this list was emptied and waits for the next EndOfFrame.
    for (std::size_t i = 0; i < pendingComponentDestroy_.size(); ++i) {
        if (Component* c = pendingComponentDestroy_[i].Get()) {
            DestroyComponentNow(*c);
            anyComponentGone = true;
        }
    }
    pendingComponentDestroy_.clear();
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (GameObject* o = pendingDestroy_[i].Get()) DestroyNow(*o);
    bool anyObjectGone = !pendingDestroy_.empty();
    pendingDestroy_.clear();
    if (anyComponentGone) {
        ComponentSetChanged();
        // Destroyed components are freed only here, after all the destruction callbacks, when no
        // loop above still walks a components_ list.
        for (auto& object : objects_)
            std::erase_if(object->components_,
                          [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        ComponentSetChanged();
    }
    if (anyObjectGone) EraseDestroyedObjects();

    // The switch follows this frame's destructions and precedes the EndOfFrame hooks, so those
    // hooks see its result.
    SwitchPendingScene();
    RunHooks(Phase::EndOfFrame);
}

// Takes effect once. Every OnApplicationQuit runs before the first object is destroyed, so a
// handler can still use other objects; the index loops allow for handlers that create more.
// Services and locals are left for the destructor.
void World::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (!object->live_ || object->destroyed_ || !object->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            if (c.enabledCalled_ && !c.destroyed_) c.OnApplicationQuit();
        }
    }
    std::vector<GameObject*> roots = RootObjects();
    for (GameObject* root : roots) DestroyNow(*root);
    EraseDestroyedObjects();
}

}  // namespace platform
