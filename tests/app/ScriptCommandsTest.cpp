/*
 * Runs script text through ParseScript and ScriptDriver against a small world and compares the
 * exit status, both output streams and the state left behind. Each case builds its own Game, whose
 * scene callback creates the objects the commands act on, together with probe components that
 * write down input and drag events as frames pass. Play then drives one script to its end in fixed
 * steps, and the case looks into the Game afterwards. The remaining tests cover values that are
 * NaN, the README's command table and the argument counts.
 */
#include "app/ScriptCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "npc/AI.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/SelectedElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using platform::GameObject;
using platform::World;

// Records what the named inputs read in every frame, as "B" (held), "D" (went down), "U" (went
// up) or "-" per frame, and the "Horizontal" axis of the last frame.
class InputProbe final : public platform::Component {
public:
    // One character is added per update, so the position in the string is the frame. "frames 1,
    // press Fire, frames 3" gives "-DU-": an idle frame, down, up, idle. Holding Jump for three
    // frames gives "DBB".
    std::string fire, jump;
    float horizontal = 0;
    void Update() override {
        fire += Edge("Fire");
        jump += Edge("Jump");
        horizontal = platform::Input::GetAxis("Horizontal");
    }

private:
    // The edges are asked for before the plain state, so the frame in which a button goes down
    // reads 'D' even if the button also counts as held in it.
    static char Edge(const char* name) {
        if (platform::Input::GetButtonDown(name)) return 'D';
        if (platform::Input::GetButtonUp(name)) return 'U';
        return platform::Input::GetButton(name) ? 'B' : '-';
    }
};

// Writes drag events down as text in the order they arrive, so that one comparison checks the
// sequence, the number of steps and the distances together.
class DragProbe final : public platform::Component, public platform::DragHandler {
public:
    std::vector<std::string> heard;
    void OnBeginDrag(const platform::DragEvent&) override { heard.push_back("begin"); }
    void OnDrag(const platform::DragEvent& e) override {
        // The cast cuts toward zero, so a delta of 99.9 would read as 99. Expected distances must
        // therefore be whole units that the conversion from screen to canvas does not undershoot.
        heard.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)) + " " +
                        std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnEndDrag(const platform::DragEvent&) override { heard.push_back("end"); }
};

// Activates "Late" once three frames have run, and sounds a chime then.
class Waker final : public platform::Component {
public:
    // Counts this component's own updates, which start afresh with each Game.
    int frames = 0;
    void Update() override {
        // The test for exactly 3 makes this happen once: earlier and later updates return here.
        // Cases depend on that frame: "wait-for Late 1" ends at frame 3, and the chime is heard
        // only after "frames 3".
        if (++frames != 3) return;
        // "Late" is still inactive at this point, so the search has to be told to include inactive
        // objects.
        gameObject().world().FindObject("Late", true)->SetActive(true);
        // Nothing is checked for null along the chain: the scene must hold a "Speaker" with an
        // AudioSource, and the clip must have been registered under this exact name, which Game's
        // constructor does.
        gameObject()
            .world()
            .FindObject("Speaker")
            ->GetComponent<platform::AudioSource>()
            ->PlayOneShot(platform::Audio::LoadClip("Sounds/late_chime"));
    }
};

// A small scene with one object for every kind of thing a command acts on, in a world of its
// own (its own preference store and clean input).
struct Game {
    // Declared before the world so that it is destroyed after it, since preferences reach the
    // store through a raw pointer. Being in memory, it starts without keys for each Game, and what
    // one case sets cannot reach the next.
    std::unique_ptr<platform::PrefStore> store = platform::PrefStore::Open(":memory:");
    testsupport::TestWorld test;
    // A shorthand for the world inside the member above, so it has to be declared after that
    // member.
    World& world = test.world();
    int clicks = 0;
    std::vector<float> sliderHeard;
    // Kept as a member so that the subscription lasts as long as the Game. It comes after the
    // vector its listener writes to and is therefore destroyed before it.
    platform::Subscription sliderListens;
    std::vector<bool> focusHeard;
    // Subscribed while the members are being initialised, before the constructor opens the scene,
    // so a focus change during opening would be recorded too. The focus case expects exactly two
    // entries and would show it.
    platform::Subscription focusListens = platform::Application::OnFocusChanged.Subscribe(
        [this](bool focused) { focusHeard.push_back(focused); });

