/*
 * Runs small worlds by hand and compares the calls they make with an exact expected sequence.
 * Recorder components append each callback to one shared log, World::Step advances a single frame,
 * and the log is usually cleared just before the step under test so that the expectation covers
 * that part alone. The log is declared before the world in each test, so it outlives the
 * components that hold a pointer to it. Where only some callbacks matter, Only filters the log and
 * keeps its order.
 */
#include "platform/core/Component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"

// The lifecycle callbacks: when each one runs, and in which order across components and objects.
namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace coretest;

TEST(ComponentLifecycleTest, ObjectCreatedActiveGoesThroughEveryCallbackInOrder) {
    CallLog log;
    World world;
    GameObject* a = world.CreateObject("A");
    AddRecorder(a, log);
    // Created and became active inside the call that added the component.
    EXPECT_THAT(log, ElementsAre("A:Awake", "A:OnEnable"));

    log.clear();
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_THAT(log,
                ElementsAre("A:Start", "A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"));

    log.clear();
    // Destroy only marks the object: it still gets the Update and LateUpdate of the coming step,
    // and is disabled and destroyed at the end of that frame.
    world.Destroy(a);
    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"));
}

TEST(ComponentLifecycleTest, AwakeWaitsForTheFirstActivationAndStartRunsOnlyOnce) {
    CallLog log;
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->SetActive(false);
    GameObject* a = world.CreateObject("A");
    a->SetActive(false);
    AddRecorder(a, log);
    GameObject* child = world.CreateObject("Child", parent);  // inactive through its parent
    AddRecorder(child, log);
    world.Step(kFrame);
    EXPECT_THAT(log, IsEmpty());
    // ActiveSelf is the object's own flag, while ActiveInHierarchy also needs its parents to be
    // active. The child's flag was never cleared, so it wakes as soon as the parent does.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    // Awake and OnEnable run inside SetActive, so the log follows the order of these two calls and
    // no step is needed.
    a->SetActive(true);
    parent->SetActive(true);
    EXPECT_THAT(log, ElementsAre("A:Awake", "A:OnEnable", "Child:Awake", "Child:OnEnable"));

    log.clear();
    world.Step(kFrame);
    EXPECT_THAT(Only(log, {"Start"}), ElementsAre("A:Start", "Child:Start"));

    // Later activations only re-enable: no second Awake, no second Start.
    log.clear();
    // Switching off goes parent first and switching on goes A first. OnDisable and OnEnable follow
    // the calls, but the updates return to creation order, A before Child. The step in between
    // adds nothing because both recorders are inactive.
    parent->SetActive(false);
    a->SetActive(false);
    world.Step(kFrame);
    a->SetActive(true);
    parent->SetActive(true);
    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("Child:OnDisable", "A:OnDisable", "A:OnEnable", "Child:OnEnable",
                                 "A:Update", "Child:Update", "A:LateUpdate", "Child:LateUpdate"));
}

TEST(ComponentLifecycleTest, SceneObjectsAreAllCreatedBeforeAnyIsAwoken) {
    CallLog log;
    World world;
    GameObject* foundByA = nullptr;
    CallLog logWhenBuilt;
    // The action for A's Awake is attached after AddRecorder has returned, and it looks for an
    // object created later still. Both work only because a scene's objects are not awoken until
    // this builder function has finished.
    world.SetSceneList({{"Menu", [&] {
                             Recorder* a = AddRecorder(world.CreateObject("A"), log);
                             a->On("Awake", [&] { foundByA = world.FindObject("B"); });
                             GameObject* b = world.CreateObject("B");
                             AddRecorder(b, log, "B1");
                             AddRecorder(b, log, "B2");
                             AddRecorder(world.CreateObject("C", b), log);
                             // Copied as the builder's last step, to catch any callback that ran
                             // while the scene was still being put together.
                             logWhenBuilt = log;
                         }}});
    world.OpenScene(0);

    EXPECT_THAT(logWhenBuilt, IsEmpty());
    // Awake and OnEnable come as a pair for each component, so B1 is already enabled when B2
    // awakes. An Awake can find other objects but cannot count on their having been awoken.
    EXPECT_THAT(log, ElementsAre("A:Awake", "A:OnEnable", "B1:Awake", "B1:OnEnable", "B2:Awake",
                                 "B2:OnEnable", "C:Awake", "C:OnEnable"));
    ASSERT_NE(foundByA, nullptr);
    EXPECT_EQ(foundByA->Name(), "B");
}

