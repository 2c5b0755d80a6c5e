/*
 * Answers ray, sweep and sphere questions about the current world's colliders, and keeps the lists
 * of collider pairs that ignore each other. A ray or sweep passes through Begin, which normalises
 * its direction and syncs the scene, then visits candidate entries and tests each one's exact
 * shape in a callback. The callback returns the reach still worth searching: nearest-hit queries
 * shrink it with each better hit, collecting queries leave it whole. Sphere overlaps visit entries
 * by bounding box instead. Entries are copies of collider state, so the sync must come before the
 * visit.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene.h"

namespace platform {
namespace {

// The scene to query with its colliders brought up to date, counting the query; nullptr when
// the ray or sweep can find nothing (no world, a zero direction or distance).
PhysicsScene* Begin(Vector3 direction, float maxDistance, Vector3& dir) {
    PhysicsScene* scene = PhysicsScene::Current();
    if (!scene) return nullptr;
    // Counted before the arguments are checked, so a query with a zero direction still shows in
    // QueryCount.
    ++scene->queryCount;
    dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones; infinity passes.
    if (dir == Vector3::Zero() || !(maxDistance > 0)) return nullptr;
    // Left until last so that a refused query does not pay for it. Callers rely on it having run
    // whenever they get a scene back.
    scene->Sync();
    return scene;
}

RaycastHit ToHit(const PhysicsScene::Entry& e, const ShapeHit& h) {
    RaycastHit hit;
    hit.collider = e.collider;
    hit.distance = h.distance;
    hit.point = h.point;
    hit.normal = h.normal;
    return hit;
}

PhysicsScene::Filter MakeFilter(std::uint32_t layerMask, QueryTriggers triggers) {
    return {layerMask, triggers == QueryTriggers::Collide};
}

// Finds the nearest hit by narrowing: with maxDistance 10, a hit at 7 sets best to 7, the next
// shapes are tested only up to 7, and boxes entered beyond 7 are passed over. A null out skips the
// copy, not the search. When nothing is found, out keeps what it held.
bool FirstRayHit(Vector3 origin, Vector3 direction, RaycastHit* out, float maxDistance,
                 std::uint32_t layerMask, QueryTriggers triggers) {
    Vector3 dir;
    PhysicsScene* scene = Begin(direction, maxDistance, dir);
    if (!scene) return false;
    bool found = false;
    float best = maxDistance;
    scene->VisitRay(
        origin, dir, maxDistance, 0, MakeFilter(layerMask, triggers),
        [&](const PhysicsScene::Entry& e) {
            ShapeHit h;
            // Before the first hit, a distance equal to maxDistance is accepted; afterwards a hit
            // must be strictly nearer, so of two at the same distance the one visited first stays.
            if (shape_query::Ray(e.shape, origin, dir, best, h) && (!found || h.distance < best)) {
                found = true;
                best = h.distance;
                if (out) *out = ToHit(e, h);
            }
            return best;
        });
    return found;
}

// Stable, because a hit moves past its neighbour only when that neighbour is strictly farther:
// distances 5, 2, 2 become 2, 2, 5 with the two 2s in their old order. An empty list or a single
// hit skips the loop.
void InsertionSort(std::vector<RaycastHit>& hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
        RaycastHit moving = std::move(hits[i]);
        std::size_t j = i;
        for (; j > 0 && hits[j - 1].distance > moving.distance; --j)
            hits[j] = std::move(hits[j - 1]);
        hits[j] = std::move(moving);
    }
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    return FirstRayHit(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    return FirstRayHit(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

// Like FirstRayHit, but a collider at or below `except` is passed over without touching best. If a
// body the ray starts in is hit at 0 and a wall at 6, letting the body shorten the reach would
// hide the wall.
bool Physics::RaycastExcept(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                            std::uint32_t layerMask, const Transform& except,
                            QueryTriggers triggers) {
    Vector3 dir;
    PhysicsScene* scene = Begin(direction, maxDistance, dir);
    if (!scene) return false;
    bool found = false;
    float best = maxDistance;
    scene->VisitRay(origin, dir, maxDistance, 0, MakeFilter(layerMask, triggers),
                    [&](const PhysicsScene::Entry& e) {
                        ShapeHit h;
                        if (shape_query::Ray(e.shape, origin, dir, best, h) &&
                            (!found || h.distance < best) &&
                            !e.collider->transform().IsChildOf(except)) {
                            found = true;
                            best = h.distance;
                            hit = ToHit(e, h);
                        }
                        return best;
                    });
    return found;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                        float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    // Cleared before Begin can refuse the query, so the caller does not read hits left from an
    // earlier one.
    hits.clear();
    Vector3 dir;
    PhysicsScene* scene = Begin(direction, maxDistance, dir);
    if (!scene) return 0;
    scene->VisitRay(origin, dir, maxDistance, 0, MakeFilter(layerMask, triggers),
                    [&](const PhysicsScene::Entry& e) {
                        ShapeHit h;
                        if (shape_query::Ray(e.shape, origin, dir, maxDistance, h))
                            hits.push_back(ToHit(e, h));
                        // The reach stays at full length: returning h.distance here would cut off
                        // the colliders behind this one.
                        return maxDistance;
                    });
    return static_cast<int>(hits.size());
}

int Physics::RaycastAllSorted(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    int count = RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    SortByDistance(hits);
    return count;
}

void Physics::SortByDistance(std::vector<RaycastHit>& hits) {
    // Few hits as a rule: an insertion sort keeps ties in order without a buffer. Many: a
    // merge sort through the world's sorting room (made with room for a long ray through a
    // crowd, kept once grown), so that no query allocates once warm.
    std::size_t n = hits.size();
    // InsertionSort works in place, so short lists need neither the scene nor a buffer.
    if (n <= 32) return InsertionSort(hits);
    PhysicsScene* scene = PhysicsScene::Current();
    std::vector<RaycastHit> own;
    // Without a world there is no shared room, so a local vector serves for this one call.
    std::vector<RaycastHit>& room = scene ? scene->sortRoom : own;
    // Grows but does not shrink; room may be longer than n, which is why the code below counts
    // with n and not room.size().
    if (room.size() < n) room.resize(n);
    RaycastHit* from = hits.data();
    RaycastHit* to = room.data();
    // Merges sorted runs of width 1, 2, 4 and so on, from one buffer to the other. 40 hits take
    // six passes (widths 1 to 32), 100 take seven (1 to 64).
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            // Both ends are clamped for the last, short run: with n 40 and width 16, the block at
            // 32 gets mid 40 and hi 40, so its right half is empty and the left is copied as it
            // stands.
            std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t a = lo, b = mid, out = lo;
            // The right run wins only when strictly nearer; taking it on a tie would break the
            // promised order of equal hits.
            while (a < mid && b < hi)
                to[out++] = from[b].distance < from[a].distance ? from[b++] : from[a++];
            while (a < mid) to[out++] = from[a++];
            while (b < hi) to[out++] = from[b++];
        }
        // Swaps the two pointers, not the hits: the buffer just written is the source of the next
        // pass.
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in room and must go back to the caller: 100
    // hits need this copy, 40 do not.
    if (from != hits.data()) std::copy(from, from + n, hits.data());
}

// The span serves as direction and, by its length, as the limit, so hit.distance is measured from
// start in world units. Equal start and end give a zero direction, which Begin refuses.
bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggers triggers) {
    Vector3 span = end - start;
    return FirstRayHit(start, span, &hit, span.Magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, std::uint32_t layerMask,
                       QueryTriggers triggers) {
    Vector3 span = end - start;
    return FirstRayHit(start, span, nullptr, span.Magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    Vector3 dir;
    PhysicsScene* scene = Begin(direction, maxDistance, dir);
    if (!scene) return false;
    // A negative radius counts as zero, which would otherwise shrink the boxes in the walk below.
    radius = std::max(0.0f, radius);
    bool found = false;
    float best = maxDistance;
    // The walk follows the sphere's centre, so the radius is passed to grow the boxes: with radius
    // 0.5, a box 0.3 to the side of the line must still be visited.
    scene->VisitRay(origin, dir, maxDistance, radius, MakeFilter(layerMask, triggers),
                    [&](const PhysicsScene::Entry& e) {
                        ShapeHit h;
                        if (shape_query::SphereCast(e.shape, origin, radius, dir, best, h) &&
                            (!found || h.distance < best)) {
                            found = true;
                            best = h.distance;
                            hit = ToHit(e, h);
                        }
                        return best;
                    });
    return found;
}

int Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                           std::vector<RaycastHit>& hits, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    hits.clear();
    Vector3 dir;
    PhysicsScene* scene = Begin(direction, maxDistance, dir);
    if (!scene) return 0;
    radius = std::max(0.0f, radius);
    // Same growth by radius as in SphereCast, but with a constant reach, so colliders behind the
    // first one are reported too.
    scene->VisitRay(origin, dir, maxDistance, radius, MakeFilter(layerMask, triggers),
                    [&](const PhysicsScene::Entry& e) {
                        ShapeHit h;
                        if (shape_query::SphereCast(e.shape, origin, radius, dir, maxDistance, h))
                            hits.push_back(ToHit(e, h));
                        return maxDistance;
                    });
    return static_cast<int>(hits.size());
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Ref<Collider>>& found,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    found.clear();
    PhysicsScene* scene = PhysicsScene::Current();
    if (!scene) return 0;
    // With no direction to check, this does its own counting and syncing instead of calling Begin.
    ++scene->queryCount;
    scene->Sync();
    radius = std::max(0.0f, radius);
    Shape sphere = Shape::Sphere(center, radius);
    scene->VisitBox(sphere.Bounds(), MakeFilter(layerMask, triggers),
                    [&](const PhysicsScene::Entry& e) {
                        // The box is a coarse first pass. For radius 1 at the origin, the point
                        // (0.9, 0.9, 0) is inside the box but about 1.27 from the centre, so the
                        // shapes decide.
                        if (shape_query::Overlap(e.shape, sphere)) found.emplace_back(e.collider);
                    });
    return static_cast<int>(found.size());
}

bool Physics::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask,
                          QueryTriggers triggers) {
    PhysicsScene* scene = PhysicsScene::Current();
    if (!scene) return false;
    ++scene->queryCount;
    scene->Sync();
    radius = std::max(0.0f, radius);
    Shape sphere = Shape::Sphere(center, radius);
    bool any = false;
    scene->VisitBox(sphere.Bounds(), MakeFilter(layerMask, triggers),
                    [&](const PhysicsScene::Entry& e) {
                        // The visitor returns nothing and cannot stop the walk; once one overlap
                        // is known, the flag spares the remaining shape tests.
                        if (!any && shape_query::Overlap(e.shape, sphere)) any = true;
                    });
    return any;
}

// Old entries are dropped from both lists first, so repeating the call leaves one entry per side,
// and references to vanished colliders are swept out on the way. A collider is not entered in its
// own list.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto drop = [](Collider& from, const Collider& other) {
        std::erase_if(from.ignored_,
                      [&](const Ref<Collider>& r) { return !r || r.Get() == &other; });
    };
    drop(a, b);
    drop(b, a);
    if (!ignore || &a == &b) return;
    a.ignored_.emplace_back(b);
    b.ignored_.emplace_back(a);
}

// Reading a's list is enough, because IgnoreCollision writes and removes the pair on both sides.
bool Physics::IsIgnoringCollision(const Collider& a, const Collider& b) {
    // By handle, without the lookup: b is alive, so a matching handle is b.
    for (const Ref<Collider>& r : a.ignored_)
        if (r.RawIndex() == b.HandleIndex() && r.RawGeneration() == b.HandleGeneration())
            return true;
    return false;
}

void Physics::SyncTransforms() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->Sync();
}

std::uint64_t Physics::QueryCount() {
    // Goes through Existing, so a world that has no scene yet simply reports 0.
    PhysicsScene* scene = PhysicsScene::Existing();
    return scene ? scene->queryCount : 0;
}

}  // namespace platform
