/*
 * Plays the script's commands in order by looking each name up in the command table and passing
 * this driver to the entry found. Commands advance the game through Step, which shares ended_ with
 * Run: once a step or End sets it, no further command starts. Paths are looked up in the world on
 * each call, so no object pointer is kept here.
 */
#include "app/ScriptDriver.h"

#include "app/ObjectPath.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace app {

using platform::GameObject;

ScriptDriver::ScriptDriver(platform::World& world, std::vector<ScriptCommand> commands,
                           double fixedDt, std::ostream& out, std::ostream& err)
    : world_(world), commands_(std::move(commands)), fixedDt_(fixedDt), out_(out), err_(err) {}

int ScriptDriver::Run(std::optional<std::uint64_t> frameLimit) {
    frameLimit_ = frameLimit;
    // Both baselines are taken before the first command, so later counts can be compared with
    // them; without a recorder the sound counts stay empty.
    logStart_ = platform::Log::LinesWritten();
    if (const platform::SoundRecorder* sounds = platform::SoundRecorder::Current())
        soundsAtStart_ = sounds->Counts();
    for (const ScriptCommand& command : commands_) {
        if (ended_) break;
        const ScriptCommandEntry* entry = FindScriptCommand(command.name);
        ScriptFailure failure = entry ? entry->run(*this, command.args)
                                      : "command '" + command.name + "' is not available";
        // Flushed before the failure is reported, so a failing command's output comes out ahead of
        // its error.
        out_.flush();
        if (failure) {
            err_ << "script:" << command.line << ": " << *failure << "\n";
            return 1;
        }
    }
    return 0;
}

bool ScriptDriver::Step() {
    if (ended_) return false;
    world_.Step(fixedDt_);
    ++framesRun_;
    // Checked after stepping: with a limit of 3, the third call still runs its frame but returns
    // false.
    if (world_.QuitRequested() || (frameLimit_ && framesRun_ >= *frameLimit_)) ended_ = true;
    return !ended_;
}

GameObject* ScriptDriver::Resolve(const std::string& path) const {
    return FindByPath(world_, path);
}

ScriptFailure ScriptDriver::Require(const std::string& path, GameObject*& found) const {
    found = Resolve(path);
    if (!found) return "expected an object at " + path + ", found none";
    return std::nullopt;
}

std::string ScriptDriver::Describe(GameObject& object) {
    std::string line = object.ActiveInHierarchy() ? "active" : "inactive";
    if (auto* text = object.GetComponent<platform::Text>()) {
        line += ' ';
        line += QuoteScriptToken(text->GetText());
    }
    return line;
}

void ScriptDriver::PrintTree() {
    // Only roots are tested for being templates; children are printed unconditionally, inactive
    // ones included.
    for (GameObject* root : world_.RootObjects())
        if (!root->IsTemplate()) PrintTree(*root, 0);
}

void ScriptDriver::PrintTree(GameObject& object, int depth) {
    out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name() << " "
         << Describe(object) << "\n";
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        PrintTree(object.transform().Child(i).gameObject(), depth + 1);
}

}  // namespace app
