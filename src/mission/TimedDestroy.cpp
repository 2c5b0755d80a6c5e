/*
 * Runs the delay as a sequence begun in Start, so no per-frame Update has to count it down.
 */
#include "mission/TimedDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mission {

void TimedDestroy::Start() {
    StartSequence("DestroyLater", DestroyLater());
}

platform::Sequence TimedDestroy::DestroyLater() {
    co_await platform::Wait::Seconds(duration);
    gameObject().world().Destroy(&gameObject());
}

}  // namespace mission