    Game() {
        // The order in this constructor matters: the store is in place before the scene's
        // components exist, and the clips are registered before the scene opens, because Build
        // already loads "Sounds/beep" for the speaker.
        platform::Prefs::SetStore(store.get());
        for (const char* clip : {"Sounds/beep", "Sounds/late_chime"})
            platform::Audio::RegisterClip(
                platform::AudioClip::FromSamples(clip, {0.5f, 0.5f}, 100));
        // "Menu" has build index 0 and "Level" index 1, the numbers that expect-scene prints and
        // accepts. "Level" is empty: it only gives load-scene somewhere to go.
        world.SetSceneList({{"Menu", [this] { Build(); }}, {"Level", [] {}}});
        world.OpenScene(0);
    }
    // The listeners and the scene callback capture this, and world refers to a member, so a copy
    // would still act on the first Game. Deleting the copy operations also keeps moves from being
    // generated.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The order in which objects are created is part of the expected output: the tree case lists
    // them in this order. An object added or moved here has to be added or moved there too. That
    // listing also shows a LeanPoint under Player which is not created by name here.
    void Build() {
        GameObject* panel = world.CreateObject("Panel");
        world.CreateObject("Label", panel)->AddComponent<platform::Text>()->SetText("say \"hi\"");
        // Inactive for good: nothing wakes it, so wait-for has an object to time out on and the
        // active and inactive checks have one to tell apart from "Label".
        world.CreateObject("Hidden", panel)->SetActive(false);
        world.CreateObject("Button")->AddComponent<platform::Button>()->AddLayoutListener(
            [this] { ++clicks; });
        sliderListens =
            world.CreateObject("Volume")
                ->AddComponent<platform::Slider>()
                ->onValueChanged.AddListener([this](float v) { sliderHeard.push_back(v); });
        // A drag handler filling a canvas of 1000 x 500 units; "Cover" lies over its "Corner".
        GameObject* canvas = world.CreateObject("Canvas");
        // One unit of the canvas is a thousandth of the screen's width, which is how the touch
        // case arrives at its drag distance.
        canvas->AddComponent<platform::Canvas>()->referenceResolution = {1000, 500};
        canvas->AddComponent<platform::RectPlacement>();
        // Anchors from (0, 0) to (1, 1) with no extra size make the pad as large as the canvas.
        // Corner and Cover both hang from 0.9 of each side, the point (900, 450). Cover is twice
        // as wide and high and is created after the pad, so it hides Corner, while the middle of
        // the pad, where the drag and touch cases press, stays free.
        GameObject* pad = Widget("Pad", canvas, {0, 0}, {1, 1}, {0, 0});
        pad->AddComponent<DragProbe>();
        Widget("Corner", pad, {0.9f, 0.9f}, {0.9f, 0.9f}, {100, 100});
        Widget("Cover", canvas, {0.9f, 0.9f}, {0.9f, 0.9f}, {200, 200});
        world.CreateObject("Late")->SetActive(false);
        world.CreateObject("Waker")->AddComponent<Waker>();
        world.CreateObject("Probe")->AddComponent<InputProbe>();
        GameObject* player = world.CreateObject("Player");
        player->AddComponent<platform::PlayerController>();
        world.CreateObject("LookPivot", player)->AddComponent<platform::MouseLook>();
        player->AddComponent<platform::PlayerMovement>();
        GameObject* hostile = world.CreateObject("Hostile");
        // Ten metres along z from the player at the origin. Other numbers follow from it:
        // place-player-at-enemy 4 puts the player at z = 10 - 4 = 6, and the look-at-enemy case
        // works out its pitch and distance from the same 10 m.
        hostile->transform().SetPosition({0, 0, 10});
        hostile->AddComponent<platform::CharacterDamage>();
        // This flag is what separates the two kill commands' targets: Hostile keeps the default
        // and falls to kill-enemies, Ally to kill-allies. With one of each, both commands report
        // "killed 1".
        world.CreateObject("Ally")->AddComponent<platform::CharacterDamage>(
            [](platform::CharacterDamage& d) { d.isGoodNPC = true; });
        // A soldier's agent alone (no character, so the kill commands pass it by).
        world.CreateObject("Soldier")->AddComponent<npc::AI>([](npc::AI& a) { a.factionNum = 3; });
        // Beeps as the scene opens, before any script line runs.
        world.CreateObject("Speaker")->AddComponent<platform::AudioSource>(
            [](platform::AudioSource& s) { s.clip = platform::Audio::LoadClip("Sounds/beep"); });
    }

