#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ScriptDriver;

// A failing line's message ("expected ..., found ..."), or nothing when the line held.
using ScriptFailure = std::optional<std::string>;

// One script command: everything the parser, the driver and README's command table know of
// it. Adding a command is adding one entry to the table in ScriptCommands.cpp.
struct ScriptCommandEntry {
    std::string_view name;
    // The arguments as README writes them, blank-separated; an argument in brackets may be left
    // out ("PATH [TIMEOUT]"). The parser takes the argument counts from here.
    std::string_view arguments;
    std::string_view description;  // README's "what it does"
    // What is wrong with the arguments' form, or "" when they are what the command takes;
    // nullptr when any text will do. Whether a path or key exists is the run's business.
    std::string (*check)(const std::vector<std::string>& args);
    ScriptFailure (*run)(ScriptDriver& driver, const std::vector<std::string>& args);

    int MinArguments() const;
    int MaxArguments() const;
};

// Every command, in README order.
std::span<const ScriptCommandEntry> ScriptCommandTable();
// The command of that name, or nullptr.
const ScriptCommandEntry* FindScriptCommand(std::string_view name);
// README's command table (header included), one row per command, as Markdown.
std::string ScriptCommandsMarkdown();

}  // namespace app