TEST(ComponentLifecycleTest, CopyIsAwokenBeforeInstantiateReturnsUnlessTheTemplateIsInactive) {
    CallLog log;
    World world;
    GameObject* active = world.CreateTemplate("Active");
    AddRecorder(active, log);
    // Parented to the template, so Part belongs to it and is copied along with it.
    AddRecorder(world.CreateObject("Part", active), log);
    GameObject* inactive = world.CreateTemplate("Inactive");
    inactive->SetActive(false);
    AddRecorder(inactive, log);
    world.Step(kFrame);
    EXPECT_THAT(log, IsEmpty());  // templates are never live

    GameObject* copy = world.Instantiate(*active);
    EXPECT_THAT(log, ElementsAre("Active:Awake", "Active:OnEnable", "Part:Awake", "Part:OnEnable"));
    EXPECT_TRUE(copy->ActiveInHierarchy());

    log.clear();
    // The copy takes over the template's own inactive flag, so its Awake waits for the SetActive
    // further down.
    GameObject* sleeper = world.Instantiate(*inactive);
    EXPECT_FALSE(sleeper->ActiveSelf());
    EXPECT_THAT(log, IsEmpty());
    world.Step(kFrame);
    // Entries carry the template's name because a copy keeps it. The sleeping copy adds nothing
    // here, not even a Start.
    EXPECT_THAT(log, ElementsAre("Active:Start", "Part:Start", "Active:Update", "Part:Update",
                                 "Active:LateUpdate", "Part:LateUpdate"));

    log.clear();
    sleeper->SetActive(true);
    EXPECT_THAT(log, ElementsAre("Inactive:Awake", "Inactive:OnEnable"));
}

TEST(ComponentLifecycleTest, PendingStartsRunBeforeAnyUpdateOfTheFrame) {
    CallLog log;
    World world;
    Recorder* a = AddRecorder(world.CreateObject("A"), log);
    AddRecorder(world.CreateObject("B"), log);
    a->On("Update", [&] {
        // FrameCount is 1 during the first step, so the condition creates the object once and not
        // again in the second step.
        if (world.FrameCount() == 1) AddRecorder(world.CreateObject("Late"), log);
    });
    log.clear();

    world.Step(kFrame);
    // The object made during A's Update is awoken at once but neither started nor updated in
    // that frame.
    EXPECT_THAT(log, ElementsAre("A:Start", "B:Start", "A:Update", "Late:Awake", "Late:OnEnable",
                                 "B:Update", "A:LateUpdate", "B:LateUpdate"));

    log.clear();
    world.Step(kFrame);
    // Late starts before A's Update although A is older: pending starts form a pass of their own
    // ahead of all updates.
    EXPECT_THAT(log, ElementsAre("Late:Start", "A:Update", "B:Update", "Late:Update",
                                 "A:LateUpdate", "B:LateUpdate", "Late:LateUpdate"));
}

TEST(ComponentLifecycleTest, StartsGoInCreationOrderWhateverTheOrderOfActivation) {
    CallLog log;
    World world;
    GameObject* first = world.CreateObject("First");
    first->SetActive(false);
    AddRecorder(first, log);
    GameObject* second = world.CreateObject("Second");
    Recorder* early = AddRecorder(second, log, "Second1");
    // AddRecorder has already awoken and enabled this component, so disabling it before the first
    // step leaves only its Start outstanding.
    early->SetEnabled(false);
    AddRecorder(second, log, "Second2");
    // Activation order: Second2, First, Second1; creation order: First, Second1, Second2.
    first->SetActive(true);
    early->SetEnabled(true);

    log.clear();
    world.Step(kFrame);
    EXPECT_THAT(Only(log, {"Start"}), ElementsAre("First:Start", "Second1:Start", "Second2:Start"));
}

