#pragma once

#include <string_view>

namespace campaign {

// Key names kept from the game's first saves. Only ISFIRSTPLAY is still a stored key (the
// shop's first-run flag); the other three name nothing in the store today.
class Constants {
public:
    static constexpr std::string_view Max_LEVEL_COMPLETED_KEY = "CompletedLevel";
    static constexpr std::string_view CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr std::string_view IS_LOCKED_LEVEL_KEY = "IsLockedLevel";
    static constexpr std::string_view ISFIRSTPLAY = "ISFIRSTPLAY";
};

}  // namespace campaign
