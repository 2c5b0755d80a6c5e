#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DynamicTree.h"
#include "platform/physics/Shape.h"
#include "platform/physics/StaticTree.h"

namespace platform {

class Transform;
class World;
struct RaycastHit;

// The colliders of one world as the queries see them: static ones in a bounding-volume tree
// rebuilt when the static set changes (lazily, before the next query), moving ones in a
// dynamic tree whose shapes are read again from their transforms when those changed (the
// transforms carrying them report their changes to the world). Also keeps the pairs of colliders in
// trigger volumes. A service of its world: made on first use and gone with it.
class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // One collider as placed for queries; bounds are its shape's, padded a little so that
    // the broad tests never turn away a touch the exact ones accept.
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
    // Brings the static tree and the moving colliders' shapes up to date.
    void Sync();
    // Refreshes one moving collider now.
    void SyncOne(Collider& collider);
    // A moving collider's owner has just moved it (and nothing else) after a Sync: refreshes
    // it and the colliders it carries, and keeps the scene counted as in sync, so the next
    // query rescans nothing.
    void SyncOwnMove(Collider& collider, std::uint64_t stampBeforeMove);
    World& world() const { return *world_; }

    // Calls visit(entry) for every accepted collider whose bounds, grown by inflate, the ray
    // from origin along the unit dir within maxDistance meets; visit returns the distance
    // still worth searching (maxDistance to see everything, or a nearer hit's distance).
    // Statics first, nearer tree leaves first. Sync first.
    template <class Visit>
    void VisitRay(Vector3 origin, Vector3 dir, float maxDistance, float inflate, Filter filter,
                  Visit&& visit);
    // Calls visit(entry) for every accepted collider whose bounds overlap box. Sync first.
    template <class Visit>
    void VisitBox(const Aabb& box, Filter filter, Visit&& visit) {
        VisitStaticBox(box, filter, visit);
        VisitMovingBox(box, filter, visit);
    }
    template <class Visit>
    void VisitStaticBox(const Aabb& box, Filter filter, Visit&& visit);
    template <class Visit>
    void VisitMovingBox(const Aabb& box, Filter filter, Visit&& visit);
    // Advances whenever the static tree is rebuilt (and the static entries move).
    std::uint64_t StaticGeneration() const { return staticGeneration_; }

    std::uint64_t queryCount = 0;
    // Where long lists of hits are sorted (made with room for a long ray through a crowd).
    std::vector<RaycastHit> sortRoom;

    // Once a frame: trigger enters and leaves for moving colliders against trigger volumes.
    void CheckTriggers();

    static constexpr float kBoundsPad = 2e-3f;

private:
    struct TriggerPair {
        Ref<Collider> trigger;
        Ref<Collider> other;
        std::uint64_t seenFrame;
        bool entered = false;  // its enter has been told (so its leave will be)
    };
    void Rebuild();
    void Refresh(Collider& movingCollider);
    bool Changed(const Collider& collider) const;
    void RefreshCarried(Transform& transform);
    void RefreshBelow(Transform& transform);
    void Carry(Collider& collider);
    void Uncarry(Collider& collider);
    void EndPairsOf(Collider& collider);
    void NotifyEnded(std::vector<TriggerPair>& ended);
    void NoteOverlap(Collider& trigger, Collider& other, std::uint64_t frame);
    static void Notify(Collider& at, Collider& other, bool entered);

    World* world_;
    std::vector<Collider*> statics_;
    std::vector<Entry> staticEntries_;           // in the tree's leaf order
    std::vector<std::uint32_t> staticTriggers_;  // which of them are triggers
    StaticTree staticTree_;
    std::vector<StaticTree::Item> buildItems_;
    std::vector<std::uint32_t> buildOrder_;
    bool staticsDirty_ = false;
    std::uint64_t staticGeneration_ = 0;

    std::vector<Collider*> moving_;
    // The moving colliders a transform carries are found from it without a search: its
    // ReportSlot is the slot of the first plus one (0 for none), and each links to the next.
    std::vector<Entry> movingEntries_;         // by slot
    std::vector<std::uint32_t> movingLeaves_;  // by slot
    DynamicTree movingTree_;
    std::uint64_t lastSync_ = ~0ull;       // the world's placement stamp at the last full sync
    std::vector<Ref<Transform>> reports_;  // scratch: the world's changed transforms

    std::vector<TriggerPair> pairs_;
};

// ---- Traversals ----

template <class Visit>
void PhysicsScene::VisitRay(Vector3 origin, Vector3 dir, float maxDistance, float inflate,
                            Filter filter, Visit&& visit) {
    RaySegment ray(origin, dir, maxDistance);
    float entry;
    ray.maxDistance =
        staticTree_.VisitRay(ray, inflate, filter.layerMask, filter.triggers,
                             [&](std::uint32_t first, std::uint32_t count, float reach) {
                                 for (std::uint32_t i = first; i < first + count; ++i) {
                                     const Entry& e = staticEntries_[i];
                                     if (filter.Accepts(e) && ray.Meets(e.bounds.min, e.bounds.max,
                                                                        inflate, reach, entry))
                                         reach = visit(e);
                                 }
                                 return reach;
                             });
    movingTree_.VisitRay(ray, inflate, [&](std::uint32_t slot, float reach) {
        const Entry& e = movingEntries_[slot];
        if (filter.Accepts(e) && ray.Meets(e.bounds.min, e.bounds.max, inflate, reach, entry))
            reach = visit(e);
        return reach;
    });
}

template <class Visit>
void PhysicsScene::VisitStaticBox(const Aabb& box, Filter filter, Visit&& visit) {
    staticTree_.VisitBox(box, filter.layerMask, filter.triggers,
                         [&](std::uint32_t first, std::uint32_t count) {
                             for (std::uint32_t i = first; i < first + count; ++i) {
                                 const Entry& e = staticEntries_[i];
                                 if (filter.Accepts(e) && e.bounds.Overlaps(box)) visit(e);
                             }
                         });
}

template <class Visit>
void PhysicsScene::VisitMovingBox(const Aabb& box, Filter filter, Visit&& visit) {
    movingTree_.VisitBox(box, [&](std::uint32_t slot) {
        const Entry& e = movingEntries_[slot];
        if (filter.Accepts(e) && e.bounds.Overlaps(box)) visit(e);
    });
}

}  // namespace platform
