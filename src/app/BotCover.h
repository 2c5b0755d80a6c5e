#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace platform {
class Transform;
}

namespace app {

// Finds cover for the autoplay pilot: a place on the navigation mesh a short walk away where a
// crouching player is hidden from an enemy's eyes by the scenery (not by bodies), as a player
// looks round for a wall or a crate to get behind. Plain state: scratch buffers only.
class BotCover {
public:
    using Vector3 = platform::Vector3;

    // Heights above the feet that must be hidden: a crouching body's chest and eyes.
    static constexpr float kHiddenLow = 0.9f;
    static constexpr float kHiddenHigh = 1.05f;

    // The best cover from an enemy looking from threatEye for a player standing at from (its
    // feet, the player's own transform skipped by the rays): the nearest well hidden place within
    // maxWalk metres of walking, preferring places nearer to toward by its weight (0 for
    // the nearest). Nothing when there is none.
    std::optional<Vector3> Find(Vector3 from, Vector3 threatEye, Vector3 toward, float towardWeight,
                                float maxWalk, const platform::Transform& self);
    // How far to either side of a spot, across the line of fire, cover must still hide.
    static constexpr float kSideMargin = 0.45f;

    // Whether a crouching body at spot is hidden by scenery from eye.
    bool Hidden(Vector3 spot, Vector3 eye, const platform::Transform& self);
    // Hidden there and kSideMargin to either side: a place a body can stop in and stay hidden.
    bool WellHidden(Vector3 spot, Vector3 eye, const platform::Transform& self);
    // Whether the line from eye to point first meets scenery (not a character, not self).
    bool Blocked(Vector3 eye, Vector3 point, const platform::Transform& self);

private:
    struct Candidate {
        Vector3 spot;
        float score;
    };
    std::vector<Candidate> candidates_;
    std::vector<Vector3> path_;
    std::vector<platform::RaycastHit> hits_;
};

}  // namespace app