    // Makes a widget that is placed by its anchors and has an Image. The lambda below captures the
    // parameters by reference, so it must run inside the AddComponent call and may not be kept for
    // later.
    GameObject* Widget(const char* name, GameObject* parent, platform::Vector2 anchorMin,
                       platform::Vector2 anchorMax, platform::Vector2 size) {
        GameObject* object = world.CreateObject(name, parent);
        object->AddComponent<platform::RectPlacement>([&](platform::RectPlacement& r) {
            r.anchorMin = anchorMin;
            r.anchorMax = anchorMax;
            r.sizeDelta = size;
        });
        object->AddComponent<platform::Image>();
        return object;
    }

    // Finds a component by its object's name, inactive objects included. Neither the object nor
    // the component is checked, so both must exist: a misspelt name dereferences null instead of
    // failing an expectation. The reference is good only while the object lives.
    template <class T>
    T& Get(const char* name) {
        return *world.FindObject(name, true)->GetComponent<T>();
    }
};

// The status is 0 when the script ran through and 1 when a line failed. Play itself returns 2 for
// a text that does not parse, so that case cannot be mistaken for either.
struct Outcome {
    int status;
    std::string out, err;
};

// Parses and runs a script with both streams captured. The default step of 0.1 s makes frame
// counts easy to follow: 0.5 s is 5 frames.
Outcome Play(Game& game, const std::string& text, double fixedDt = 0.1) {
    std::string error;
    auto commands = ParseScript(text, error);
    // An EXPECT followed by a plain return, because the ASSERT macros can only be used in
    // functions that return void.
    EXPECT_TRUE(commands) << error;
    if (!commands) return {2, "", error};
    std::ostringstream out, err;
    // The commands are moved into the driver, so they cannot be used after this line. The driver
    // writes to the two local streams, which are read only once the run has ended.
    ScriptDriver driver(game.world, std::move(*commands), fixedDt, out, err);
    const int status = driver.Run(std::nullopt);
    return {status, out.str(), err.str()};
}

