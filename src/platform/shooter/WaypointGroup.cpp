/*
 * Looks up route entries by index or by waypoint, answering null or -1 when there is none.
 */
#include "platform/shooter/WaypointGroup.h"

#include "platform/core/Transform.h"

namespace platform {

Transform* WaypointGroup::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return wayPoints[static_cast<std::size_t>(index)].Get();
}

int WaypointGroup::IndexOf(const Transform* waypoint) const {
    // Otherwise null would match the first empty entry.
    if (!waypoint) return -1;
    for (int i = 0; i < Count(); ++i)
        if (wayPoints[static_cast<std::size_t>(i)].Get() == waypoint) return i;
    return -1;
}

}  // namespace platform
