/*
 * Turns the two move axes into motion each frame, scaled by the frame's time so that both speeds
 * are per second.
 */
#include "npc/Walker.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace npc {

void Walker::Update() {
    platform::Transform& own = transform();
    const float dt = platform::Time::DeltaTime();
    own.Translate(own.Forward() * (platform::Input::GetAxis("Vertical") * dt * speed));
    own.Rotate({0, platform::Input::GetAxis("Horizontal") * dt * rotationspeed, 0});
}

}  // namespace npc