// Every command, run against the small scene: what it changes, what it prints, and how its
// failing line reads. The table of commands itself is checked to have a case for each.
TEST(ScriptCommands, EveryCommandDoesWhatItsTableEntrySays) {
    struct Case {
        // Used for the coverage check at the end, not for running the script: it must be spelt as
        // in the command table, and it names the command the row is about even where the script
        // uses others.
        const char* command;
        std::string script;
        int status;
        std::string out;  // the whole standard output
        std::string err;  // the whole standard error
        // Looks at the world after the run. A null pointer means that the status and output
        // already say everything.
        std::function<void(Game&)> check;
        // Last and with a default, so that rows can leave it out.
        bool frozen = false;  // time scale 0 while the script runs
    };
    // At 0.1 s a frame, "wait 0.5" ends at frame 5, and so does the wait-for that times out after
    // 0.5 s. "wait-for Late 1" may take ten frames but stops at 3, when Waker activates the
    // object. A failing row ends with status 1, and the message carries the number of the failing
    // line, which in longer scripts also proves that the lines before it passed.
    const Case cases[] = {
        {"wait", "wait 0.5", 0, "", "", [](Game& g) { EXPECT_EQ(5u, g.world.FrameCount()); }},
        // Frame time, not game time: a frozen game still runs the frames.
        {"wait", "wait 0.3", 0, "", "", [](Game& g) { EXPECT_EQ(3u, g.world.FrameCount()); }, true},
        {"frames", "frames 4", 0, "", "", [](Game& g) { EXPECT_EQ(4u, g.world.FrameCount()); }},
        {"wait-for", "wait-for Late 1", 0, "", "",
         [](Game& g) { EXPECT_EQ(3u, g.world.FrameCount()); }},
        {"wait-for", "wait-for Panel/Hidden 0.5", 1, "",
         "script:1: expected Panel/Hidden to be active within 0.5 s, found it inactive\n",
         [](Game& g) { EXPECT_EQ(5u, g.world.FrameCount()); }},
        {"click", "click Button\nclick Button", 0, "", "", [](Game& g) { EXPECT_EQ(2, g.clicks); }},
        {"click", "click Panel", 1, "", "script:1: expected a button at Panel, found none\n",
         nullptr},
        {"slider", "slider Volume 0.25\nslider Volume 7", 0, "", "",
         [](Game& g) {
             // The second value, 7, lies beyond the slider's end and becomes 1. The listener hears
             // the limited value, not the 7 that was asked for.
             EXPECT_EQ(1.0f, g.Get<platform::Slider>("Volume").Value());
             EXPECT_EQ((std::vector<float>{0.25f, 1}), g.sliderHeard);
         }},
        {"slider", "slider Button 1", 1, "", "script:1: expected a slider at Button, found none\n",
         nullptr},
        {"drag", "drag Pad 0 -40", 0, "", "",
         [](Game& g) {
             // The whole distance arrives in a single drag event between begin and end, with its
             // sign kept.
             EXPECT_EQ((std::vector<std::string>{"begin", "drag 0 -40", "end"}),
                       g.Get<DragProbe>("Pad").heard);
         }},
        {"drag", "drag Pad/Corner 0 -40", 1, "",
         "script:1: expected the drag to press Pad/Corner, found it covered by Cover\n",
         [](Game& g) { EXPECT_TRUE(g.Get<DragProbe>("Pad").heard.empty()); }},
        {"drag", "drag Panel 1 1", 1, "",
         "script:1: expected an active widget on a canvas at Panel to drag, found no widget "
         "rect\n",
         nullptr},
        // A finger's drag across the pad: 0.1 of the screen's width is 100 of its units.
        {"touch-down", "touch-down 1 0.5 0.5\ntouch-move 1 0.6 0.5\ntouch-up 1", 0, "", "",
         [](Game& g) {
             // Begin, one drag and end, just as with the drag command: touch-down alone leaves no
             // entry of its own.
             EXPECT_EQ((std::vector<std::string>{"begin", "drag 100 0", "end"}),
                       g.Get<DragProbe>("Pad").heard);
         }},
        {"touch-move", "touch-down 2 0.5 0.5\ntouch-up 2\ntouch-move 2 0.6 0.5", 1, "",
         "script:3: expected finger 2 to be down, found it up\n", nullptr},
        {"touch-up", "touch-up 4", 1, "", "script:1: expected finger 4 to be down, found it up\n",
         nullptr},
        {"select", "select Panel/Label", 0, "", "",
         [](Game& g) {
             EXPECT_EQ(g.world.FindObject("Label"), platform::SelectedElement::Current().Get());
         }},
        {"axis", "axis Horizontal -0.5\nframes 1", 0, "", "",
         [](Game& g) { EXPECT_EQ(-0.5f, g.Get<InputProbe>("Probe").horizontal); }},
        {"press", "frames 1\npress Fire\nframes 3", 0, "", "",
         [](Game& g) { EXPECT_EQ("-DU-", g.Get<InputProbe>("Probe").fire); }},
        {"hold", "hold Jump\nframes 3", 0, "", "",
         [](Game& g) { EXPECT_EQ("DBB", g.Get<InputProbe>("Probe").jump); }},
        {"release", "hold Jump\nframes 2\nrelease Jump\nframes 2", 0, "", "",
         [](Game& g) { EXPECT_EQ("DBU-", g.Get<InputProbe>("Probe").jump); }},
        {"expect-text", "expect-text Panel/Label \"say \\\"hi\\\"\"", 0, "", "", nullptr},
        {"expect-text", "expect-text Panel/Label hi", 1, "",
         "script:1: expected text \"hi\" at Panel/Label, found \"say \\\"hi\\\"\"\n", nullptr},
        {"expect-active", "expect-active Panel/Label", 0, "", "", nullptr},
        {"expect-active", "expect-active Panel/Hidden", 1, "",
         "script:1: expected Panel/Hidden to be active, found it inactive\n", nullptr},
        {"expect-inactive", "expect-inactive Panel/Hidden", 0, "", "", nullptr},
        {"expect-inactive", "expect-inactive Panel", 1, "",
         "script:1: expected Panel to be inactive, found it active\n", nullptr},
        {"expect-inactive", "expect-inactive Nowhere", 1, "",
         "script:1: expected an object at Nowhere, found none\n", nullptr},
        {"expect-scene", "expect-scene Menu\nexpect-scene 0\nexpect-scene 1", 1, "",
         "script:3: expected scene 1, found Menu (build index 0)\n", nullptr},
        {"expect-pref", "expect-pref Coins 5", 1, "",
         "script:1: expected preference Coins to be 5, found no such key\n", nullptr},
        {"set-pref",
         "set-pref Coins int 5\nset-pref Volume float 0.5\nset-pref Name text \"a b\"\n"
         "expect-pref Coins 5\nexpect-pref Volume 0.5\nexpect-pref Name \"a b\"\n"
         "expect-pref Coins 6",
         1, "", "script:7: expected preference Coins to be 6, found int 5\n",
         [](Game& g) { EXPECT_EQ("a b", g.store->GetString("Name")); }},
        {"delete-pref", "set-pref Coins int 5\ndelete-pref Coins\ndelete-pref Never", 0, "", "",
         [](Game& g) { EXPECT_FALSE(g.store->HasKey("Coins")); }},
        {"expect-log", "expect-log \"no such line\"", 1, "",
         "script:1: expected a log line containing \"no such line\", found none among 0 line(s) "
         "since the script began\n",
         nullptr},
        {"print", "print Panel/Label\nprint Panel/Hidden", 0,
         "Panel/Label active \"say \\\"hi\\\"\"\nPanel/Hidden inactive\n", "", nullptr},
        {"tree", "tree", 0,
         "Panel active\n  Label active \"say \\\"hi\\\"\"\n  Hidden inactive\nButton active\n"
         "Volume active\nCanvas active\n  Pad active\n    Corner active\n  Cover active\nLate "
         "inactive\nWaker active\nProbe active\nPlayer active\n  LookPivot active\n  LeanPoint "
         "active\n"
         "Hostile active\nAlly active\nSoldier active\nSpeaker active\n",
         "", nullptr},
        {"kill-enemies", "kill-enemies all", 0, "kill-enemies: killed 1\n", "",
         [](Game& g) { EXPECT_TRUE(g.Get<platform::CharacterDamage>("Hostile").IsDead()); }},
        {"kill-allies", "kill-allies 1 headshot", 0, "kill-allies: killed 1\n", "",
         [](Game& g) {
             // Hostile must survive, which shows that the command chose by side and did not simply
             // take the first character it found: Hostile is created before Ally.
             EXPECT_TRUE(g.Get<platform::CharacterDamage>("Ally").IsDead());
             EXPECT_FALSE(g.Get<platform::CharacterDamage>("Hostile").IsDead());
         }},
        {"damage-player", "damage-player 30", 0, "", "",
         [](Game& g) { EXPECT_EQ(70, g.Get<platform::PlayerController>("Player").hitPoints); }},
        {"place-player",
         "place-player 3 0 4 90\nexpect-player position 3 0 4\nexpect-player position 9 0 4 1", 1,
         "", "script:3: expected the player within 1 m of (9, 0, 4), found (3, 0, 4)\n",
         [](Game& g) { EXPECT_FLOAT_EQ(90, g.Get<platform::MouseLook>("LookPivot").yaw); }},
        {"place-player-at-enemy", "place-player-at-enemy 4\nexpect-player position 0 0 6", 0,
         "place-player-at-enemy: Hostile, player at (0, 0, 6)\n", "",
         [](Game& g) { EXPECT_NEAR(0, g.Get<platform::MouseLook>("LookPivot").yaw, 1e-4f); }},
        {"look", "look -30 -10", 0, "", "",
         [](Game& g) {
             // The first number is the yaw, the second the pitch.
             EXPECT_FLOAT_EQ(-30, g.Get<platform::MouseLook>("LookPivot").yaw);
             EXPECT_FLOAT_EQ(-10, g.Get<platform::MouseLook>("LookPivot").pitch);
         }},
        // A pitch past the view's limits was clamped to them with no word.
        {"look", "look -30 -10\nlook 10 95", 1, "",
         "script:2: expected a pitch from -85 to 85, found 95\n",
         [](Game& g) {
             // A refused line changes nothing: the yaw of 10 was acceptable by itself, yet the
             // view keeps both values of the first line.
             EXPECT_FLOAT_EQ(-30, g.Get<platform::MouseLook>("LookPivot").yaw);
             EXPECT_FLOAT_EQ(-10, g.Get<platform::MouseLook>("LookPivot").pitch);
         }},
        {"look-at-enemy", "look-at-enemy body", 0, "look-at-enemy: Hostile at 10.04988 m\n", "",
         [](Game& g) {
             // From the eyes 1.6 m up to the body's middle 1 m up, 10 m ahead.
             EXPECT_NEAR(0, g.Get<platform::MouseLook>("LookPivot").yaw, 1e-4f);
             // The pitch is atan(0.6 / 10) = 3.434 degrees, negative because the target lies below
             // the eyes. The distance in the output is not taken from the eyes: 10.04988 is the
             // square root of 10² + 1², from the player's position on the ground to the middle of
             // the body.
             EXPECT_NEAR(-3.434f, g.Get<platform::MouseLook>("LookPivot").pitch, 1e-3f);
         }},
        {"player-state", "player-state crouch 1\nplayer-state lean -1", 0, "", "",
         [](Game& g) {
             // Crouching is a field of the movement component, but the lean goes in through the
             // input axis, so that is where it is read back. The axis still holds its value after
             // the script has ended.
             EXPECT_TRUE(g.Get<platform::PlayerMovement>("Player").crouched);
             EXPECT_EQ(-1, platform::Input::GetAxis("Lean"));
         }},
        {"expect-player",
         "expect-player hp 100\nexpect-player weapon none\nexpect-player camera first", 1, "",
         "script:3: expected a camera controller, found none\n", nullptr},
        {"place-npc",
         "place-npc Soldier 2 0 3 90\nexpect-npc Soldier position 2 0 3\nplace-npc Nobody 0 0 0 0",
         1, "", "script:3: expected a soldier at Nobody, found none\n",
         [](Game& g) {
             // The yaw is read back from the rotation as an angle, hence the tolerance. The
             // placement stands although the script's last line fails: lines that have run are not
             // undone.
             EXPECT_NEAR(90, g.Get<npc::AI>("Soldier").transform().EulerAngles().y, 1e-3f);
         }},
        {"expect-npc",
         "expect-npc Soldier factionNum 3\nexpect-npc Soldier target none\nexpect-npc Soldier "
         "alive true\nexpect-npc Soldier position 0 0 0\nexpect-npc Soldier targetVisible true",
         1, "", "script:5: expected Soldier targetVisible true, found false\n", nullptr},
        {"npc-state", "npc-state Soldier\nnpc-state", 0,
         "npc-state: Soldier: side 3, alive, target none, AnimState -1, at (0, 0, 0)\n"
         "npc-state: Soldier: side 3, alive, target none, AnimState -1, at (0, 0, 0)\n",
         "", nullptr},
        {"load-scene", "load-scene Level\nframes 1\nexpect-scene Level\nload-scene Nowhere", 1, "",
         "script:4: expected a scene named Nowhere, found none\n", nullptr},
        {"screenshot", "screenshot a.png", 1, "",
         "script:1: expected a window to take a screenshot a.png from, found a headless run (run "
         "without --headless, with a display)\n",
         nullptr},
        {"expect-sound", "frames 3\nexpect-sound late_chime\nexpect-sound Sounds/late_chime", 0, "",
         "", nullptr},
        {"expect-sound", "expect-sound beep", 1, "",
         "script:1: expected sound beep to have played since the script began, found no sound "
         "played\n",
         nullptr},
        {"expect-sound", "frames 3\nexpect-sound chime", 1, "",
         "script:2: expected sound chime to have played since the script began, found only "
         "Sounds/late_chime\n",
         nullptr},
        {"focus", "focus lost\nfocus gained", 0, "", "",
         [](Game& g) {
             // The exact list also proves that opening the scene and running the script raised no
             // other focus change.
             EXPECT_EQ((std::vector<bool>{false, true}), g.focusHeard);
         }},
        {"quit", "quit\nexpect-scene Level", 0, "", "",
         [](Game& g) { EXPECT_TRUE(g.world.QuitRequested()); }},
    };

    std::set<std::string> tested;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        tested.insert(c.command);
        // Built anew for each row, so clicks, preferences, heard events and the frame count start
        // from nothing and rows can be reordered freely.
        Game game;
        // Set after the scene is built and before the script runs. With a scale of 0 game time
        // stands still, but the driver has to go on running frames.
        game.world.SetTimeScale(c.frozen ? 0 : 1);
        Outcome run = Play(game, c.script);
        EXPECT_EQ(c.status, run.status);
        EXPECT_EQ(c.out, run.out);
        EXPECT_EQ(c.err, run.err);
        if (c.check) c.check(game);
    }
    // Walks the real command table, so a command added there fails this test until a row above
    // names it.
    for (const ScriptCommandEntry& entry : ScriptCommandTable())
        EXPECT_TRUE(tested.contains(std::string(entry.name)))
            << "no case runs the command '" << entry.name << "'";
}

