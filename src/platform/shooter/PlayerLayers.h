#pragma once

#include <cstdint>

namespace platform {

// The physics layers the player's own pieces use. The player's body and lean collider sit on
// kPlayerLayer, which enemy sight rays test (their mask takes layers 0, 10, 11, 13 and 20) and
// the player's own shots and camera skip.
namespace PlayerLayers {
constexpr int kIgnoreRaycast = 2;
constexpr int kPlayer = 11;
// What the player's shots and the third-person camera test: every layer but these two.
constexpr std::uint32_t kWorldMask = ~((1u << kIgnoreRaycast) | (1u << kPlayer));
}  // namespace PlayerLayers

}  // namespace platform
