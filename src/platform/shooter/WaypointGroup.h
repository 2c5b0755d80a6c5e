#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Transform;

// A patrol route: an ordered list of waypoint placements, walked by NPCs from one to the next.
// An entry may be empty (its waypoint removed or never set). On the route's own object, whose
// children usually are the waypoints.
class WaypointGroup final : public Component {
public:
    std::vector<Ref<Transform>> wayPoints;

    int Count() const { return static_cast<int>(wayPoints.size()); }
    // The waypoint at index (counted from 0); none when the index is outside the route or the
    // entry is empty.
    Transform* At(int index) const;
    // The index of the first entry holding waypoint; -1 when it is not on the route.
    int IndexOf(const Transform* waypoint) const;
};

}  // namespace platform
