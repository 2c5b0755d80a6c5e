#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"

namespace platform {

class World;

// The colliders of one world as the queries see them: static ones in a list rebuilt when the
// static set changes (lazily, before the next query), moving ones in a list whose shapes are
// read from their transforms before each query. Also keeps the pairs of colliders in trigger
// volumes. A service of its world: made on first use and gone with it.
class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // One collider as placed for queries.
    struct Entry {
        Collider* collider;
        Shape shape;
        Aabb bounds;
        std::uint32_t layerBit;
        bool trigger;
    };
    // Which colliders a query looks at.
    struct Filter {
        std::uint32_t layerMask;
        bool triggers;
        bool Accepts(const Entry& e) const {
            return (e.layerBit & layerMask) != 0 && (triggers || !e.trigger);
        }
    };

    // The current world's scene, made (and hooked into the world) if it has none yet;
    // nullptr without a world.
    static PhysicsScene* Current();
    static PhysicsScene* Existing();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void StaticChanged() { staticsDirty_ = true; }
    // Brings the static list and the moving colliders' shapes up to date.
    void Sync();
    // Refreshes one moving collider after its owner moved it.
    void SyncOne(Collider& collider);

    // Calls visit(entry) for every accepted collider whose bounds, grown by inflate, the ray
    // from origin along the unit dir within maxDistance touches; visit returns the distance
    // still worth searching (maxDistance to see everything, or a nearer hit's distance). Sync
    // first.
    template <class Visit>
    void VisitRay(Vector3 origin, Vector3 dir, float maxDistance, float inflate, Filter filter,
                  Visit&& visit);
    // Calls visit(entry) for every accepted collider whose bounds overlap box. Sync first.
    template <class Visit>
    void VisitBox(const Aabb& box, Filter filter, Visit&& visit);

    std::uint64_t queryCount = 0;

    // Once a frame: trigger enters and leaves for moving colliders against trigger volumes.
    void CheckTriggers();

private:
    struct TriggerPair {
        Ref<Collider> trigger;
        Ref<Collider> other;
        std::uint64_t seenFrame;
        bool entered = false;  // its enter has been told (so its leave will be)
    };
    void Rebuild();
    void EndPairsOf(Collider& collider);
    void NotifyEnded(std::vector<TriggerPair>& ended);
    void NoteOverlap(Collider& trigger, Collider& other, std::uint64_t frame);
    static void Notify(Collider& at, Collider& other, bool entered);

    World* world_;
    std::vector<Collider*> statics_;
    std::vector<Collider*> moving_;
    std::vector<Entry> staticEntries_;
    std::vector<Entry> movingEntries_;
    bool staticsDirty_ = false;
    std::vector<TriggerPair> pairs_;
};

// ---- Traversals ----

inline bool RayTouchesBox(const Aabb& box, Vector3 origin, Vector3 dir, float maxDistance) {
    float tmin = 0, tmax = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

template <class Visit>
void PhysicsScene::VisitRay(Vector3 origin, Vector3 dir, float maxDistance, float inflate,
                            Filter filter, Visit&& visit) {
    for (const Entry& e : staticEntries_)
        if (filter.Accepts(e) &&
            RayTouchesBox(e.bounds.Expanded(inflate), origin, dir, maxDistance))
            maxDistance = visit(e);
    for (const Entry& e : movingEntries_)
        if (filter.Accepts(e) &&
            RayTouchesBox(e.bounds.Expanded(inflate), origin, dir, maxDistance))
            maxDistance = visit(e);
}

template <class Visit>
void PhysicsScene::VisitBox(const Aabb& box, Filter filter, Visit&& visit) {
    for (const Entry& e : staticEntries_)
        if (filter.Accepts(e) && e.bounds.Overlaps(box)) visit(e);
    for (const Entry& e : movingEntries_)
        if (filter.Accepts(e) && e.bounds.Overlaps(box)) visit(e);
}

}  // namespace platform
