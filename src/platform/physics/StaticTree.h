#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Shape.h"

namespace platform {

// A ray with what the box tests need precomputed: unit direction, its inverse (zero
// components replaced by a tiny value of the same sign, so boundaries stay inclusive and no
// NaN appears) and the reach.
struct RaySegment {
    Vector3 origin;
    Vector3 dir;
    Vector3 inv;
    float maxDistance;

    RaySegment(Vector3 o, Vector3 d, float reach) : origin(o), dir(d), maxDistance(reach) {
        auto invert = [](float v) {
            constexpr float kTiny = 1e-30f;
            if (std::fabs(v) < kTiny) v = v < 0 ? -kTiny : kTiny;
            return 1.0f / v;
        };
        inv = {invert(d.x), invert(d.y), invert(d.z)};
    }

    // Whether the ray meets box grown by inflate within reach; entry is where it enters
    // (0 when it starts inside).
    bool Meets(const Vector3& lo, const Vector3& hi, float inflate, float reach,
               float& entry) const {
        float t1 = (lo.x - inflate - origin.x) * inv.x, t2 = (hi.x + inflate - origin.x) * inv.x;
        float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
        t1 = (lo.y - inflate - origin.y) * inv.y;
        t2 = (hi.y + inflate - origin.y) * inv.y;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        t1 = (lo.z - inflate - origin.z) * inv.z;
        t2 = (hi.z + inflate - origin.z) * inv.z;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        entry = std::max(tmin, 0.0f);
        return tmax >= entry && entry <= reach;
    }
};

// A bounding-volume tree over items that do not move, built once over all of them (binned
// surface-area split) and rebuilt when the set changes. Items are the caller's, identified by
// index; nodes keep the union of their items' layer bits so a query can skip what its mask
// rules out.
class StaticTree {
public:
    struct Item {
        Aabb bounds;
        std::uint32_t layers;       // layer bit of the item (0 skips it in every query)
        std::uint32_t solidLayers;  // the same, or 0 for a trigger
    };

    // Builds over items; order receives the item indices in the order the leaves hold them
    // (callers store their items in that order so leaves read memory in sequence).
    void Build(const std::vector<Item>& items, std::vector<std::uint32_t>& order);
    bool Empty() const { return nodes_.empty(); }

    // visit(first, count) for each leaf the ray (grown by inflate) meets, nearer leaves
    // first; items [first, first + count) of the leaf order. visit returns the reach still
    // worth searching. Returns the reach left at the end.
    template <class Visit>
    float VisitRay(const RaySegment& ray, float inflate, std::uint32_t layerMask, bool triggers,
                   Visit&& visit) const;
    template <class Visit>
    void VisitBox(const Aabb& box, std::uint32_t layerMask, bool triggers, Visit&& visit) const;

private:
    struct Node {
        Vector3 lo;
        std::uint32_t first;  // leaf: first item; inner: index of the left child (right is +1)
        Vector3 hi;
        std::uint32_t count;  // items in a leaf, 0 for an inner node
    };
    struct Build;

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> layers_;       // per node: union of item layer bits
    std::vector<std::uint32_t> solidLayers_;  // per node: the same over non-triggers
};

template <class Visit>
float StaticTree::VisitRay(const RaySegment& ray, float inflate, std::uint32_t layerMask,
                           bool triggers, Visit&& visit) const {
    float reach = ray.maxDistance;
    if (nodes_.empty()) return reach;
    const std::vector<std::uint32_t>& masks = triggers ? layers_ : solidLayers_;
    float entry;
    if (!(masks[0] & layerMask) || !ray.Meets(nodes_[0].lo, nodes_[0].hi, inflate, reach, entry))
        return reach;
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    Pending stack[96];
    int top = 0;
    stack[top++] = {0, entry};
    while (top > 0) {
        Pending at = stack[--top];
        if (at.entry > reach) continue;
        const Node& n = nodes_[at.node];
        if (n.count > 0) {
            reach = visit(n.first, n.count, reach);
            continue;
        }
        std::uint32_t left = n.first, right = n.first + 1;
        float el, er;
        bool hitL = (masks[left] & layerMask) &&
                    ray.Meets(nodes_[left].lo, nodes_[left].hi, inflate, reach, el);
        bool hitR = (masks[right] & layerMask) &&
                    ray.Meets(nodes_[right].lo, nodes_[right].hi, inflate, reach, er);
        if (hitL && hitR) {
            if (el > er) {
                std::swap(left, right);
                std::swap(el, er);
            }
            stack[top++] = {right, er};
            stack[top++] = {left, el};
        } else if (hitL) {
            stack[top++] = {left, el};
        } else if (hitR) {
            stack[top++] = {right, er};
        }
    }
    return reach;
}

template <class Visit>
void StaticTree::VisitBox(const Aabb& box, std::uint32_t layerMask, bool triggers,
                          Visit&& visit) const {
    if (nodes_.empty()) return;
    const std::vector<std::uint32_t>& masks = triggers ? layers_ : solidLayers_;
    std::uint32_t stack[96];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        std::uint32_t index = stack[--top];
        const Node& n = nodes_[index];
        if (!(masks[index] & layerMask) || n.lo.x > box.max.x || n.hi.x < box.min.x ||
            n.lo.y > box.max.y || n.hi.y < box.min.y || n.lo.z > box.max.z || n.hi.z < box.min.z)
            continue;
        if (n.count > 0) {
            visit(n.first, n.count);
            continue;
        }
        stack[top++] = n.first;
        stack[top++] = n.first + 1;
    }
}

}  // namespace platform
