#pragma once

#include <string>

namespace platform {

// The folder where the player's data lives on this device (created if missing); empty when
// the device offers none.
std::string DefaultDataFolder();

}  // namespace platform
