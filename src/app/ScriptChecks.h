#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace app {

// What the player's and the soldiers' script commands check alike.

// The first of args[from, to) that is not a number, as an argument error; empty when all are.
std::string ScriptNumbersError(const std::vector<std::string>& args, std::size_t from,
                               std::size_t to);

// The arguments of a position check from args[from] on: X Y Z and an optional TOLERANCE of 0 or
// more (a negative one could never be met). Empty when they are well formed.
std::string ScriptPositionError(const std::vector<std::string>& args, std::size_t from);

// A position check: at is within TOLERANCE metres of (X, Y, Z), read from args[from] on
// (TOLERANCE optional, else defaultTolerance). Nothing when it is; else what was expected of who
// and what was found. A position gone to NaN fails.
std::optional<std::string> ExpectNear(const std::string& who, platform::Vector3 at,
                                      const std::vector<std::string>& args, std::size_t from,
                                      float defaultTolerance);

}  // namespace app
