#pragma once

#include <string>

namespace platform {

// Hands an address (web, store or mail) to the operating system's opener through SDL's URL
// opener: on a Linux desktop that starts xdg-open with the address as its one argument, no
// shell in between, so nothing in the address is ever run as a command. Returns false and sets
// error when the system refused it or has no opener. The windowed build installs this as the
// outward links' hand-off.
bool OpenWithSystem(const std::string& url, std::string& error);

}  // namespace platform
