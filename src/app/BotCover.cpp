/*
 * Finds a nearby place on the navigation mesh that the world hides from a threat's eye. Find
 * samples rings of spots around the start, sorts them by score, and returns the first that passes
 * the cover rays and then the walking limits. The rays are cast from the eye to two heights at the
 * spot and to both sides of it. The hit, candidate and path lists are members reused between
 * calls, so one object must not serve two searches at once.
 */
#include "app/BotCover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerLayers.h"

namespace app {
namespace {
using platform::Vector3;

// Places looked at: this many directions round the player, at these distances.
constexpr int kDirections = 16;
// Must stay in rising order, because Find stops at the first radius beyond maxWalk.
constexpr float kRadii[] = {1.5f, 3, 4.5f, 6.5f, 9};
// A sampled place is moved onto the mesh by at most this much.
constexpr Vector3 kSnap{0.75f, 1.5f, 0.75f};
// Paths searched before giving up: the candidates go best first.
constexpr int kMostPaths = 10;
// A path may wind this much longer than the straight line.
constexpr float kDetourFactor = 1.8f;
// Added to the factor so short walks are not refused for a small bend: a spot 5 m away may take
// 1.8 * 5 + 2 = 11 m.
constexpr float kDetourMetres = 2;

float PathLength(const std::vector<Vector3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}
}  // namespace

bool BotCover::Blocked(Vector3 eye, Vector3 point, const platform::Transform& self) {
    const Vector3 to = point - eye;
    const float distance = to.Magnitude();
    // Too close to give the ray a direction, so it counts as open.
    if (distance < 1e-3f) return false;
    platform::Physics::RaycastAllSorted(eye, to, hits_, distance,
                                        platform::PlayerLayers::kWorldMask);
    for (const platform::RaycastHit& hit : hits_) {
        const platform::GameObject* object = hit.gameObject();
        // The searching body's own colliders would otherwise hide spots that are open once it has
        // moved away.
        if (!object || object->transform().IsChildOf(self)) continue;
        // Bodies are no cover: they move, and fall.
        if (object->GetComponentInParent<platform::CharacterDamage>() ||
            object->GetComponentInParent<platform::PlayerController>())
            continue;
        return true;
    }
    return false;
}

// Both heights must be blocked, so a low wall that covers just the lower point is not enough.
bool BotCover::Hidden(Vector3 spot, Vector3 eye, const platform::Transform& self) {
    return Blocked(eye, spot + Vector3::Up() * kHiddenLow, self) &&
           Blocked(eye, spot + Vector3::Up() * kHiddenHigh, self);
}

bool BotCover::WellHidden(Vector3 spot, Vector3 eye, const platform::Transform& self) {
    if (!Hidden(spot, eye, self)) return false;
    // Across the line of fire, both ways: a body is wide, and stops near its spot, not on it.
    Vector3 side{eye.z - spot.z, 0, spot.x - eye.x};
    // The side vector is the flat line to the eye turned by 90 degrees: with the eye 10 m along z
    // it is 10 m along x, and is then cut to the margin.
    const float length = side.Magnitude();
    // With the eye straight above the spot there is no sideways direction, so the first test
    // decides alone.
    if (length < 1e-3f) return true;
    side = side * (kSideMargin / length);
    return Hidden(spot + side, eye, self) && Hidden(spot - side, eye, self);
}

std::optional<Vector3> BotCover::Find(Vector3 from, Vector3 threatEye, Vector3 toward,
                                      float towardWeight, float maxWalk,
                                      const platform::Transform& self) {
    const platform::NavMesh* mesh = platform::Navigation::Mesh();
    // Without a mesh no cover can be found, the same answer as when every candidate fails.
    if (!mesh) return std::nullopt;
    candidates_.clear();
    for (int d = 0; d < kDirections; ++d) {
        const float angle = platform::Mathf::kDeg2Rad * 360.0f * static_cast<float>(d) /
                            static_cast<float>(kDirections);
        const Vector3 way{std::sin(angle), 0, std::cos(angle)};
        for (const float radius : kRadii) {
            if (radius > maxWalk) break;
            const std::optional<Vector3> spot = mesh->Nearest(from + way * radius, kSnap);
            if (!spot) continue;
            // Lower is better. With a weight of 0.5, a spot 3 m away and 10 m from the goal scores
            // 8, and one 4 m away and 6 m from it scores 7 and goes first.
            const float score =
                Vector3::Distance(from, *spot) + towardWeight * Vector3::Distance(*spot, toward);
            candidates_.push_back({*spot, score});
        }
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    int paths = 0;
    for (const Candidate& c : candidates_) {
        if (!WellHidden(c.spot, threatEye, self)) continue;
        // Counts only hidden spots, so exposed ones do not use up the limit; the eleventh hidden
        // spot ends the search with no result.
        if (++paths > kMostPaths) break;
        path_.clear();
        // A partial path would stop short of the cover, so it is refused.
        if (mesh->FindPath(from, c.spot, path_) != platform::NavPathStatus::Complete) continue;
        const float walk = PathLength(path_);
        // The radius test above was on the straight line; walls can make the real walk longer, so
        // the limit is checked again on the path.
        if (walk > maxWalk ||
            walk > kDetourFactor * Vector3::Distance(from, c.spot) + kDetourMetres)
            continue;
        return c.spot;
    }
    return std::nullopt;
}

}  // namespace app
