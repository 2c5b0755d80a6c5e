#include "app/ScriptDriver.h"

#include "app/ObjectPath.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/SelectedElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {
namespace {
using platform::GameObject;

const char* KindName(platform::PrefKind kind) {
    switch (kind) {
        case platform::PrefKind::Int:
            return "int";
        case platform::PrefKind::Float:
            return "float";
        case platform::PrefKind::Text:
            return "text";
    }
    return "?";
}
}  // namespace

ScriptDriver::ScriptDriver(platform::World& world, std::vector<ScriptCommand> commands,
                           double fixedDt, std::ostream& out, std::ostream& err)
    : world_(world), commands_(std::move(commands)), fixedDt_(fixedDt), out_(out), err_(err) {}

int ScriptDriver::Run(std::optional<std::uint64_t> frameLimit) {
    frameLimit_ = frameLimit;
    logStart_ = platform::Log::LinesWritten();
    for (const ScriptCommand& command : commands_) {
        if (ended_) break;
        if (auto failure = Execute(command)) {
            err_ << "script:" << command.line << ": " << failure->message << "\n";
            return 1;
        }
    }
    return 0;
}

bool ScriptDriver::Step() {
    if (ended_) return false;
    world_.Step(fixedDt_);
    ++framesRun_;
    if (world_.QuitRequested() || (frameLimit_ && framesRun_ >= *frameLimit_)) ended_ = true;
    return !ended_;
}

GameObject* ScriptDriver::Resolve(const std::string& path) const {
    return FindByPath(world_, path);
}

std::optional<ScriptDriver::Failure> ScriptDriver::Require(const std::string& path,
                                                           GameObject*& found) const {
    found = Resolve(path);
    if (!found) return Failure{"expected an object at " + path + ", found none"};
    return std::nullopt;
}

std::string ScriptDriver::Describe(GameObject& object) const {
    std::string line = object.ActiveInHierarchy() ? "active" : "inactive";
    if (auto* text = object.GetComponent<platform::Text>()) {
        line += ' ';
        line += QuoteScriptToken(text->GetText());
    }
    return line;
}

void ScriptDriver::PrintTree(GameObject& object, int depth) {
    out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name() << " "
         << Describe(object) << "\n";
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        PrintTree(object.transform().Child(i).gameObject(), depth + 1);
}

