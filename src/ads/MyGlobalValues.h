#pragma once

#include <string>

#include "platform/core/WorldValue.h"

namespace ads {

// Values shared by the ads code and the screens that ask it for rewarded videos.
class MyGlobalValues {
public:
    // What the next completed rewarded video pays for. Each listener of PkgManager::grantReward
    // pays only its own type: "2xnow" doubles a mission's result reward, "givegre" and
    // "givemed" refill kits; the start value "doublecoins" is paid by no one.
    static inline platform::WorldValue<std::string> rewardType{"doublecoins"};
    // The store page that lists the maker's other games (the more-games buttons open it).
    static inline platform::WorldValue<std::string> moregamesLink{
        "https://play.google.com/store/apps/developer?id=Vexmoor+Studio&hl=en"};
    // The privacy-policy page the privacy buttons open; empty when the build has none, and
    // then they do nothing.
    static inline platform::WorldValue<std::string> ppLink{"https://www.vexmoor.com/privacy"};
};

}  // namespace ads
