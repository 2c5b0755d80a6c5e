/*
 * Holds the script's commands as one table, in which each entry pairs a word with its argument
 * pattern, a description, an optional check and the code that runs it. The check sees only the
 * tokens and returns an error text, empty when they are well formed. The run step gets the driver
 * and returns nothing on success, or a sentence saying what was expected and what was found. Run
 * steps index and convert arguments without testing them again, so the count and the check have to
 * come first. The argument pattern is also what the argument counts and the Markdown list at the
 * end are worked out from.
 */
#include "app/ScriptCommands.h"

#include <algorithm>

#include "app/NPCCommands.h"
#include "app/PlayerCommands.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/prefs/Prefs.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/SelectedElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Touches.h"

namespace app {
namespace {

using platform::GameObject;
using Args = std::vector<std::string>;

// ---- Argument forms ----

bool IsNumber(const std::string& text) {
    float value = 0;
    return ParseScriptFloat(text, value);
}
// Serves for seconds and for damage alike: 0 passes and -0.5 does not.
bool IsAmount(const std::string& text) {
    float value = 0;
    return ParseScriptFloat(text, value) && value >= 0;
}
bool IsCount(const std::string& text) {
    int value = 0;
    return ParseScriptInt(text, value) && value >= 0;
}
// For tokens that an entry's check has already accepted. The parser's verdict is dropped here, so
// a new entry that calls this without such a check would let a bad number through unreported.
float Float(const std::string& text) {
    float value = 0;
    ParseScriptFloat(text, value);
    return value;
}
// Has the same condition as Float: the token must have passed ParseScriptInt in the entry's check,
// because a failure is not reported from here.
int Int(const std::string& text) {
    int value = 0;
    ParseScriptInt(text, value);
    return value;
}

// The player's commands live in PlayerCommands.cpp; these adapt them to the table.
std::string CheckPlayer(const char* name, const Args& args) {
    return PlayerCommandArgumentError(ScriptCommand{0, name, args});
}
ScriptFailure RunPlayer(ScriptDriver& driver, const char* name, const Args& args) {
    // The player's commands get the world and the output stream but not the driver, so they cannot
    // run frames or end the script.
    return RunPlayerCommand(driver.GameWorld(), ScriptCommand{0, name, args}, driver.Out());
}
// The soldiers' commands live in NPCCommands.cpp.
std::string CheckNPC(const char* name, const Args& args) {
    return NPCCommandArgumentError(ScriptCommand{0, name, args});
}
ScriptFailure RunNPC(ScriptDriver& driver, const char* name, const Args& args) {
    return RunNPCCommand(driver.GameWorld(), ScriptCommand{0, name, args}, driver.Out());
}

// Reads args[0] without a size test, which holds because the pattern "N|all [headshot]" makes one
// token required. The second token is looked at only when it is there.
std::string CheckKills(const Args& args) {
    if (args[0] != "all" && !IsCount(args[0]))
        return "expected a count or all, found '" + args[0] + "'";
    if (args.size() > 1 && args[1] != "headshot")
        return "expected headshot or nothing after the count, found '" + args[1] + "'";
    return {};
}

// The kind decides how strictly the value is read: 2.5 is refused as an int and taken as a float,
// while text takes any token. An unknown kind is reported first, since the value cannot be judged
// without it.
std::string CheckSetPref(const Args& args) {
    const std::string& kind = args[1];
    if (kind != "int" && kind != "float" && kind != "text")
        return "expected int, float or text, found '" + kind + "'";
    int whole = 0;
    if (kind == "int" && !ParseScriptInt(args[2], whole))
        return "expected an int value, found '" + args[2] + "'";
    if (kind == "float" && !IsNumber(args[2]))
        return "expected a float value, found '" + args[2] + "'";
    return {};
}

// Shared by the three touch commands. For touch-up the list holds only the finger number, so the
// loop over the fractions does not run. Both edges of the screen count as on it: 0 and 1 pass,
// 1.01 does not.
std::string CheckTouch(const Args& a) {
    int id = 0;
    if (!ParseScriptInt(a[0], id)) return "expected a finger number, found '" + a[0] + "'";
    for (std::size_t i = 1; i < a.size(); ++i) {
        float value = 0;
        if (!ParseScriptFloat(a[i], value) || value < 0 || value > 1)
            return "expected a screen fraction from 0 to 1, found '" + a[i] + "'";
    }
    return {};
}

// A touch command's point: fractions of the screen from its top-left corner, as a touch
// screen reports a finger.
platform::Vector2 TouchPoint(const Args& a) {
    // Turns the vertical fraction over: the script measures down from the top and the result
    // measures up from the bottom, so a Y of 0.25 becomes 0.75. X stays as given.
    return {Float(a[1]), 1 - Float(a[2])};
}

// ---- What the commands share ----

const char* KindName(platform::PrefKind kind) {
    switch (kind) {
        case platform::PrefKind::Int:
            return "int";
        case platform::PrefKind::Float:
            return "float";
        case platform::PrefKind::Text:
            return "text";
    }
    // Reached only by a value that is none of the kinds above; without it the function would end
    // with no result.
    return "?";
}

// Script times are floats (0.3 reads as 0.30000001): a time this close to the end counts as
// reached, so "wait 0.3" in frames of 0.1 s is three frames, not four.
constexpr double kTimeTolerance = 1e-6;

// Runs frames until `seconds` of frame time have passed (or the run ends).
void RunFor(ScriptDriver& driver, double seconds) {
    // The end is worked out once, from the clock at the start, and whole frames are run until it
    // is reached. A wait of 0.25 s in frames of 0.1 s therefore takes three frames, and a wait of
    // 0 takes none.
    const double until = driver.GameWorld().RealTime() + seconds;
    while (driver.GameWorld().RealTime() + kTimeTolerance < until)
        if (!driver.Step()) break;
}

// Require comes first, so a path that leads to no object fails both forms: expect-inactive is not
// met by an object that is missing.
ScriptFailure ExpectActive(ScriptDriver& driver, const std::string& path, bool wantActive) {
    GameObject* object = nullptr;
    if (ScriptFailure f = driver.Require(path, object)) return f;
    if (object->ActiveInHierarchy() == wantActive) return std::nullopt;
    return "expected " + path + " to be " + (wantActive ? "active" : "inactive") + ", found it " +
           (wantActive ? "inactive" : "active");
}

// Kills as the player's shots would: one fatal hit through each NPC's damage component.
ScriptFailure Kill(ScriptDriver& driver, const Args& args, bool allies) {
    const bool all = args[0] == "all";
    // The 0 given for "all" is not used as a limit, because the choice below tests all before it
    // looks at the count.
    const int count = all ? 0 : Int(args[0]);
    const bool headshot = args.size() > 1;  // the word "headshot"
    std::vector<platform::CharacterDamage*> live;
    platform::NPCRegistry::CollectLiveNPCs(live);
    // The targets are chosen before the first hit and held as Refs, since one hit may have effects
    // on the others. The second loop asks each Ref again and passes over a target that is gone or
    // already dead.
    std::vector<platform::Ref<platform::CharacterDamage>> targets;
    // A count takes the first matching NPCs in the order the registry lists them, not the nearest.
    // With a count of 2 and three enemies alive, the third is left out; a count of 0 takes none.
    for (platform::CharacterDamage* npc : live)
        if (npc->isGoodNPC == allies && (all || static_cast<int>(targets.size()) < count))
            targets.emplace_back(npc);
    int killed = 0;
    for (auto& target : targets) {
        platform::CharacterDamage* npc = target.Get();
        if (!npc || npc->IsDead()) continue;
        platform::HitInfo shot;
        // The damage is the hit points the NPC has at this moment, read just before the hit, so
        // one already wounded gets a smaller hit than a fresh one.
        shot.damage = npc->hitPoints;
        shot.isHeadshot = headshot;
        shot.fromPlayer = true;
        npc->ApplyDamage(shot);
        // Counts deaths and not hits: an NPC that is still alive after ApplyDamage is left out of
        // the printed number.
        if (npc->IsDead()) ++killed;
    }
    // Finding fewer targets than asked for, or none, is no failure. The line then shows the
    // smaller number, and a script that cares has to check the outcome with another command.
    driver.Out() << (allies ? "kill-allies" : "kill-enemies") << ": killed " << killed << "\n";
    return std::nullopt;
}

ScriptFailure ExpectPref(const Args& args) {
    const std::string& key = args[0];
    const std::string& want = args[1];
    // The stored kind, not the form of the wanted text, picks the comparison. A wanted 5 is met by
    // an int 5, a float 5 or the text "5". The first entry with the key settles the result.
    for (const platform::PrefStore::Entry& e : platform::Prefs::Store().Entries()) {
        if (e.key != key) continue;
        bool ok = false;
        std::string found;
        switch (e.kind) {
            case platform::PrefKind::Int: {
                int v = 0;
                ok = ParseScriptInt(want, v) && v == e.intValue;
                found = std::to_string(e.intValue);
                break;
            }
            case platform::PrefKind::Float: {
                float v = 0;
                // There is no tolerance: the wanted text is read as a float and has to equal the
                // stored float exactly.
                ok = ParseScriptFloat(want, v) && v == e.floatValue;
                found = platform::Format::General(e.floatValue);
                break;
            }
            case platform::PrefKind::Text:
                ok = e.textValue == want;
                // Quoted so that blanks, line breaks or an empty text can be seen in the message.
                found = QuoteScriptToken(e.textValue);
                break;
        }
        if (ok) return std::nullopt;
        return "expected preference " + key + " to be " + want + ", found " + KindName(e.kind) +
               " " + found;
    }
    return "expected preference " + key + " to be " + want + ", found no such key";
}

ScriptFailure ExpectLog(ScriptDriver& driver, const std::string& text) {
    // History keeps the newest lines only: look at those written since the script began.
    const auto& history = platform::Log::History();
    const std::uint64_t since = platform::Log::LinesWritten() - driver.LogLinesAtStart();
    const std::size_t kept = history.size();
    // With 5 lines written since the start and 100 kept, the search begins at index 95. When at
    // least as many were written as are kept, it begins at 0, and lines that have dropped out of
    // the history cannot be found. The count in the message below is of lines written, which may
    // then be more than were searched.
    const std::size_t first = since < kept ? kept - static_cast<std::size_t>(since) : 0;
    for (std::size_t i = first; i < kept; ++i)
        if (history[i].find(text) != std::string::npos) return std::nullopt;
    return "expected a log line containing " + QuoteScriptToken(text) + ", found none among " +
           std::to_string(since) + " line(s) since the script began";
}

// How loud the latest play of the clip was heard: its group's level (0 while the player's
// settings switch that group off) unless the emitter itself was muted.
ScriptFailure ExpectHeard(const platform::SoundRecorder& sounds, const std::string& clip,
                          const std::string& how) {
    // ExpectSound calls this only after counting a play since the script began. The counts and the
    // kept events are asked separately, so a play that was counted may have no event left to look
    // at, which is reported as its own failure.
    const std::optional<platform::SoundEvent> last =
        sounds.Last(platform::SoundQuery().Clip(clip).PlaysOnly());
    if (!last) return "expected sound " + clip + " to be " + how + ", found no play of it kept";
    // A muted emitter makes the play silent whatever its group's level is; with an emitter that is
    // not muted, a level of 0 does the same.
    const bool heard = !last->mute && last->groupGain > 0;
    // how is "heard" or "silent" by the entry's check, so one comparison covers both: a silent
    // play gives false on each side when "silent" is wanted, and that passes.
    if (heard == (how == "heard")) return std::nullopt;
    return "expected sound " + clip + " to be " + how + ", found its latest play " +
           (heard ? "heard at group level " + platform::Format::General(last->groupGain)
                  : "silent");
}

ScriptFailure ExpectSound(ScriptDriver& driver, const Args& args) {
    const std::string& clip = args[0];
    // May be null when nothing records sound. The command then fails with "no sound played"
    // instead of passing unchecked.
    const platform::SoundRecorder* sounds = platform::SoundRecorder::Current();
    const platform::SoundRecorder::PlayCounts& before = driver.SoundCountsAtStart();
    if (sounds && sounds->PlaysSince(before, clip) > 0)
        return args.size() > 1 ? ExpectHeard(*sounds, clip, args[1]) : std::nullopt;
    // Name what did play, so a misspelt clip is easy to see.
    std::vector<std::string> played;
    if (sounds)
        for (const auto& [path, count] : sounds->Counts()) {
            // The counts run on from before the script, so each is held against the snapshot. A
            // clip with 3 plays then and 3 now is left out; one with 4 now, or with no earlier
            // count, is listed.
            auto earlier = before.find(path);
            if (earlier == before.end() || earlier->second < count) played.emplace_back(path);
        }
    // Sorting gives the message the same order whatever order the recorder keeps its counts in.
    std::sort(played.begin(), played.end());
    std::string list;
    for (const std::string& path : played) list += (list.empty() ? "" : ", ") + path;
    return "expected sound " + clip + " to have played since the script began, found " +
           (list.empty() ? "no sound played" : "only " + list);
}

// ---- The table ----

const ScriptCommandEntry kCommands[] = {
    {"wait", "SECONDS",
     "run frames for SECONDS of the game's frame time (SECONDS / `--fixed-dt` frames, however "
     "long they take on the clock; a time scale of 0 does not stop it)",
     [](const Args& a) {
         return IsAmount(a[0]) ? std::string()
                               : "expected a non-negative number for wait, found '" + a[0] + "'";
     },
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         RunFor(d, Float(a[0]));
         return std::nullopt;
     }},
    {"frames", "N", "run N frames",
     [](const Args& a) {
         return IsCount(a[0])
                    ? std::string()
                    : "expected a whole number of 0 or more for frames, found '" + a[0] + "'";
     },
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         // When Step reports that the run is over, the remaining frames are dropped and the
         // command still counts as done. A count of 0 runs nothing.
         for (int i = Int(a[0]); i > 0; --i)
             if (!d.Step()) break;
         return std::nullopt;
     }},
    {"wait-for", "PATH [TIMEOUT]",
     "run frames until the object exists and is active; fails after TIMEOUT s of frame time "
     "(default 10)",
     [](const Args& a) {
         return a.size() < 2 || IsAmount(a[1])
                    ? std::string()
                    : "expected a timeout in seconds, found '" + a[1] + "'";
     },
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         const float timeout = a.size() > 1 ? Float(a[1]) : 10;
         const double until = d.GameWorld().RealTime() + timeout;
         // The object is looked at before the clock. A timeout of 0 therefore still gets one look
         // without running a frame, and an object that becomes active in the very last frame
         // allowed is accepted.
         for (;;) {
             // The path is resolved again on each pass, because a frame can create, remove or
             // replace the object. A pointer kept from an earlier pass could be stale.
             GameObject* object = d.Resolve(a[0]);
             if (object && object->ActiveInHierarchy()) return std::nullopt;
             // The tolerance is on the same side as in RunFor, so a timeout of 0.3 s in frames of
             // 0.1 s gives up after three frames and not four.
             if (d.GameWorld().RealTime() + kTimeTolerance >= until)
                 return "expected " + a[0] + " to be active within " +
                        platform::Format::General(timeout) + " s, found it " +
                        (object ? "inactive" : "missing");
             // The end of the run stops the waiting without a failure from this command.
             if (!d.Step()) return std::nullopt;
         }
     }},
    {"click", "PATH", "click the button (fails if missing, inactive or not interactable)", nullptr,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         GameObject* object = nullptr;
         if (ScriptFailure f = d.Require(a[0], object)) return f;
         auto* button = object->GetComponent<platform::Button>();
         if (!button) return "expected a button at " + a[0] + ", found none";
         if (!object->ActiveInHierarchy())
             return "expected button " + a[0] + " to be clickable, found it inactive";
         // Two separate switches: the button's own interactable flag and whether the component is
         // enabled. Either one being off refuses the click.
         if (!button->interactable || !button->Enabled())
             return "expected button " + a[0] + " to be clickable, found it not interactable";
         // Calls the button directly and sends no pointer to the screen, so a widget lying over
         // the button does not stop this click. The drag command does take such cover into
         // account.
         button->Click();
         return std::nullopt;
     }},
    {"slider", "PATH VALUE", "set the slider's value (clamped to its range)",
     [](const Args& a) {
         return IsNumber(a[1]) ? std::string() : "expected a slider value, found '" + a[1] + "'";
     },
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         GameObject* object = nullptr;
         if (ScriptFailure f = d.Require(a[0], object)) return f;
         auto* slider = object->GetComponent<platform::Slider>();
         if (!slider) return "expected a slider at " + a[0] + ", found none";
         slider->SetValue(Float(a[1]));
         return std::nullopt;
     }},
    {"drag", "PATH DX DY",
     "a finger's drag on the widget: pressed at the centre of its rect, moved by DX, DY canvas "
     "units (y up), released; the nearest drag handler at or above what the press lands on "
     "moves (a move under 12 units is a tap). Fails, pressing nothing, when something else "
     "covers the widget's centre or a scroll view has it out of sight",
     [](const Args& a) {
         return IsNumber(a[1]) && IsNumber(a[2])
                    ? std::string()
                    : "expected drag distances, found '" + a[1] + "' '" + a[2] + "'";
     },
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         GameObject* object = nullptr;
         if (ScriptFailure f = d.Require(a[0], object)) return f;
         // Drag reports its outcome as flags instead of an error. They are tested from the most
         // basic on: whether the widget has a place on a canvas, whether its centre is in view,
         // and whether the press landed on it. Changing that order would change which reason a
         // script is told.
         const platform::PointerRouter::Gesture gesture =
             d.Pointer().Drag(d.GameWorld(), *object, platform::Vector2(Float(a[1]), Float(a[2])));
         if (!gesture.placed)
             return "expected an active widget on a canvas at " + a[0] + " to drag, found " +
                    (object->ActiveInHierarchy() ? "no widget rect" : "it inactive");
         if (gesture.clipped)
             return "expected the drag to press " + a[0] +
                    ", found its centre outside the view around it (scroll it into view first)";
         // An empty landedOn means the press met no widget at all, which is told apart from being
         // covered by a named one.
         if (!gesture.reached)
             return "expected the drag to press " + a[0] + ", found it covered by " +
                    (gesture.landedOn.empty() ? std::string("nothing (no widget there)")
                                              : gesture.landedOn);
         return std::nullopt;
     }},
    {"touch-down", "ID X Y",
     "finger ID touches the screen at X, Y (fractions of the screen from its top-left corner, "
     "as a touch screen reports them), through the same path as the window's finger events: "
     "each finger works the widgets on its own (the move stick, the look area, the buttons)",
     CheckTouch,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         platform::Touches::Down(d.GameWorld(), Int(a[0]), TouchPoint(a));
         return std::nullopt;
     }},
    {"touch-move", "ID X Y", "finger ID, which is down, moves to X, Y", CheckTouch,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         // A move for a finger that is not down is made a failure, so that a wrong finger number
         // in a script shows up here and not as a later check that fails for no clear reason. The
         // same test guards touch-up.
         if (!platform::Touches::IsDown(d.GameWorld(), Int(a[0])))
             return "expected finger " + a[0] + " to be down, found it up";
         platform::Touches::Move(d.GameWorld(), Int(a[0]), TouchPoint(a));
         return std::nullopt;
     }},
    {"touch-up", "ID", "finger ID lifts where it is", CheckTouch,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         if (!platform::Touches::IsDown(d.GameWorld(), Int(a[0])))
             return "expected finger " + a[0] + " to be down, found it up";
         platform::Touches::Up(d.GameWorld(), Int(a[0]));
         return std::nullopt;
     }},
    {"select", "PATH", "make the object the selected element", nullptr,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         GameObject* object = nullptr;
         if (ScriptFailure f = d.Require(a[0], object)) return f;
         platform::SelectedElement::Set(object);
         return std::nullopt;
     }},
    {"axis", "NAME VALUE", "set a named input axis until it is set again",
     [](const Args& a) {
         return IsNumber(a[1]) ? std::string() : "expected an axis value, found '" + a[1] + "'";
     },
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         // Input is reached through static calls, so the driver is not needed. The axis name is
         // not checked, and this command reports nothing about a misspelt one.
         platform::Input::SetAxis(a[0], Float(a[1]));
         return std::nullopt;
     }},
    {"press", "NAME", "a named button, down for one frame (the next)", nullptr,
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         // The button is down only in the frame that follows, so a script has to run at least one
         // frame before it can expect any effect. Hold needs that frame too.
         platform::Input::Press(a[0]);
         return std::nullopt;
     }},
    {"hold", "NAME", "a named button, held from the next frame until `release`", nullptr,
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         platform::Input::Hold(a[0]);
         return std::nullopt;
     }},
    {"release", "NAME", "lets go of a held button", nullptr,
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         platform::Input::Release(a[0]);
         return std::nullopt;
     }},
    {"expect-text", "PATH \"TEXT\"", "the object's text widget reads exactly TEXT", nullptr,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         GameObject* object = nullptr;
         if (ScriptFailure f = d.Require(a[0], object)) return f;
         auto* text = object->GetComponent<platform::Text>();
         if (!text) return "expected a text widget at " + a[0] + ", found none";
         // Compares the whole text, including case and blanks; both texts are quoted in the
         // failure so that such differences can be seen.
         if (text->GetText() == a[1]) return std::nullopt;
         return "expected text " + QuoteScriptToken(a[1]) + " at " + a[0] + ", found " +
                QuoteScriptToken(text->GetText());
     }},
    {"expect-active", "PATH", "the object is active in the hierarchy", nullptr,
     [](ScriptDriver& d, const Args& a) { return ExpectActive(d, a[0], true); }},
    {"expect-inactive", "PATH", "the object exists and is inactive in the hierarchy", nullptr,
     [](ScriptDriver& d, const Args& a) { return ExpectActive(d, a[0], false); }},
    {"expect-scene", "NAME-OR-INDEX", "the loaded scene, by name or build index", nullptr,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         const platform::World& world = d.GameWorld();
         int index = 0;
         // An argument that reads as a whole number is taken as a build index and is not tried as
         // a name. "2" asks for the scene at index 2, even if some scene were named "2".
         const bool ok = ParseScriptInt(a[0], index) ? world.ActiveSceneIndex() == index
                                                     : world.ActiveSceneName() == a[0];
         if (ok) return std::nullopt;
         return "expected scene " + a[0] + ", found " + world.ActiveSceneName() + " (build index " +
                std::to_string(world.ActiveSceneIndex()) + ")";
     }},
    {"expect-pref", "KEY VALUE", "the stored value of KEY", nullptr,
     [](ScriptDriver&, const Args& a) { return ExpectPref(a); }},
    {"expect-log", "\"TEXT\"", "a log line containing TEXT was written since the script began",
     nullptr, [](ScriptDriver& d, const Args& a) { return ExpectLog(d, a[0]); }},
    {"set-pref", "KEY int|float|text VALUE", "stores VALUE under KEY as that kind", CheckSetPref,
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         // The last branch takes whatever is neither int nor float. That can only be text, since
         // CheckSetPref refuses other words when it has been run first.
         if (a[1] == "int")
             platform::Prefs::SetInt(a[0], Int(a[2]));
         else if (a[1] == "float")
             platform::Prefs::SetFloat(a[0], Float(a[2]));
         else
             platform::Prefs::SetString(a[0], a[2]);
         return std::nullopt;
     }},
    {"delete-pref", "KEY", "removes KEY from the preference store", nullptr,
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         // Nothing here looks for the key first, so the command does not report one that was not
         // stored.
         platform::Prefs::DeleteKey(a[0]);
         return std::nullopt;
     }},
    {"print", "PATH",
     "one line: path, `active` or `inactive`, and the quoted text of its text widget", nullptr,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         GameObject* object = nullptr;
         if (ScriptFailure f = d.Require(a[0], object)) return f;
         d.Out() << a[0] << " " << ScriptDriver::Describe(*object) << "\n";
         return std::nullopt;
     }},
    {"tree", "",
     "the loaded scenes' objects, indented by depth, each with what `print` shows: the names to "
     "join into paths",
     nullptr,
     [](ScriptDriver& d, const Args&) -> ScriptFailure {
         d.PrintTree();
         return std::nullopt;
     }},
    {"kill-enemies", "N|all [headshot]",
     "kills up to N live hostile NPCs (or all), one fatal hit each through their damage "
     "component as the player's shots would; prints how many",
     CheckKills, [](ScriptDriver& d, const Args& a) { return Kill(d, a, false); }},
    {"kill-allies", "N|all [headshot]", "the same for the player's allies", CheckKills,
     [](ScriptDriver& d, const Args& a) { return Kill(d, a, true); }},
    {"damage-player", "AMOUNT", "the player takes that much damage",
     [](const Args& a) {
         return IsAmount(a[0]) ? std::string() : "expected a damage amount, found '" + a[0] + "'";
     },
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         // The player is looked up each time the command runs, because a scene load can replace it
         // between two commands. Without one the command fails and does not pass over the damage
         // in silence.
         auto* player = d.GameWorld().FindComponent<platform::PlayerController>();
         if (!player) return "expected an active player, found none";
         player->ApplyDamage(Float(a[0]));
         return std::nullopt;
     }},
    {"place-player", "X Y Z YAW",
     "puts the mission's player there at once, facing YAW degrees (0 is +z, 90 is +x), through "
     "the player mover (the camera snaps there)",
     [](const Args& a) { return CheckPlayer("place-player", a); },
     [](ScriptDriver& d, const Args& a) { return RunPlayer(d, "place-player", a); }},
    {"place-player-at-enemy", "DISTANCE",
     "puts the player DISTANCE metres from the nearest live enemy, on the side where it stood, "
     "facing it (through the player mover); prints the enemy's name and the new place",
     [](const Args& a) { return CheckPlayer("place-player-at-enemy", a); },
     [](ScriptDriver& d, const Args& a) { return RunPlayer(d, "place-player-at-enemy", a); }},
    {"look", "YAW PITCH",
     "sets the player's view: signed degrees, positive pitch looks up (a pitch past the view's "
     "limits, -85 to 85, fails)",
     [](const Args& a) { return CheckPlayer("look", a); },
     [](ScriptDriver& d, const Args& a) { return RunPlayer(d, "look", a); }},
    {"look-at-enemy", "body|head",
     "turns the view at the nearest live enemy's body middle or head; prints its name and "
     "distance",
     [](const Args& a) { return CheckPlayer("look-at-enemy", a); },
     [](ScriptDriver& d, const Args& a) { return RunPlayer(d, "look-at-enemy", a); }},
    {"player-state", "crouch|prone|sprint|lean VALUE",
     "crouch or prone on (1) or off (0); sprint holds (1) or releases (0) `Sprint`; lean sets the "
     "`Lean` axis (-1 left .. 1 right)",
     [](const Args& a) { return CheckPlayer("player-state", a); },
     [](ScriptDriver& d, const Args& a) { return RunPlayer(d, "player-state", a); }},
    {"expect-player", "FIELD VALUE [Y] [Z] [TOLERANCE]",
     "FIELD `hp`: the player's hit points; `position X Y Z [TOLERANCE]`: within TOLERANCE metres "
     "(default 0.1); `camera first|third`; `weapon NAME` (`Rifle`, `Pistol`); `grenades N`; "
     "`ammo N` (rounds in the clip)",
     [](const Args& a) { return CheckPlayer("expect-player", a); },
     [](ScriptDriver& d, const Args& a) { return RunPlayer(d, "expect-player", a); }},
    {"place-npc", "PATH X Y Z YAW",
     "puts the live soldier at PATH on the navigation mesh there at once, facing YAW degrees",
     [](const Args& a) { return CheckNPC("place-npc", a); },
     [](ScriptDriver& d, const Args& a) { return RunNPC(d, "place-npc", a); }},
    {"expect-npc", "PATH FIELD VALUE [Y] [Z] [TOLERANCE]",
     "the soldier's state: `target none|player|lean|npc`; `targetVisible`, `heardPlayer`, "
     "`heardTarget`, `playerIsBehind`, `followPlayer`, `orderedMove`, `alive` true or false; "
     "`factionNum`, `attackRangeAmt`, `AnimState` a number; `position X Y Z [TOLERANCE]` "
     "(default 0.5 m)",
     [](const Args& a) { return CheckNPC("expect-npc", a); },
     [](ScriptDriver& d, const Args& a) { return RunNPC(d, "expect-npc", a); }},
    {"npc-state", "[PATH]",
     "prints a line of the soldier's state (side, alive, target, AnimState, position); without "
     "PATH, one for every active soldier",
     nullptr, [](ScriptDriver& d, const Args& a) { return RunNPC(d, "npc-state", a); }},
    {"load-scene", "NAME-OR-INDEX",
     "loads that scene of the build's list at the end of the frame (\"Range\" is the soldiers' "
     "proving ground)",
     [](const Args& a) { return CheckNPC("load-scene", a); },
     [](ScriptDriver& d, const Args& a) { return RunNPC(d, "load-scene", a); }},
    {"screenshot", "FILE",
     "draws the current frame and writes it to FILE as a PNG of the window's size (fails in a "
     "headless run)",
     nullptr,
     [](ScriptDriver& d, const Args& a) -> ScriptFailure {
         // Screenshot() hands back something callable that is empty when there is no window to
         // draw. It has to be tested before it is called with the file name further down.
         if (!d.Screenshot())
             return "expected a window to take a screenshot " + a[0] +
                    " from, found a headless run (run without --headless, with a display)";
         std::string error;
         // A false result means the picture was not written, and the text left in error becomes
         // the failure as it stands.
         if (!d.Screenshot()(a[0], error)) return error;
         d.Out() << "screenshot: " << a[0] << "\n";
         return std::nullopt;
     }},
    {"expect-sound", "CLIP [heard|silent]",
     "the clip has played (as a sound or a one-shot) since the script began; CLIP is its "
     "resource path (`Sounds/rifle_shot_2`) or the path's last part (`rifle_shot_2`), and "
     "without the number any of its variations (`rifle_shot`); `heard` or `silent`: its latest "
     "play was heard, or was silent (its group switched off by the music or sound setting)",
     [](const Args& a) {
         // The size is tested first because the second token is optional: reading a[1] from a list
         // of one would go past its end.
         return a.size() < 2 || a[1] == "heard" || a[1] == "silent"
                    ? std::string()
                    : "expected heard or silent, found '" + a[1] + "'";
     },
     [](ScriptDriver& d, const Args& a) { return ExpectSound(d, a); }},
    {"focus", "lost|gained",
     "the window loses the player's attention (loses focus or is minimised) or gets it back, as "
     "the window reports it: a mission pauses itself on `lost`",
     [](const Args& a) {
         return a[0] == "lost" || a[0] == "gained"
                    ? std::string()
                    : "expected lost or gained, found '" + a[0] + "'";
     },
     [](ScriptDriver&, const Args& a) -> ScriptFailure {
         // The event is raised directly, with true for gained and false for lost, so the command
         // also works in a headless run.
         platform::Application::OnFocusChanged.Raise(a[0] == "gained");
         return std::nullopt;
     }},
    {"quit", "", "the application quits (quit callbacks run) and the script ends", nullptr,
     [](ScriptDriver& d, const Args&) -> ScriptFailure {
         // Two things have to stop: RequestQuit tells the world, and End tells the driver that the
         // script is over.
         d.GameWorld().RequestQuit();
         d.End();
         return std::nullopt;
     }},
};

