/*
 * Exercises a World from several sides: which one is current, how it tears down objects and state,
 * how it copies object trees, the order of work in a frame, and how scenes replace each other.
 * Most tests hang a Recorder on an object, which writes the callbacks it receives into a CallLog,
 * then step the world and compare the log with an exact sequence. Destruction and scene loads are
 * only requested by their calls and take effect at the end of the next Step, so tests look both
 * before and after stepping. Ref handles show whether something is gone, as a raw pointer may not
 * be followed after that step.
 */
#include "platform/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

// Deferred destruction, copies and scene loading.
namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace coretest;

// Compares each component within 1e-4, because positions that went through rotations carry
// rounding error. The checks are not fatal, so one failure still reports the other components.
void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// ---- Which world is current ----------------------------------------------------------------

TEST(WorldCurrentTest, TheNewestLiveWorldIsCurrentWhicheverEndsFirst) {
    auto older = std::make_unique<World>();
    auto newer = std::make_unique<World>();
    EXPECT_EQ(&World::Current(), newer.get());
    older.reset();  // the older one going leaves the newer current
    EXPECT_EQ(&World::Current(), newer.get());
    Log::SetEcho(false);
    Log::Write("after the older ended");
    // The first request for a service creates it, and an int starts at 0.
    EXPECT_EQ(newer->Service<int>(), 0);  // state is still reached through the newer world
    EXPECT_EQ(Log::History().size(), 1u);

    // The names no longer match the ages: this world is younger than the one in newer. Destroying
    // from the youngest down must therefore make older current first, then newer, then none.
    older = std::make_unique<World>();
    auto newest = std::make_unique<World>();
    newest.reset();  // the newest going makes the next newest current again
    EXPECT_EQ(&World::Current(), older.get());
    older.reset();
    EXPECT_EQ(&World::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

TEST(WorldCurrentDeathTest, CurrentWithoutAWorldStopsWithAMessage) {
    // Fatal on purpose: with a world alive, Current would return normally and the death check
    // below would mean nothing.
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_DEATH(World::Current(), "no world is alive");
}

// A world's services and locals go after its objects, so a component going with its world can
// still use them; they go newest first.
TEST(WorldCurrentTest, StateGoesWithItsWorldAfterTheObjects) {
    // Reports its own destruction, but only once notes is set, so a default-made instance that is
    // moved from or thrown away leaves no entry.
    struct Noted {
        std::vector<std::string>* notes = nullptr;
        std::string name;
        ~Noted() {
            if (notes) notes->push_back(name + " gone");
        }
    };
    // Both lists are declared outside the block because the world writes to them while it is being
    // destroyed at the closing brace.
    std::vector<std::string> notes;
    CallLog log;
    {
        World world;
        Recorder* recorder = AddRecorder(world.CreateObject("Object"), log);
        Noted& service = world.Service<Noted>();
        service.notes = &notes;
        service.name = "first service";
        // The factory returns an instance with null notes, and the fields are filled in afterwards
        // through the returned reference. A temporary dying on the way therefore adds nothing to
        // the list.
        Noted& local = world.Local<Noted>(&notes, [] { return Noted(); });
        local.notes = &notes;
        local.name = "second local";
        // Runs during the world's own destruction, so it also requires that World::Current still
        // works at that point. The comparison is printed as 1 or 0.
        recorder->On("OnDestroy", [&] {
            notes.push_back("object destroyed, state still there: " +
                            std::to_string(World::Current().FindService<Noted>() != nullptr));
        });
    }
    // The service was made before the local, so newest first puts the local's entry ahead of the
    // service's.
    EXPECT_THAT(notes, ElementsAre("object destroyed, state still there: 1", "second local gone",
                                   "first service gone"));
}

// ---- Destruction ------------------------------------------------------------------------------

TEST(WorldDestroyTest, DestroyedObjectKeepsWorkingUntilTheEndOfTheFrame) {
    CallLog log;
    // Declared after the log, so it is destroyed before it: recorders still alive at the end of
    // the test write their last callbacks into a log that exists.
    World world;
    Recorder* a = AddRecorder(world.CreateObject("A"), log);
    GameObject* b = world.CreateObject("B");
    Recorder* bRecorder = AddRecorder(b, log);
    AddRecorder(world.CreateObject("C"), log);
    Ref<GameObject> bRef(b);
    Ref<Component> bComponentRef(bRecorder);
    Ref<Transform> bTransformRef(b->transform());
    // Gets the Start callbacks over with, so the frame compared below holds updates and teardown
    // only.
    world.Step(kFrame);

    bool stillThereAfterDestroy = false;
    // A updates before B, so the request arrives mid-frame while B still has its Update and
    // LateUpdate to come.
    a->On("Update", [&] {
        world.Destroy(b);
        // Checked inside the callback and kept in a flag, because this state lasts only until the
        // step returns. Handles, lookup by name and component access must all still work, with
        // DestroyRequested as the visible sign.
        stillThereAfterDestroy = bRef && bComponentRef && bTransformRef &&
                                 world.FindObject("B") == b &&
                                 b->GetComponent<Recorder>() == bRecorder && b->DestroyRequested();
    });
    log.clear();
    world.Step(kFrame);

    EXPECT_TRUE(stillThereAfterDestroy);
    // B takes its full part in the frame after being destroyed. Its OnDisable and OnDestroy come
    // only once C, the last object, has had LateUpdate.
    EXPECT_THAT(log, ElementsAre("A:Update", "B:Update", "C:Update", "A:LateUpdate", "B:LateUpdate",
                                 "C:LateUpdate", "B:OnDisable", "B:OnDestroy"));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(bComponentRef);
    EXPECT_FALSE(bTransformRef);
    EXPECT_EQ(bRef.Get(), nullptr);
    EXPECT_EQ(world.FindObject("B"), nullptr);
}

TEST(WorldDestroyTest, ChildrenGoWithTheirParent) {
    CallLog log;
    World world;
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", parent);
    GameObject* grandchild = world.CreateObject("Grandchild", child);
    GameObject* sibling = world.CreateObject("Sibling");
    for (GameObject* o : {parent, child, grandchild, sibling}) AddRecorder(o, log);
    Ref<GameObject> refs[] = {parent, child, grandchild};
    Ref<Component> grandchildPart(grandchild->GetComponent<Recorder>());

    // Only the parent is named; the child and grandchild must follow through the hierarchy.
    world.Destroy(parent);
    world.Step(kFrame);

    for (const Ref<GameObject>& ref : refs) EXPECT_FALSE(ref);
    EXPECT_FALSE(grandchildPart);
    // Teardown makes two passes over the tree, parents first: all three objects hear OnDisable
    // before the first OnDestroy.
    EXPECT_THAT(Only(log, {"OnDisable", "OnDestroy"}),
                ElementsAre("Parent:OnDisable", "Child:OnDisable", "Grandchild:OnDisable",
                            "Parent:OnDestroy", "Child:OnDestroy", "Grandchild:OnDestroy"));
    EXPECT_EQ(world.FindObject("Sibling"), sibling);
    EXPECT_THAT(world.RootObjects(), ElementsAre(sibling));
}

TEST(WorldDestroyTest, TreeChangedByItsOwnDestructionCallbacksLeavesNothingPointingIntoIt) {
    CallLog log;
    World world;
    GameObject* holder = world.CreateObject("Holder");
    GameObject* dying = world.CreateObject("Dying");
    GameObject* gun = world.CreateObject("Gun", dying);
    Ref<GameObject> gunRef(gun);
    Ref<GameObject> effect;
    Recorder* recorder = AddRecorder(dying, log);
    // A child handed over to a living object as its parent goes, and an effect made under it.
    recorder->On("OnDisable", [&] { gun->transform().SetParent(&holder->transform()); });
    // Captures locals by reference, which works because the callback runs inside the Step below,
    // while they are still in scope.
    recorder->On("OnDestroy", [&] {
        GameObject* made = world.CreateObject("Effect", dying);
        AddRecorder(made, log);
        effect = made;
    });

    // Both callbacks change the tree during the teardown: OnDisable moves the gun out from under
    // the dying object, and OnDestroy then adds a new child to it.
    world.Destroy(dying);
    world.Step(kFrame);
    // Being moved to a living parent during OnDisable does not rescue the gun, and the holder must
    // not keep a child entry for it.
    EXPECT_FALSE(gunRef);
    EXPECT_EQ(holder->transform().ChildCount(), 0);
    EXPECT_FALSE(effect);
    // The effect was awoken when it was made, so it gets its own OnDestroy, in the same step and
    // after the object that made it.
    EXPECT_THAT(Only(log, {"OnDestroy"}), ElementsAre("Dying:OnDestroy", "Effect:OnDestroy"));
    EXPECT_THAT(world.RootObjects(), ElementsAre(holder));
}

TEST(WorldDestroyTest, OnlyComponentsThatWereAwokenHearOnDestroy) {
    CallLog log;
    World world;
    GameObject* awake = world.CreateObject("Awake");
    AddRecorder(awake, log);
    GameObject* asleep = world.CreateObject("Asleep");
    // Must come before the recorder is added: a component added to an active object is awoken at
    // once, and this one must never have been.
    asleep->SetActive(false);
    AddRecorder(asleep, log);
    GameObject* template_ = world.CreateTemplate("Template");
    AddRecorder(template_, log);
    Ref<GameObject> asleepRef(asleep);

    log.clear();
    world.Destroy(awake);
    world.Destroy(asleep);
    world.Destroy(template_);
    world.Step(kFrame);
    // The inactive object and the template go without a callback, since neither recorder was
    // awoken. Only the pairing of Awake with OnDestroy is kept, not one OnDestroy per object.
    EXPECT_THAT(Only(log, {"OnDisable", "OnDestroy"}),
                ElementsAre("Awake:OnDisable", "Awake:OnDestroy"));
    EXPECT_FALSE(asleepRef);
}

TEST(WorldDestroyTest, DestroyingAComponentLeavesItsObjectAndNeighbours) {
    CallLog log;
    World world;
    GameObject* a = world.CreateObject("A");
    Recorder* first = AddRecorder(a, log, "First");
    Recorder* second = AddRecorder(a, log, "Second");
    Ref<Component> firstRef(first);
    world.Step(kFrame);

    log.clear();
    world.Destroy(first);
    world.Destroy(first);  // asking twice changes nothing
    world.Step(kFrame);
    // A single component is deferred like a whole object: it still updates in this frame, and the
    // double request yields just one OnDisable and one OnDestroy.
    EXPECT_THAT(log, ElementsAre("First:Update", "Second:Update", "First:LateUpdate",
                                 "Second:LateUpdate", "First:OnDisable", "First:OnDestroy"));
    EXPECT_FALSE(firstRef);
    // With the first recorder gone, the lookup by type finds the second one.
    EXPECT_EQ(a->GetComponent<Recorder>(), second);
    EXPECT_EQ(a->Components().size(), 1u);

    log.clear();
    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("Second:Update", "Second:LateUpdate"));
}

TEST(WorldDestroyTest, DestroyAfterWaitsForGameTime) {
    World world;
    GameObject* a = world.CreateObject("A");
    Ref<GameObject> ref(a);
    world.DestroyAfter(a, 0.1f);
    // After frame 5 only 5 / 60 = 0.083 s have passed, less than the 0.1 s asked for, so the
    // object must still be there in each of these frames.
    for (int frame = 1; frame < 6; ++frame) {
        world.Step(kFrame);
        ASSERT_TRUE(ref) << "frame " << frame;
    }
    world.Step(kFrame);  // 6 / 60 = 0.1 s
    EXPECT_FALSE(ref);
}

// ---- Copies -----------------------------------------------------------------------------------

struct Barrel : Component {
    int calibre = 0;
};

// Holds one field of each kind that a copy has to deal with: plain values, references to an
// object, a transform and a component inside the copied tree, a reference to itself, and one
// leading out of the tree.
struct Turret : Component {
    int ammo = 0;
    std::string label;
    Ref<GameObject> barrelObject;
    Ref<Transform> muzzle;
    Ref<Barrel> barrel;
    // Typed as the base class though it points to a Turret, so redirecting it must not depend on
    // the declared type matching the real one.
    Ref<Component> self;
    Ref<GameObject> target;  // outside the template: copies keep aiming at it
};

TEST(WorldInstantiateTest, CopyGetsTheFieldsAndItsOwnVersionOfInnerReferences) {
    World world;
    GameObject* enemy = world.CreateObject("Enemy");
    GameObject* turretTemplate = world.CreateTemplate("Turret");
    turretTemplate->SetTag("Defence");
    turretTemplate->SetLayer(9);
    GameObject* barrelObject = world.CreateObject("Barrel", turretTemplate);
    Barrel* barrel = barrelObject->AddComponent<Barrel>([](Barrel& b) { b.calibre = 30; });
    Turret* turret = turretTemplate->AddComponent<Turret>([&](Turret& t) {
        t.ammo = 12;
        t.label = "north";
        t.barrelObject = barrelObject;
        t.muzzle = barrelObject->transform();
        t.barrel = barrel;
        t.target = enemy;
    });
    turret->self = turret;

    GameObject* copy = world.Instantiate(*turretTemplate);
    ASSERT_NE(copy, turretTemplate);
    EXPECT_EQ(copy->Name(), "Turret");
    EXPECT_EQ(copy->Tag(), "Defence");
    EXPECT_EQ(copy->Layer(), 9);
    // Fatal, because the next line takes child 0 without a check.
    ASSERT_EQ(copy->transform().ChildCount(), 1);
    GameObject& copiedBarrelObject = copy->transform().Child(0).gameObject();
    Turret* copiedTurret = copy->GetComponent<Turret>();
    ASSERT_NE(copiedTurret, nullptr);
    ASSERT_NE(copiedTurret, turret);
    EXPECT_EQ(copiedTurret->ammo, 12);
    EXPECT_EQ(copiedTurret->label, "north");
    // From here to self, the references must lead to the counterparts in the copy. A plain
    // member-wise copy would leave them pointing into the template.
    EXPECT_EQ(copiedTurret->barrelObject.Get(), &copiedBarrelObject);
    EXPECT_EQ(copiedTurret->muzzle.Get(), &copiedBarrelObject.transform());
    EXPECT_EQ(copiedTurret->barrel.Get(), copiedBarrelObject.GetComponent<Barrel>());
    EXPECT_EQ(copiedTurret->barrel->calibre, 30);
    EXPECT_EQ(copiedTurret->self.Get(), copiedTurret);
    EXPECT_EQ(copiedTurret->target.Get(), enemy);
    // The template is untouched.
    EXPECT_EQ(turret->barrelObject.Get(), barrelObject);
    EXPECT_EQ(turret->barrel.Get(), barrel);

    // Copies of a copy point into themselves too, and stay apart from each other.
    GameObject* second = world.Instantiate(*copy);
    // The source is now a live object rather than a template, and its inner references were
    // themselves redirected once already.
    Turret* secondTurret = second->GetComponent<Turret>();
    EXPECT_EQ(secondTurret->barrelObject.Get(), &second->transform().Child(0).gameObject());
    EXPECT_NE(secondTurret->barrel.Get(), copiedTurret->barrel.Get());
}

TEST(WorldInstantiateTest, CopyKeepsTheTemplatesLocalPlacementUnderTheGivenParent) {
    World world;
    GameObject* templateObject = world.CreateTemplate("Crate");
    templateObject->transform().SetLocalPosition({1, 2, 3});
    templateObject->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    templateObject->transform().SetLocalScale({2, 2, 2});
    GameObject* lid = world.CreateObject("Lid", templateObject);
    lid->transform().SetLocalPosition({0, 1, 0});
    GameObject* shelf = world.CreateObject("Shelf");
    shelf->transform().SetPosition({10, 0, 0});
    shelf->transform().SetRotation(Quaternion::Euler(0, 90, 0));

    // The shelf's quarter turn takes the local offset (1, 2, 3) to (3, 2, -1), and its position
    // adds 10 to x, which gives the world position (13, 2, -1).
    GameObject* copy = world.Instantiate(*templateObject, shelf);
    EXPECT_EQ(copy->transform().Parent(), &shelf->transform());
    ExpectNear({1, 2, 3}, copy->transform().LocalPosition());
    ExpectNear({2, 2, 2}, copy->transform().LocalScale());
    // A quarter turn about y takes forward (z) to right (x) and right to back.
    ExpectNear({13, 2, -1}, copy->transform().Position());
    // The crate's own quarter turn and the shelf's add up to a half turn, so forward ends as back.
    ExpectNear(Vector3::Back(), copy->transform().Forward());
    ExpectNear({0, 1, 0}, copy->transform().Child(0).LocalPosition());

    // Without a parent, the local placement is the world placement, so the same numbers are
    // expected directly.
    GameObject* loose = world.Instantiate(*templateObject);
    EXPECT_EQ(loose->transform().Parent(), nullptr);
    ExpectNear({1, 2, 3}, loose->transform().Position());
}

// The copy becomes part of the tree it is made from. If the walk over the original saw the copy as
// well, it would copy its own output.
TEST(WorldInstantiateTest, CopyPlacedInsideItsOriginalCopiesOnlyTheOriginalTree) {
    const struct {
        const char* under;
        bool underChild;
    } cases[] = {{"the original", false}, {"the original's child", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.under);
        World world;
        GameObject* original = world.CreateObject("Rack");
        GameObject* shelf = world.CreateObject("Shelf", original);
        GameObject* parent = c.underChild ? shelf : original;

        GameObject* copy = world.Instantiate(*original, parent);
        EXPECT_EQ(copy->transform().Parent(), &parent->transform());
        ASSERT_EQ(copy->transform().ChildCount(), 1);
        EXPECT_EQ(copy->transform().Child(0).gameObject().Name(), "Shelf");
        // In the second case the copy hangs under the original shelf, so this fails if the copied
        // shelf picked up the copy as a child.
        EXPECT_EQ(copy->transform().Child(0).ChildCount(), 0);
        // Placed under the rack, the copy joins the shelf there, making 2 children. Placed under
        // the shelf, it leaves the rack with 1.
        EXPECT_EQ(original->transform().ChildCount(), c.underChild ? 1 : 2);
        // Rack and Shelf, and one copy of each: 2 + 2 = 4.
        EXPECT_EQ(world.Objects().size(), 4u);
    }
}

TEST(WorldInstantiateTest, PlacementGivenToInstantiateIsSetBeforeTheCopyIsAwoken) {
    World world;
    GameObject* templateObject = world.CreateTemplate("Shell");
    Vector3 seenInAwake;
    // The handler is set on the template but must fire on the copy, so copying a recorder carries
    // its handlers along. The lookup by name must likewise give the copy, although the template
    // has the same name.
    templateObject->AddComponent<Recorder>()->On("Awake", [&] {
        seenInAwake = World::Current().FindObject("Shell")->transform().Position();
    });

    GameObject* copy = world.Instantiate(*templateObject, {4, 5, 6}, Quaternion::Identity());
    ExpectNear({4, 5, 6}, copy->transform().Position());
    ExpectNear({4, 5, 6}, seenInAwake);
}

// ---- Frame order and hooks --------------------------------------------------------------------

Sequence NoteEachFrame(CallLog* log) {
    for (;;) {
        // Waiting comes before the first note, so starting the sequence logs nothing. The loop has
        // no end of its own and stops with its component.
        co_await Wait::Frame();
        log->push_back("sequence");
    }
}

TEST(WorldFrameTest, EveryPhaseRunsInFrameOrder) {
    CallLog log;
    World world;
    // Listed in the reverse of the order in which they run, so a correct log cannot come from the
    // order of adding the hooks.
    const struct {
        World::Phase phase;
        const char* name;
    } phases[] = {{World::Phase::EndOfFrame, "hook:EndOfFrame"},
                  {World::Phase::Draw, "hook:Draw"},
                  {World::Phase::AfterUpdate, "hook:AfterUpdate"},
                  {World::Phase::FrameStart, "hook:FrameStart"}};
    for (const auto& p : phases) world.AddHook(p.phase, [&log, &p] { log.push_back(p.name); });
    Recorder* a = AddRecorder(world.CreateObject("A"), log);
    a->StartSequence(NoteEachFrame(&log));
    // Requested before the step, so that the teardown falls into the one frame being logged and
    // its place between the Draw and EndOfFrame hooks shows.
    world.Destroy(&a->gameObject());
    log.clear();

    world.Step(kFrame);
    EXPECT_THAT(log, ElementsAre("hook:FrameStart", "A:Start", "A:Update", "hook:AfterUpdate",
                                 "sequence", "A:LateUpdate", "hook:Draw", "A:OnDisable",
                                 "A:OnDestroy", "hook:EndOfFrame"));
}

TEST(WorldFrameTest, AHookMayAddOrRemoveHooksWhileHooksRun) {
    World world;
    CallLog log;
    auto owned = std::make_shared<std::string>("once");  // dies with the hook that owns it
    int onceId = 0;
    int laterId = 0;
    // The check on laterId makes this add a hook in the first frame only; otherwise each frame
    // would add one more.
    world.AddHook(World::Phase::FrameStart, [&] {
        log.push_back("first");
        if (laterId == 0)
            laterId = world.AddHook(World::Phase::FrameStart, [&] { log.push_back("added"); });
    });
    // Takes onceId by reference because the id is assigned only after AddHook returns; a copy
    // would hold 0. It takes owned by value, which makes the hook a co-owner of the string.
    onceId = world.AddHook(World::Phase::FrameStart, [&world, &log, &onceId, owned] {
        world.RemoveHook(onceId);
        log.push_back(*owned);  // still reachable while it runs
    });
    int doomedId = 0;
    world.AddHook(World::Phase::FrameStart, [&] {
        log.push_back("remover");
        world.RemoveHook(doomedId);
    });
    // Added after the hook that removes it, so it is taken out in the same pass, before its turn.
    // It must never run.
    doomedId = world.AddHook(World::Phase::FrameStart, [&] { log.push_back("doomed"); });
    std::weak_ptr<std::string> watch = owned;
    // Leaves the hook as the only owner, so the string's life now shows when the hook itself is
    // destroyed.
    owned.reset();

    world.Step(kFrame);
    world.Step(kFrame);
    // Frame one gives first, once, remover: the hook added during the pass has to wait. Frame two
    // gives first, remover, added. There the remover passes an id that is already gone, which has
    // no effect.
    EXPECT_THAT(log, ElementsAre("first", "once", "remover", "first", "remover", "added"));
    EXPECT_TRUE(watch.expired());
}

// ---- Scenes -----------------------------------------------------------------------------------

// A build with a menu holding one object and a level holding one enemy.
class WorldSceneTest : public ::testing::Test {
protected:
    // Leaves Menu (index 0) open with its button already started and the log empty, so tests see
    // only what they cause. The scene functions run anew at each load and add to the same log.
    void SetUp() override {
        world.SetSceneList({
            {"Menu", [this] { AddRecorder(world.CreateObject("Button"), log); }},
            {"Level1", [this] { AddRecorder(world.CreateObject("Enemy"), log); }},
        });
        world.OpenScene(0);
        world.Step(kFrame);
        log.clear();
    }

    // The order of these members matters: the log must outlive the world whose recorders write to
    // it, and the reference can be bound only after the object that holds the world.
    CallLog log;
    testsupport::TestWorld test;
    World& world = test.world();
};

TEST_F(WorldSceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
    const struct {
        const char* how;
        void (*load)(World&);
    } cases[] = {
        {"by index", [](World& w) { w.LoadScene(1); }},
        {"by name", [](World& w) { w.LoadScene("Level1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Returns to the menu, since the previous case ended in Level1.
        world.OpenScene(0);
        // Lets time pass in the scene, so that the 0 expected from TimeSinceSceneLoad after the
        // load proves a reset.
        world.Step(0.5);
        log.clear();
        double gameTime = world.GameTime();
        Ref<GameObject> button(world.FindObject("Button"));

        c.load(world);
        EXPECT_EQ(world.ActiveSceneName(), "Menu");
        EXPECT_TRUE(button);
        world.Step(kFrame);

        // The old scene finishes its frame and is torn down before the new one is built. The enemy
        // is awoken in that same step, but its first Update belongs to the next frame.
        EXPECT_THAT(log, ElementsAre("Button:Update", "Button:LateUpdate", "Button:OnDisable",
                                     "Button:OnDestroy", "Enemy:Awake", "Enemy:OnEnable"));
        EXPECT_FALSE(button);
        EXPECT_EQ(world.ActiveSceneIndex(), 1);
        EXPECT_EQ(world.ActiveSceneName(), "Level1");
        EXPECT_NE(world.FindObject("Enemy"), nullptr);
        EXPECT_EQ(world.TimeSinceSceneLoad(), 0);
        world.Step(kFrame);
        EXPECT_NEAR(world.TimeSinceSceneLoad(), kFrame, 1e-9);
        // Only the time since the load restarts; game time runs on across it, here by the two
        // steps taken.
        EXPECT_NEAR(world.GameTime(), gameTime + 2 * kFrame, 1e-9);
    }
}

TEST_F(WorldSceneTest, PersistentObjectsSurviveLoadsAndKeepRunning) {
    GameObject* keeper = world.CreateObject("Keeper");
    AddRecorder(keeper, log);
    GameObject* keeperChild = world.CreateObject("KeeperChild", keeper);
    world.DontDestroyOnLoad(keeperChild);  // marks the whole tree from its root
    GameObject* loose = world.CreateObject("Loose");
    Ref<GameObject> looseRef(loose);
    EXPECT_TRUE(keeper->Persistent());
    EXPECT_FALSE(loose->Persistent());

    world.LoadScene("Level1");
    world.Step(kFrame);
    log.clear();
    world.LoadScene("Menu");
    world.Step(kFrame);
    world.Step(kFrame);

    EXPECT_FALSE(looseRef);
    EXPECT_EQ(world.FindObject("Keeper"), keeper);
    EXPECT_EQ(world.FindObject("KeeperChild"), keeperChild);
    // The first step still updates the enemy, then swaps the scenes; the second updates the
    // button. The keeper updates in both, with no further Awake and no OnDestroy.
    EXPECT_THAT(Only(log, {"Update", "OnDestroy", "Awake"}),
                ElementsAre("Keeper:Update", "Enemy:Update", "Enemy:OnDestroy", "Button:Awake",
                            "Keeper:Update", "Button:Update"));
}

TEST_F(WorldSceneTest, ObjectsMadeByTheUnloadingSceneGoWithIt) {
    // The menu's button leaves debris behind when it is destroyed, and the debris more debris.
    Recorder* button = world.FindObject("Button")->GetComponent<Recorder>();
    // Each object is created while the menu is already being torn down. Clearing the scene must
    // repeat until nothing new appears, or Level1 would inherit the leftovers.
    button->On("OnDestroy", [this] {
        AddRecorder(world.CreateObject("Debris"), log)->On("OnDestroy", [this] {
            world.CreateObject("Dust");
        });
    });
    world.LoadScene("Level1");
    world.Step(kFrame);

    EXPECT_EQ(world.FindObject("Debris", true), nullptr);
    EXPECT_EQ(world.FindObject("Dust", true), nullptr);
    EXPECT_NE(world.FindObject("Enemy"), nullptr);
}

TEST_F(WorldSceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    std::shared_ptr<SceneLoad> load = world.LoadSceneAsync("Level1");
    // Set before the first step, so the load has no chance to switch.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->Progress(), 0);
    EXPECT_FALSE(load->IsDone());

    float last = 0;
    for (int frame = 0; frame < 20; ++frame) {
        world.Step(kFrame);
        // Progress may stand still but must not fall, and must not pass 0.9 while activation is
        // held back.
        EXPECT_GE(load->Progress(), last);
        EXPECT_LE(load->Progress(), 0.9f);
        last = load->Progress();
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    EXPECT_NE(world.FindObject("Button"), nullptr);

    // Loading is complete by now, so a single step is enough to switch.
    load->allowSceneActivation = true;
    world.Step(kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1);
    EXPECT_EQ(world.ActiveSceneName(), "Level1");
    EXPECT_EQ(world.FindObject("Button"), nullptr);
    EXPECT_EQ(world.TimeSinceSceneLoad(), 0);
}

TEST_F(WorldSceneTest, AsyncLoadLeftToItselfSwitchesWithinAFewFrames) {
    std::shared_ptr<SceneLoad> load = world.LoadSceneAsync(1);
    // The limit makes a load that never finishes fail the test instead of hanging it.
    for (int frame = 0; frame < 5 && !load->IsDone(); ++frame) world.Step(kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
}

// A new load, of either kind, cancels a pending asynchronous one: the first never switches,
// even once its activation is allowed.
TEST_F(WorldSceneTest, ANewLoadCancelsAPendingAsyncLoad) {
    // Both replacements lead to Menu, so any trace of Level1 could only come from the first load.
    const struct {
        const char* how;
        void (*load)(World&);
    } cases[] = {
        {"LoadScene", [](World& w) { w.LoadScene("Menu"); }},
        {"LoadSceneAsync", [](World& w) { w.LoadSceneAsync(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::shared_ptr<SceneLoad> first = world.LoadSceneAsync("Level1");
        first->allowSceneActivation = false;
        world.Step(kFrame);
        c.load(world);
        first->allowSceneActivation = true;
        // Twice the five frames within which an undisturbed load finishes, so a load that was not
        // really cancelled would show itself.
        for (int frame = 0; frame < 10; ++frame) world.Step(kFrame);
        EXPECT_FALSE(first->IsDone());
        EXPECT_EQ(world.ActiveSceneName(), "Menu");
        EXPECT_EQ(world.FindObject("Enemy"), nullptr);
        EXPECT_NE(world.FindObject("Button"), nullptr);
    }
}

TEST_F(WorldSceneTest, UnknownScenesAreLoggedAndChangeNothing) {
    const struct {
        const char* what;
        // The list has two scenes, so index 2 is the first one past its end.
        void (*load)(World&);
    } cases[] = {
        {"index 2", [](World& w) { w.LoadScene(2); }},
        {"index -1", [](World& w) { w.LoadScene(-1); }},
        {"'Nowhere'", [](World& w) { w.LoadScene("Nowhere"); }},
        {"index 7", [](World& w) { w.LoadSceneAsync(7); }},
        {"'Nowhere'", [](World& w) { w.LoadSceneAsync("Nowhere"); }},
        {"index 3", [](World& w) { w.OpenScene(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps a message from an earlier case from satisfying this one; 'Nowhere' is expected
        // twice.
        Log::ClearHistory();
        c.load(world);
        EXPECT_TRUE(testsupport::TestWorld::LogMentions(c.what));
        // Loads take effect while stepping, so a wrongly accepted one would show only after this.
        world.Step(kFrame);
        world.Step(kFrame);
        EXPECT_EQ(world.ActiveSceneName(), "Menu");
        EXPECT_NE(world.FindObject("Button"), nullptr);
    }
    EXPECT_THAT(Only(log, {"OnDestroy", "Awake"}), IsEmpty());
}

// Shows another object whenever it becomes active and hides it again, as effects do.
class ShowsOther final : public Component {
public:
    // Gives null when unset or once the object is gone, and both callbacks then do nothing.
    Ref<GameObject> other;
    // Runs while another object's activation is still in progress, so this call starts a second
    // one nested inside it.
    void OnEnable() override {
        if (GameObject* o = other.Get()) o->SetActive(true);
    }
    void OnDisable() override {
        if (GameObject* o = other.Get()) o->SetActive(false);
    }
};

TEST(WorldActivation, ShowingAndHidingNestsAndAllocatesNothingOnceWarm) {
    World world;
    GameObject* flash = world.CreateObject("Flash");
    GameObject* spark = world.CreateObject("Spark", flash);
    GameObject* other = world.CreateObject("Other");
    world.CreateObject("OtherChild", other);
    other->SetActive(false);
    // The reference is set in the initialiser because the flash is active and OnEnable runs before
    // AddComponent returns; setting it afterwards would be too late to show the other object.
    flash->AddComponent<ShowsOther>([other](ShowsOther& s) { s.other = other; });
    EXPECT_TRUE(other->ActiveInHierarchy());  // shown from inside the flash's activation
    flash->SetActive(false);
    EXPECT_FALSE(spark->ActiveInHierarchy());
    EXPECT_FALSE(other->ActiveInHierarchy());
    flash->SetActive(true);
    EXPECT_TRUE(spark->ActiveInHierarchy());
    EXPECT_TRUE(other->transform().Child(0).gameObject().ActiveInHierarchy());
    world.Step(kFrame);  // started: no longer waiting in the start queue
    if (!testsupport::AllocationCounter::Available()) GTEST_SKIP() << "no allocation hooks";
    // The hide and show above already ran the nested path once, so storage kept for reuse has its
    // size by now. Each of the ten rounds switches both trees off and on.
    const int allocations = testsupport::AllocationCounter::During([&] {
        for (int i = 0; i < 10; ++i) {
            flash->SetActive(false);
            flash->SetActive(true);
        }
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace platform