std::optional<ScriptDriver::Failure> ScriptDriver::Execute(const ScriptCommand& c) {
    const std::string& name = c.name;
    const auto& args = c.args;
    // The arguments' form was checked when the script was read (ParseScript).

    if (name == "wait") {
        float amount = 0;
        ParseScriptFloat(args[0], amount);
        double until = world_.RealTime() + amount;
        while (world_.RealTime() + 1e-9 < until)
            if (!Step()) break;
        return std::nullopt;
    }
    if (name == "frames") {
        int count = 0;
        ParseScriptInt(args[0], count);
        for (int i = 0; i < count; ++i)
            if (!Step()) break;
        return std::nullopt;
    }
    if (name == "wait-for") {
        float timeout = 10;
        if (args.size() > 1) ParseScriptFloat(args[1], timeout);
        double until = world_.RealTime() + timeout;
        for (;;) {
            GameObject* object = Resolve(args[0]);
            if (object && object->ActiveInHierarchy()) return std::nullopt;
            if (world_.RealTime() + 1e-9 >= until)
                return Failure{"expected " + args[0] + " to be active within " +
                               platform::Format::General(timeout) + " s, found it " +
                               (object ? "inactive" : "missing")};
            if (!Step()) return std::nullopt;
        }
    }
    if (name == "click") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        auto* button = object->GetComponent<platform::Button>();
        if (!button) return Failure{"expected a button at " + args[0] + ", found none"};
        if (!object->ActiveInHierarchy())
            return Failure{"expected button " + args[0] + " to be clickable, found it inactive"};
        if (!button->interactable || !button->Enabled())
            return Failure{"expected button " + args[0] +
                           " to be clickable, found it not interactable"};
        button->Click();
        return std::nullopt;
    }
    if (name == "slider") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        auto* slider = object->GetComponent<platform::Slider>();
        if (!slider) return Failure{"expected a slider at " + args[0] + ", found none"};
        float value = 0;
        ParseScriptFloat(args[1], value);
        slider->SetValue(value);
        return std::nullopt;
    }
    if (name == "drag") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        float dx = 0, dy = 0;
        ParseScriptFloat(args[1], dx);
        ParseScriptFloat(args[2], dy);
        const platform::PointerRouter::Gesture gesture =
            pointer_.Drag(world_, *object, platform::Vector2(dx, dy));
        if (!gesture.placed)
            return Failure{"expected an active widget on a canvas at " + args[0] +
                           " to drag, found " +
                           (object->ActiveInHierarchy() ? "no widget rect" : "it inactive")};
        if (!gesture.reached)
            return Failure{"expected the drag to press " + args[0] + ", found it covered by " +
                           (gesture.landedOn.empty() ? std::string("nothing (no widget there)")
                                                     : gesture.landedOn)};
        return std::nullopt;
    }
    if (name == "select") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        platform::SelectedElement::Set(object);
        return std::nullopt;
    }
    if (name == "axis") {
        float value = 0;
        ParseScriptFloat(args[1], value);
        platform::Input::SetAxis(args[0], value);
        return std::nullopt;
    }
    if (name == "press") {
        platform::Input::Press(args[0]);
        return std::nullopt;
    }
    if (name == "hold") {
        platform::Input::Hold(args[0]);
        return std::nullopt;
    }
    if (name == "release") {
        platform::Input::Release(args[0]);
        return std::nullopt;
    }
    if (name == "expect-text") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        auto* text = object->GetComponent<platform::Text>();
        if (!text) return Failure{"expected a text widget at " + args[0] + ", found none"};
        if (text->GetText() != args[1])
            return Failure{"expected text " + QuoteScriptToken(args[1]) + " at " + args[0] +
                           ", found " + QuoteScriptToken(text->GetText())};
        return std::nullopt;
    }
    if (name == "expect-active" || name == "expect-inactive") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        bool wantActive = name == "expect-active";
        if (object->ActiveInHierarchy() != wantActive)
            return Failure{"expected " + args[0] + " to be " +
                           (wantActive ? "active" : "inactive") + ", found it " +
                           (wantActive ? "inactive" : "active")};
        return std::nullopt;
    }
    if (name == "expect-scene") {
        const std::string& want = args[0];
        int index = 0;
        bool byIndex = ParseScriptInt(want, index);
        bool ok = byIndex ? world_.ActiveSceneIndex() == index : world_.ActiveSceneName() == want;
        if (!ok)
            return Failure{"expected scene " + want + ", found " + world_.ActiveSceneName() +
                           " (build index " + std::to_string(world_.ActiveSceneIndex()) + ")"};
        return std::nullopt;
    }
    if (name == "expect-pref") {
        const std::string& key = args[0];
        const std::string& want = args[1];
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
                    ok = ParseScriptFloat(want, v) && v == e.floatValue;
                    found = platform::Format::General(e.floatValue);
                    break;
                }
                case platform::PrefKind::Text:
                    ok = e.textValue == want;
                    found = QuoteScriptToken(e.textValue);
                    break;
            }
            if (!ok)
                return Failure{"expected preference " + key + " to be " + want + ", found " +
                               KindName(e.kind) + " " + found};
            return std::nullopt;
        }
        return Failure{"expected preference " + key + " to be " + want + ", found no such key"};
    }
    if (name == "expect-log") {
        // History keeps the newest lines only: look at those written since the script began.
        const auto& history = platform::Log::History();
        const std::uint64_t written = platform::Log::LinesWritten();
        const std::uint64_t since = written - logStart_;
        const std::size_t kept = history.size();
        const std::size_t first = since < kept ? kept - static_cast<std::size_t>(since) : 0;
        for (std::size_t i = first; i < kept; ++i)
            if (history[i].find(args[0]) != std::string::npos) return std::nullopt;
        return Failure{"expected a log line containing " + QuoteScriptToken(args[0]) +
                       ", found none among " + std::to_string(since) +
                       " line(s) since the script began"};
    }
    if (name == "set-pref") {
        const std::string& key = args[0];
        const std::string& kind = args[1];
        const std::string& value = args[2];
        if (kind == "int") {
            int v = 0;
            ParseScriptInt(value, v);
            platform::Prefs::SetInt(key, v);
        } else if (kind == "float") {
            float v = 0;
            ParseScriptFloat(value, v);
            platform::Prefs::SetFloat(key, v);
        } else {
            platform::Prefs::SetString(key, value);
        }
        return std::nullopt;
    }
    if (name == "delete-pref") {
        platform::Prefs::DeleteKey(args[0]);
        return std::nullopt;
    }
    if (name == "print") {
        GameObject* object = nullptr;
        if (auto f = Require(args[0], object)) return f;
        out_ << args[0] << " " << Describe(*object) << "\n";
        return std::nullopt;
    }
    if (name == "tree") {
        for (GameObject* root : world_.RootObjects())
            if (!root->IsTemplate()) PrintTree(*root, 0);
        return std::nullopt;
    }
    if (name == "kill-enemies" || name == "kill-allies") {
        // Kills as the player's shots would: one fatal hit through each NPC's damage component.
        bool allies = name == "kill-allies";
        int count = 0;
        bool all = args[0] == "all";
        if (!all) ParseScriptInt(args[0], count);
        bool headshot = args.size() > 1;  // the word "headshot"
        std::vector<platform::CharacterDamage*> live;
        platform::NPCRegistry::CollectLiveNPCs(live);
        std::vector<platform::Ref<platform::CharacterDamage>> targets;
        for (platform::CharacterDamage* npc : live)
            if (npc->isGoodNPC == allies && (all || static_cast<int>(targets.size()) < count))
                targets.emplace_back(npc);
        int killed = 0;
        for (auto& target : targets) {
            platform::CharacterDamage* npc = target.Get();
            if (!npc || npc->IsDead()) continue;
            platform::HitInfo shot;
            shot.damage = npc->hitPoints;
            shot.isHeadshot = headshot;
            shot.fromPlayer = true;
            npc->ApplyDamage(shot);
            if (npc->IsDead()) ++killed;
        }
        out_ << name << ": killed " << killed << "\n";
        return std::nullopt;
    }
    if (name == "damage-player") {
        float amount = 0;
        ParseScriptFloat(args[0], amount);
        auto* player = world_.FindComponent<platform::PlayerController>();
        if (!player) return Failure{"expected an active player, found none"};
        player->ApplyDamage(amount);
        return std::nullopt;
    }
    if (name == "screenshot") {
        if (!takeScreenshot_)
            return Failure{"expected a window to take a screenshot " + args[0] +
                           " from, found a headless run (run without --headless, with a display)"};
        std::string error;
        if (!takeScreenshot_(args[0], error)) return Failure{error};
        out_ << "screenshot: " << args[0] << "\n";
        return std::nullopt;
    }
    if (name == "quit") {
        world_.RequestQuit();
        ended_ = true;
        return std::nullopt;
    }
    return Failure{"command '" + name + "' is not available"};
}

}  // namespace app
