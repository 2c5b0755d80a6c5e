#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/Script.h"

namespace platform {
class World;
}

namespace app {

// The script commands that act on the soldiers: place one, check its state, print the state of
// one or all, and load a scene by name or index (the proving ground). Each returns what went
// wrong, or nothing.
bool IsNPCCommand(const std::string& name);
// What is wrong with the arguments' form ("" when none), checked when the script is read.
std::string NPCCommandArgumentError(const ScriptCommand& command);
std::optional<std::string> RunNPCCommand(platform::World& world, const ScriptCommand& command,
                                         std::ostream& out);

}  // namespace app