TEST(ComponentLifecycleTest, DisablingAComponentSkipsItsUpdatesButNotItsNeighbours) {
    CallLog log;
    World world;
    GameObject* a = world.CreateObject("A");
    Recorder* one = AddRecorder(a, log, "One");
    AddRecorder(a, log, "Two");
    // Gets both Starts out of the way, so that the log below holds nothing but enabling, disabling
    // and updates.
    world.Step(kFrame);

    log.clear();
    one->SetEnabled(false);
    one->SetEnabled(false);  // no second OnDisable
    EXPECT_FALSE(one->IsActiveAndEnabled());
    world.Step(kFrame);
    // Enabling again brings OnEnable but no second Start, and One goes back to its place ahead of
    // Two.
    one->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("One:OnDisable", "Two:Update", "Two:LateUpdate", "One:OnEnable",
                                 "One:Update", "Two:Update", "One:LateUpdate", "Two:LateUpdate"));
}

TEST(ComponentLifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    CallLog log;
    World world;
    // The setup function runs before Awake, so disabling the component here keeps OnEnable from
    // running at all. Calling SetEnabled(false) after AddRecorder would be too late, since
    // OnEnable would already be in the log.
    Recorder* r = world.CreateObject("A")->AddComponent<Recorder>([&](Recorder& c) {
        c.log = &log;
        c.SetEnabled(false);
    });
    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("A:Awake"));  // created even though disabled

    r->SetEnabled(true);
    world.Step(kFrame);
    // The log was not cleared, so the single A:Awake at the front also shows that enabling does
    // not awaken the component a second time.
    EXPECT_THAT(log, ElementsAre("A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"));
}

TEST(ComponentLifecycleTest, ShutdownCallsApplicationQuitBeforeTheFinalDisable) {
    CallLog log;
    World world;
    AddRecorder(world.CreateObject("A"), log);
    AddRecorder(world.CreateObject("B"), log);
    // Never activated and so never awoken. It must stay out of the shutdown log entirely: no quit,
    // no disable and no destroy.
    GameObject* asleep = world.CreateObject("Asleep");
    asleep->SetActive(false);
    AddRecorder(asleep, log);
    world.Step(kFrame);

    log.clear();
    world.Shutdown();
    // Every live object hears about the quit before the first one is disabled, so a quit handler
    // still finds the others working. After that the objects are taken down one at a time.
    EXPECT_THAT(log, ElementsAre("A:OnApplicationQuit", "B:OnApplicationQuit", "A:OnDisable",
                                 "A:OnDestroy", "B:OnDisable", "B:OnDestroy"));
    log.clear();
    // A second Shutdown and a later Step must both be harmless and call nothing.
    world.Shutdown();
    world.Step(kFrame);
    EXPECT_THAT(log, IsEmpty());
}

// The world calls Update and LateUpdate only where a class has its own; these check that the
// calls it does make keep their order and reach every kind of component that should get them.

// Has a Start but no per-frame callback.
class StartOnly : public Component {
public:
    // Has to be set in the setup function given to AddComponent, because Start writes through it
    // without a null check.
    CallLog* log = nullptr;
    void Start() override { log->push_back(gameObject().Name() + ":Start"); }
};
// Gets its per-frame callbacks from its base.
class InheritedRecorder : public Recorder {};
// Only a LateUpdate.
class LateOnly : public Component {
public:
    CallLog* log = nullptr;
    // Logged as LateOnly instead of LateUpdate, so that it can be told from a Recorder's
    // LateUpdate on the same object.
    void LateUpdate() override { log->push_back(gameObject().Name() + ":LateOnly"); }
};

