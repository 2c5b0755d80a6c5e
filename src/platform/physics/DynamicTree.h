#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Shape.h"
#include "platform/physics/StaticTree.h"

namespace platform {

// A bounding-volume tree over items that move: each leaf holds its item's box grown by a
// margin, so small moves change nothing and a move out of the grown box re-inserts one leaf
// (placed where it adds the least surface area), its box then also stretched ahead by as far as
// the item went since it was last placed, so that a steady walk re-inserts it seldom. Grown too
// deep, it rebuilds itself balanced.
class DynamicTree {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr float kMargin = 0.2f;
    // The most a leaf's box is stretched ahead along each axis: enough for a few frames of a
    // run, small enough that the grown boxes stay few per query.
    static constexpr float kMaxLead = 0.5f;

    // Adds an item with its exact bounds; returns its leaf.
    std::uint32_t Insert(const Aabb& bounds, std::uint32_t item);
    void Remove(std::uint32_t leaf);
    // The item has new bounds: re-inserted when they left the leaf's grown box.
    void Update(std::uint32_t leaf, const Aabb& bounds);
    void SetItem(std::uint32_t leaf, std::uint32_t item) { nodes_[leaf].item = item; }
    int Height() const { return root_ == kNone ? 0 : nodes_[root_].height; }

    // visit(item, reach) for each leaf the ray (grown by inflate) meets, nearer first;
    // returns the reach still worth searching.
    template <class Visit>
    void VisitRay(const RaySegment& ray, float inflate, Visit&& visit) const;
    // visit(item) for each leaf whose grown box overlaps box.
    template <class Visit>
    void VisitBox(const Aabb& box, Visit&& visit) const;

private:
    struct Node {
        Aabb box;
        Vector3 placedAt;  // a leaf's item's centre when the leaf was last placed
        std::uint32_t parent = kNone;
        std::uint32_t left = kNone;  // kNone for a leaf
        std::uint32_t right = kNone;
        std::uint32_t item = 0;
        int height = 0;  // 0 for a leaf
        bool IsLeaf() const { return left == kNone; }
    };

    std::uint32_t Allocate();
    void Free(std::uint32_t node);
    void InsertLeaf(std::uint32_t leaf);
    void RemoveLeaf(std::uint32_t leaf);
    // Recomputes boxes and heights from node up to the root, rotating where unbalanced.
    void Refit(std::uint32_t node);
    std::uint32_t Balance(std::uint32_t node);
    std::uint32_t Rotate(std::uint32_t node, std::uint32_t up, bool upIsLeft);
    void Rebuild();
    std::uint32_t BuildRange(std::uint32_t* leaves, std::uint32_t count);

    std::vector<Node> nodes_;
    std::uint32_t root_ = kNone;
    std::uint32_t free_ = kNone;
    std::vector<std::uint32_t> scratch_;
};

template <class Visit>
void DynamicTree::VisitRay(const RaySegment& ray, float inflate, Visit&& visit) const {
    if (root_ == kNone) return;
    float reach = ray.maxDistance;
    float entry;
    if (!ray.Meets(nodes_[root_].box.min, nodes_[root_].box.max, inflate, reach, entry)) return;
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    Pending stack[80];
    int top = 0;
    stack[top++] = {root_, entry};
    while (top > 0) {
        Pending at = stack[--top];
        if (at.entry > reach) continue;
        const Node& n = nodes_[at.node];
        if (n.IsLeaf()) {
            reach = visit(n.item, reach);
            continue;
        }
        std::uint32_t a = n.left, b = n.right;
        float ea, eb;
        bool hitA = ray.Meets(nodes_[a].box.min, nodes_[a].box.max, inflate, reach, ea);
        bool hitB = ray.Meets(nodes_[b].box.min, nodes_[b].box.max, inflate, reach, eb);
        if (hitA && hitB) {
            if (ea > eb) {
                std::swap(a, b);
                std::swap(ea, eb);
            }
            stack[top++] = {b, eb};
            stack[top++] = {a, ea};
        } else if (hitA) {
            stack[top++] = {a, ea};
        } else if (hitB) {
            stack[top++] = {b, eb};
        }
    }
}

template <class Visit>
void DynamicTree::VisitBox(const Aabb& box, Visit&& visit) const {
    if (root_ == kNone) return;
    std::uint32_t stack[80];
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!n.box.Overlaps(box)) continue;
        if (n.IsLeaf()) {
            visit(n.item);
            continue;
        }
        stack[top++] = n.left;
        stack[top++] = n.right;
    }
}

}  // namespace platform
