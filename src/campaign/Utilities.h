#pragma once

#include <string_view>

namespace campaign {

// Small helpers shared by the game's screens.
class Utilities {
public:
    // Stores the int 1 for true and 0 for false under key.
    static void SetBool(std::string_view key, bool state);
    // True only when the int under key is 1; an absent key gives defaultValue, any other
    // stored int gives false.
    static bool GetBool(std::string_view key, bool defaultValue);
};

}  // namespace campaign
