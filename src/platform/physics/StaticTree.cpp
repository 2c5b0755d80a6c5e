/*
 * Builds a binary bounding-volume tree over the boxes of a fixed item set. Build starts from the
 * identity order and a root node, then Make repeatedly cuts a range of that order in two,
 * rearranging it in place, until Leaf stores a range in a node. Parents take the union of their
 * children's layer bits once both are built. Leaves refer to positions in order, not to item
 * indices.
 */
#include "platform/physics/StaticTree.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kBins = 16;
constexpr std::uint32_t kMaxLeafItems = 4;
// Below this depth the split follows the surface-area cost; past it, halves by count, so the
// depth stays within the traversal stacks whatever the input.
constexpr int kCostSplitDepth = 40;

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

struct StaticTree::Build {
    const std::vector<Item>& items;
    std::vector<std::uint32_t>& order;
    std::vector<Vector3> centroids;
    StaticTree& tree;

    // Fills a node that already exists with the bounds of order[begin, end), then makes it a leaf
    // or splits it. Needs a non-empty range; one or two items become a leaf at once.
    void Make(std::uint32_t nodeIndex, std::uint32_t begin, std::uint32_t end, int depth) {
        Aabb bounds = Aabb::Empty();
        Aabb centres = Aabb::Empty();
        for (std::uint32_t i = begin; i < end; ++i) {
            bounds.Grow(items[order[i]].bounds);
            centres.Grow(centroids[order[i]]);
        }
        std::uint32_t count = end - begin;
        tree.nodes_[nodeIndex].lo = bounds.min;
        tree.nodes_[nodeIndex].hi = bounds.max;
        if (count <= 2) return Leaf(nodeIndex, begin, count);

        // The widest spread of centres, not of boxes, picks the axis, because an item goes to a
        // side by its centre.
        Vector3 extent = centres.Extent();
        int axis =
            extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
        float lo = Axis(centres.min, axis), span = Axis(extent, axis);
        std::uint32_t middle = begin;
        if (span <= 0) {
            if (count <= kMaxLeafItems) return Leaf(nodeIndex, begin, count);
            middle = begin + count / 2;  // every centre in one place: halves by count
        } else if (depth >= kCostSplitDepth) {
            // At most 32 halvings of a 32-bit count below depth 40 give about 72 levels, under the
            // traversals' 96 stack entries.
            middle = begin + count / 2;
            std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                             [&](std::uint32_t a, std::uint32_t b) {
                                 return Axis(centroids[a], axis) < Axis(centroids[b], axis);
                             });
        } else {
            auto binOf = [&](std::uint32_t item) {
                // With lo 0 and span 8, a centre at 3 falls in bin 6, and one at 8 computes 16,
                // which the clamp brings back to 15.
                int b = static_cast<int>((Axis(centroids[item], axis) - lo) / span * kBins);
                return std::clamp(b, 0, kBins - 1);
            };
            Aabb binBounds[kBins];
            std::uint32_t binCount[kBins] = {};
            for (Aabb& b : binBounds) b = Aabb::Empty();
            for (std::uint32_t i = begin; i < end; ++i) {
                int b = binOf(order[i]);
                binBounds[b].Grow(items[order[i]].bounds);
                ++binCount[b];
            }
            // Cost of splitting after bin i: area times count on each side.
            float leftCost[kBins];
            Aabb running = Aabb::Empty();
            std::uint32_t runningCount = 0;
            for (int i = 0; i < kBins - 1; ++i) {
                running.Grow(binBounds[i]);
                runningCount += binCount[i];
                leftCost[i] = running.SurfaceArea() * static_cast<float>(runningCount);
            }
            float best = 1e38f;
            int bestBin = -1;
            running = Aabb::Empty();
            runningCount = 0;
            // Sweeps from the right, so at i the right side holds bins i to 15 and leftCost[i - 1]
            // covers the rest. Cuts with an empty side are passed over.
            for (int i = kBins - 1; i > 0; --i) {
                running.Grow(binBounds[i]);
                runningCount += binCount[i];
                float cost =
                    leftCost[i - 1] + running.SurfaceArea() * static_cast<float>(runningCount);
                if (runningCount < count && runningCount > 0 && cost < best) {
                    best = cost;
                    bestBin = i - 1;
                }
            }
            // The extra bounds area charges a split for one more step: with area 10 and 4 items a
            // leaf costs 40, so the children must total under 30.
            float leafCost = bounds.SurfaceArea() * static_cast<float>(count);
            if (count <= kMaxLeafItems && (bestBin < 0 || best + bounds.SurfaceArea() >= leafCost))
                return Leaf(nodeIndex, begin, count);
            if (bestBin < 0) {
                middle = begin + count / 2;
            } else {
                middle = static_cast<std::uint32_t>(
                    std::partition(order.begin() + begin, order.begin() + end,
                                   [&](std::uint32_t item) { return binOf(item) <= bestBin; }) -
                    order.begin());
                if (middle == begin || middle == end) middle = begin + count / 2;
            }
        }
        // Both children are added together, keeping right at left + 1, and before recursing, since
        // the left subtree appends its own nodes.
        std::uint32_t left = static_cast<std::uint32_t>(tree.nodes_.size());
        tree.nodes_.push_back({});
        tree.nodes_.push_back({});
        tree.layers_.push_back(0);
        tree.layers_.push_back(0);
        tree.solidLayers_.push_back(0);
        tree.solidLayers_.push_back(0);
        tree.nodes_[nodeIndex].first = left;
        tree.nodes_[nodeIndex].count = 0;
        Make(left, begin, middle, depth + 1);
        Make(left + 1, middle, end, depth + 1);
        tree.layers_[nodeIndex] = tree.layers_[left] | tree.layers_[left + 1];
        tree.solidLayers_[nodeIndex] = tree.solidLayers_[left] | tree.solidLayers_[left + 1];
    }

    void Leaf(std::uint32_t nodeIndex, std::uint32_t begin, std::uint32_t count) {
        tree.nodes_[nodeIndex].first = begin;
        tree.nodes_[nodeIndex].count = count;
        std::uint32_t layers = 0, solid = 0;
        for (std::uint32_t i = begin; i < begin + count; ++i) {
            layers |= items[order[i]].layers;
            // Triggers bring 0 here, so a subtree of triggers alone is skipped when a query leaves
            // them out.
            solid |= items[order[i]].solidLayers;
        }
        tree.layers_[nodeIndex] = layers;
        tree.solidLayers_[nodeIndex] = solid;
    }
};

void StaticTree::Build(const std::vector<Item>& items, std::vector<std::uint32_t>& order) {
    nodes_.clear();
    layers_.clear();
    solidLayers_.clear();
    order.resize(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    if (items.empty()) return;
    // Each leaf holds at least one item, so n items need at most 2n - 1 nodes.
    nodes_.reserve(items.size() * 2);
    layers_.reserve(items.size() * 2);
    solidLayers_.reserve(items.size() * 2);
    nodes_.push_back({});
    layers_.push_back(0);
    solidLayers_.push_back(0);
    struct Build build {
        items, order, {}, *this
    };
    build.centroids.reserve(items.size());
    // Indexed by item, so the centres stay valid while order is rearranged.
    for (const Item& item : items) build.centroids.push_back(item.bounds.Center());
    build.Make(0, 0, static_cast<std::uint32_t>(items.size()), 0);
}

}  // namespace platform
