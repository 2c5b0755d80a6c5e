/*
 * Sets the start value of the reward type the ad code shares.
 */
#include "ads/MyGlobalValues.h"

namespace ads {

std::string MyGlobalValues::rewardType = "doublecoins";

}  // namespace ads