// A value gone to NaN (a broken view or movement) is no match for any expectation: every
// number check fails and shows what it found.
TEST(ScriptCommands, ExpectationsFailOnValuesThatAreNotANumber) {
    // Any comparison with NaN is false. A check written as "fail if the distance is greater than
    // the tolerance" would let it through, while one written as "pass if it is within" does not.
    // The tolerance of 1000 m in the position rows would accept any ordinary place nearby, so only
    // the NaN can make them fail.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* script;
        const char* err;
    } cases[] = {
        {"expect-player position 0 0 0 1000",
         "script:1: expected the player within 1000 m of (0, 0, 0), found (NaN, 0, NaN)\n"},
        {"expect-player hp 100", "script:1: expected the player's hit points 100, found NaN\n"},
        {"expect-npc Soldier position 0 0 0 1000",
         "script:1: expected Soldier within 1000 m of (0, 0, 0), found (NaN, 0, NaN)\n"},
        {"expect-npc Soldier attackRangeAmt 0",
         "script:1: expected Soldier attackRangeAmt 0, found NaN\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Game game;
        // y stays 0, which shows in the message as (NaN, 0, NaN): each coordinate is printed for
        // itself. All the values are spoilt for each row, though its script reads just one of
        // them.
        game.world.FindObject("Player")->transform().SetPosition({nan, 0, nan});
        game.Get<platform::PlayerController>("Player").hitPoints = nan;
        game.world.FindObject("Soldier")->transform().SetPosition({nan, 0, nan});
        game.Get<npc::AI>("Soldier").attackRangeAmt = nan;
        Outcome run = Play(game, c.script);
        // 1 and not 2: these scripts are well formed and fail only while they run.
        EXPECT_EQ(1, run.status);
        EXPECT_EQ(c.err, run.err);
    }
}

