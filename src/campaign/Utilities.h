#pragma once

#include <string>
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

    // Formats a time in seconds by a named format: "#00:00" gives whole minutes with at least
    // two digits and the seconds within the minute ("02:05" for 125.7). Minutes are not capped
    // at 59; fractions are cut, never rounded. An unknown format name gives "error".
    static std::string FloatToTime(float toConvert, std::string_view format);
};

}  // namespace campaign
