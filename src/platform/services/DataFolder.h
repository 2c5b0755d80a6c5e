#pragma once

#include <string>

#include "platform/services/AppIdentity.h"

namespace platform {

// The folder where this application's data lives on this device (created if missing), named
// after its organisation and name; empty when the device offers none (no home folder, one that
// cannot be written), and then `reason`, if given, says why. A relative XDG_DATA_HOME is ignored,
// as the XDG rules ask, so the folder never depends on where the program was started.
std::string DefaultDataFolder(const AppIdentity& identity, std::string* reason = nullptr);

}  // namespace platform