// README's command table is the one the parser and driver work from.
TEST(ScriptCommands, ReadmeTableIsTheCommandTable) {
    std::ifstream in(std::string(VEX_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "cannot read README.md";
    std::string line, table;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line == "| command | what it does |") inTable = true;
        if (inTable && !line.starts_with('|')) break;
        // Header and separator are collected too, and getline has removed the line ends, so they
        // are put back. The comparison is by exact text, spaces included.
        if (inTable) table += line + "\n";
    }
    // A failure prints the whole expected table, ready to be copied into the README.
    EXPECT_EQ(ScriptCommandsMarkdown(), table) << "README.md's command table should read:\n"
                                               << ScriptCommandsMarkdown();
}

// The parser takes each command's argument counts from the arguments its entry names.
TEST(ScriptCommands, ArgumentCountsComeFromTheArgumentText) {
    // The pairs cover each form: no arguments, a fixed number, and a last argument that may be
    // left out, which makes the two counts differ, as in wait-for with 1 and 2.
    const struct {
        const char* name;
        int min, max;
    } cases[] = {{"tree", 0, 0},        {"wait", 1, 1},         {"wait-for", 1, 2},
                 {"drag", 3, 3},        {"set-pref", 3, 3},     {"kill-enemies", 1, 2},
                 {"expect-text", 2, 2}, {"expect-scene", 1, 1}, {"quit", 0, 0}};
    for (const auto& c : cases) {
        const ScriptCommandEntry* entry = FindScriptCommand(c.name);
        // An unknown name gives a null pointer, as the last check of this test shows, so the test
        // must stop here before the entry is used.
        ASSERT_NE(nullptr, entry) << c.name;
        EXPECT_EQ(c.min, entry->MinArguments()) << c.name;
        EXPECT_EQ(c.max, entry->MaxArguments()) << c.name;
    }
    EXPECT_EQ(nullptr, FindScriptCommand("fly"));
}

}  // namespace
}  // namespace app
