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
};

}  // namespace ads
