#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/Script.h"

namespace platform {
class World;
}

namespace app {

// The script commands that act on the mission's player: place it, turn its view, set its
// stance, and check its state. Each returns what went wrong, or nothing.
bool IsPlayerCommand(const std::string& name);
// What is wrong with the arguments' form ("" when none), checked when the script is read.
std::string PlayerCommandArgumentError(const ScriptCommand& command);
std::optional<std::string> RunPlayerCommand(platform::World& world, const ScriptCommand& command,
                                            std::ostream& out);

}  // namespace app
