#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"

namespace platform {

class World;

// Where a world's figures are seen from, for the animators' level of detail (Animator's
// farDistance): a finder that game code installs (the main camera's place, which this library
// cannot know) is asked at most once a frame. Without a finder, or when it finds nothing, every
// figure counts as near. A service of the world: world.Service<AnimatorViewpoint>().
class AnimatorViewpoint {
public:
    // Puts the viewpoint's world position in position and returns true, or returns false.
    using Finder = bool (*)(const World& world, Vector3& position);

    void SetFinder(Finder finder);
    // This frame's viewpoint (false: none).
    bool Find(const World& world, Vector3& position);
    // Spreads the frames on which far figures are posed: each animator takes the next.
    std::uint32_t NextPhase() { return nextPhase_++; }

private:
    Finder finder_ = nullptr;
    std::uint64_t frame_ = 0;
    bool asked_ = false;
    bool found_ = false;
    Vector3 position_;
    std::uint32_t nextPhase_ = 0;
};

}  // namespace platform