// The blank-separated arguments of a command's argument text.
std::vector<std::string_view> ArgumentWords(std::string_view arguments) {
    // The words are views into the given text and copy nothing, so they stay valid only as long as
    // that text does. The table passes string literals, which last for the whole run.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < arguments.size()) {
        if (arguments[i] == ' ') {
            ++i;
            continue;
        }
        // At this point i stands on a character that is not a blank, so end is beyond it. No empty
        // word is stored, and setting i to end always moves the loop forward. Several blanks in a
        // row act as one.
        std::size_t end = arguments.find(' ', i);
        if (end == std::string_view::npos) end = arguments.size();
        words.push_back(arguments.substr(i, end - i));
        i = end;
    }
    return words;
}

// A table cell: a bar inside it would end the cell.
std::string Cell(std::string_view text) {
    // "N|all" becomes "N\|all". The escape is needed inside backticks too, because a Markdown
    // table is split into cells before the code marks are read.
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// Counts the words that do not begin with a bracket: "PATH [TIMEOUT]" needs one argument, and
// "N|all [headshot]" also needs one, since a choice written with bars is a single word. A pattern
// must have no blank inside a bracket or a choice, as "[A B]" would add "B]" as a required
// argument.
int ScriptCommandEntry::MinArguments() const {
    const auto words = ArgumentWords(arguments);
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [](std::string_view w) { return !w.starts_with('['); }));
}