TEST(ComponentLifecycleTest, PerFrameCallsKeepCreationAndComponentOrderWhenAddedLater) {
    CallLog log;
    World world;
    GameObject* old = world.CreateObject("Old");
    // At this point Old has no per-frame callback, so New is the first object in this world that
    // needs updates.
    old->AddComponent<StartOnly>([&](StartOnly& c) { c.log = &log; });
    AddRecorder(world.CreateObject("New"), log);
    world.Step(kFrame);

    // The older object gains per-frame components after the newer one: it still goes first,
    // and its components go in the order they were added.
    old->AddComponent<LateOnly>([&](LateOnly& c) { c.log = &log; });
    // Overrides nothing itself. It would get no calls if the world looked only at the class's own
    // members and not at what it inherits.
    old->AddComponent<InheritedRecorder>([&](InheritedRecorder& c) {
        c.log = &log;
        c.label = "OldRecorder";
    });
    log.clear();
    world.Step(kFrame);
    // Old goes ahead of New in both passes. Within Old, LateOnly precedes OldRecorder in the late
    // pass because it was added first.
    EXPECT_THAT(Only(log, {"Update", "LateUpdate", "LateOnly"}),
                ElementsAre("OldRecorder:Update", "New:Update", "Old:LateOnly",
                            "OldRecorder:LateUpdate", "New:LateUpdate"));
}

TEST(ComponentLifecycleTest, CopiesOfATemplateGetTheirPerFrameCallsAndTheTemplateNone) {
    CallLog log;
    World world;
    GameObject* templ = world.CreateTemplate("Template");
    AddRecorder(templ, log);
    templ->AddComponent<LateOnly>([&](LateOnly& c) { c.log = &log; });
    // The copy was awoken under the template's name before SetName ran. Recorder reads the
    // object's name at each call when it has no label, so the later entries say Copy1 and Copy2.
    world.Instantiate(*templ)->SetName("Copy1");
    world.Instantiate(*templ)->SetName("Copy2");
    world.Step(kFrame);

    log.clear();
    world.Step(kFrame);
    // The late pass finishes all components of one copy before it moves to the next. An entry
    // starting with Template would mean that the template itself was being updated.
    EXPECT_THAT(log, ElementsAre("Copy1:Update", "Copy2:Update", "Copy1:LateUpdate",
                                 "Copy1:LateOnly", "Copy2:LateUpdate", "Copy2:LateOnly"));
}

TEST(ComponentLifecycleTest, ASceneOpenedDuringTheUpdatesCallsNothingOfTheOneItUnloaded) {
    CallLog log;
    testsupport::TestWorld test;
    World& world = test.world();
    world.SetSceneList({
        {"One",
         [&] {
             GameObject* keeper = world.CreateObject("Keeper");
             // Keeps this object alive across the scene change, so that it can still be updated
             // after opening the scene that replaces its own.
             world.DontDestroyOnLoad(keeper);
             AddRecorder(keeper, log)->On("Update", [&] {
                 // Frame 2 is the first step after the log is cleared. Gone comes after Keeper in
                 // creation order, so its Update is still due when the scene changes.
                 if (world.ActiveSceneIndex() == 0 && world.FrameCount() == 2) world.OpenScene(1);
             });
             AddRecorder(world.CreateObject("Gone"), log);
         }},
        {"Two", [&] { AddRecorder(world.CreateObject("Arrived"), log); }},
    });
    world.OpenScene(0);
    world.Step(kFrame);

    log.clear();
    world.Step(kFrame);
    world.Step(kFrame);
    // Gone is destroyed without getting the Update or LateUpdate it was due. Arrived gets nothing
    // in the frame that opened its scene and begins with Start in the next one.
    EXPECT_THAT(
        Only(log, {"Start", "Update", "LateUpdate", "OnDestroy"}),
        ElementsAre("Keeper:Update", "Gone:OnDestroy", "Keeper:LateUpdate", "Arrived:Start",
                    "Keeper:Update", "Arrived:Update", "Keeper:LateUpdate", "Arrived:LateUpdate"));
}

}  // namespace
}  // namespace platform
