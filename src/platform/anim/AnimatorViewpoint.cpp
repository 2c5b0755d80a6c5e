/*
 * Caches the finder's answer, found or not, for the current frame number.
 */
#include "platform/anim/AnimatorViewpoint.h"

#include "platform/core/World.h"

namespace platform {

void AnimatorViewpoint::SetFinder(Finder finder) {
    finder_ = finder;
    // Makes a new finder take effect at once, even if the old one has already answered this frame.
    asked_ = false;
}

bool AnimatorViewpoint::Find(const World& world, Vector3& position) {
    if (!finder_) return false;
    if (!asked_ || frame_ != world.FrameCount()) {
        asked_ = true;
        frame_ = world.FrameCount();
        found_ = finder_(world, position_);
    }
    position = position_;
    return found_;
}

}  // namespace platform