// Each word stands for at most one argument, so "PATH FIELD VALUE [Y] [Z] [TOLERANCE]" allows up
// to six. An empty pattern gives 0 here and in MinArguments, which is how tree and quit come to
// take no arguments.
int ScriptCommandEntry::MaxArguments() const {
    return static_cast<int>(ArgumentWords(arguments).size());
}

// The span looks straight at the static table, so it and its entries stay valid for the whole run,
// in the order they are written above.
std::span<const ScriptCommandEntry> ScriptCommandTable() {
    return kCommands;
}

// Goes through the table in order and compares the whole word, case included. If two entries had
// the same name, the later one would never be found. The pointer leads into the static table and
// must not be deleted; null means the word is no command.
const ScriptCommandEntry* FindScriptCommand(std::string_view name) {
    for (const ScriptCommandEntry& entry : kCommands)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Builds the list from the same entries that the lookup uses, so a command added to the table
// appears here with no further change.
std::string ScriptCommandsMarkdown() {
    std::string out = "| command | what it does |\n|---|---|\n";
    for (const ScriptCommandEntry& entry : kCommands) {
        std::string usage(entry.name);
        // Skipped for a command without arguments, so that its usage does not end in a stray blank
        // inside the backticks.
        if (!entry.arguments.empty()) {
            usage += ' ';
            usage += entry.arguments;
        }
        out += "| `";
        // Usage and description both go through Cell, since both may hold bars, as in
        // "lost|gained" or the field lists of expect-npc. The bars written directly here are the
        // ones that divide the cells.
        out += Cell(usage);
        out += "` | ";
        out += Cell(entry.description);
        out += " |\n";
    }
    return out;
}

}  // namespace app
