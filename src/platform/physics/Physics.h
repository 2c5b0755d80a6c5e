#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace platform {

class GameObject;
class Transform;

// One place where a query met a collider: the distance along the query's normalised
// direction, the point on the collider's surface and its outward normal there. A query that
// starts inside a collider reports it at distance 0, at the query's origin, with the normal
// opposite the direction.
struct RaycastHit {
    Ref<Collider> collider;
    float distance = 0;
    Vector3 point;
    Vector3 normal;

    // The hit collider's object and placement; nullptr once it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
};

// Whether a query reports trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Bit masks of layers 0-31.
namespace Layers {
constexpr int kIgnoreRaycast = 2;
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
// What queries look at unless told otherwise: every layer but "ignore ray cast".
constexpr std::uint32_t kDefaultRaycast = ~(1u << kIgnoreRaycast);
constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
}  // namespace Layers

// Collision queries over the current world's colliders that are enabled and on objects active
// in the hierarchy. Directions need not be unit length (a zero direction or a zero distance
// finds nothing). Buffers are the caller's: they are cleared and filled, and once they have
// grown to the size a query needs, queries allocate nothing.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = Layers::kDefaultRaycast,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Whether anything lies along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = Layers::kDefaultRaycast,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest hit along the ray of a collider that is not part of `except` (that placement
    // or one below it): what a character sees or shoots past its own body, which its eyes are
    // often inside.
    static bool RaycastExcept(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                              std::uint32_t layerMask, const Transform& except,
                              QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, one hit each, in the order they are found (not sorted);
    // returns how many.
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                          float maxDistance = kInfinity,
                          std::uint32_t layerMask = Layers::kDefaultRaycast,
                          QueryTriggers triggers = QueryTriggers::Ignore);
    // The same, nearest first.
    static int RaycastAllSorted(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                                float maxDistance = kInfinity,
                                std::uint32_t layerMask = Layers::kDefaultRaycast,
                                QueryTriggers triggers = QueryTriggers::Ignore);
    // Orders hits nearest first (ties keep their order).
    static void SortByDistance(std::vector<RaycastHit>& hits);

    // The nearest hit on the segment from start to end.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         std::uint32_t layerMask = Layers::kDefaultRaycast,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Linecast(Vector3 start, Vector3 end,
                         std::uint32_t layerMask = Layers::kDefaultRaycast,
                         QueryTriggers triggers = QueryTriggers::Ignore);

    // A sphere of the given radius moved from origin along direction: the first collider it
    // touches, with the distance its centre travelled (along the normalised direction), the
    // contact point and the collider's normal there.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           std::uint32_t layerMask = Layers::kDefaultRaycast,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider the moving sphere touches, unsorted; returns how many.
    static int SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                             std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                             std::uint32_t layerMask = Layers::kDefaultRaycast,
                             QueryTriggers triggers = QueryTriggers::Ignore);

    // Colliders that overlap the sphere (touching counts); returns how many.
    static int OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& found,
                             std::uint32_t layerMask = Layers::kDefaultRaycast,
                             QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckSphere(Vector3 center, float radius,
                            std::uint32_t layerMask = Layers::kDefaultRaycast,
                            QueryTriggers triggers = QueryTriggers::Ignore);

    // Contacts between the two colliders are ignored (character movement and triggers);
    // queries still find both. Kept while both exist.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool IsIgnoringCollision(const Collider& a, const Collider& b);

    // Reads every moving collider's transform now (queries do this themselves when a
    // transform changed; this is for callers that want the work done at a moment they choose).
    static void SyncTransforms();

    // Queries made in the current world so far (tests read it to see what code asked).
    static std::uint64_t QueryCount();
};

}  // namespace platform
