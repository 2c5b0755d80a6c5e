#include "platform/physics/DynamicTree.h"

#include <algorithm>

namespace platform {
namespace {

// A tree taller than this is rebuilt balanced (the traversal stacks hold 80).
constexpr int kMaxHeight = 48;

Aabb Union(const Aabb& a, const Aabb& b) {
    Aabb u = a;
    u.Grow(b);
    return u;
}

}  // namespace

std::uint32_t DynamicTree::Allocate() {
    if (free_ != kNone) {
        std::uint32_t node = free_;
        // Free nodes are chained through their parent field, starting at free_.
        free_ = nodes_[node].parent;
        nodes_[node] = Node{};
        return node;
    }
    nodes_.push_back(Node{});
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

void DynamicTree::Free(std::uint32_t node) {
    nodes_[node] = Node{};
    nodes_[node].parent = free_;
    // Rebuild scans the whole array and knows a free node by this negative height.
    nodes_[node].height = -1;
    free_ = node;
}

std::uint32_t DynamicTree::Insert(const Aabb& bounds, std::uint32_t item) {
    std::uint32_t leaf = Allocate();
    nodes_[leaf].box = bounds.Expanded(kMargin);
    // The centre as placed, from which Update measures how far and which way the item has gone.
    nodes_[leaf].placedAt = bounds.Center();
    nodes_[leaf].item = item;
    InsertLeaf(leaf);
    return leaf;
}

void DynamicTree::Remove(std::uint32_t leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

void DynamicTree::Update(std::uint32_t leaf, const Aabb& bounds) {
    Node& node = nodes_[leaf];
    if (node.box.Contains(bounds)) return;
    RemoveLeaf(leaf);
    const Vector3 centre = bounds.Center();
    const Vector3 went = centre - node.placedAt;
    Aabb box = bounds.Expanded(kMargin);
    // Stretches the new box on the side the item is heading for, so one that keeps its course
    // stays inside longer. Within kMaxLead, a shift of 0.3 raises max by 0.3 and one of -0.3
    // lowers min by 0.3.
    auto lead = [](float& low, float& high, float by) {
        by = std::clamp(by, -kMaxLead, kMaxLead);
        (by > 0 ? high : low) += by;
    };
    lead(box.min.x, box.max.x, went.x);
    lead(box.min.y, box.max.y, went.y);
    lead(box.min.z, box.max.z, went.z);
    // The reference is still valid here: RemoveLeaf relinks and frees nodes but never grows
    // nodes_.
    node.box = box;
    node.placedAt = centre;
    InsertLeaf(leaf);
}

void DynamicTree::InsertLeaf(std::uint32_t leaf) {
    if (root_ == kNone) {
        root_ = leaf;
        nodes_[leaf].parent = kNone;
        return;
    }
    // Go down where the leaf's box adds the least area, stopping where pairing with the node
    // itself costs less than going further. A node's own and grown areas, found when it was
    // weighed as a child, serve again when the descent goes on from it.
    Aabb box = nodes_[leaf].box;
    std::uint32_t at = root_;
    float area = nodes_[at].box.SurfaceArea();
    float combined = Union(nodes_[at].box, box).SurfaceArea();
    while (!nodes_[at].IsLeaf()) {
        const Node& n = nodes_[at];
        float here = 2 * combined;
        float inherited = 2 * (combined - area);
        auto descend = [&](std::uint32_t child, float& grown, float& own) {
            const Node& c = nodes_[child];
            grown = Union(c.box, box).SurfaceArea();
            if (c.IsLeaf()) return grown + inherited;
            own = c.box.SurfaceArea();
            return (grown - own) + inherited;
        };
        float grownLeft, ownLeft = 0, grownRight, ownRight = 0;
        float costLeft = descend(n.left, grownLeft, ownLeft);
        float costRight = descend(n.right, grownRight, ownRight);
        if (here < costLeft && here < costRight) break;
        const bool goLeft = costLeft < costRight;
        at = goLeft ? n.left : n.right;
        area = goLeft ? ownLeft : ownRight;
        combined = goLeft ? grownLeft : grownRight;
    }
    std::uint32_t sibling = at;
    std::uint32_t oldParent = nodes_[sibling].parent;
    std::uint32_t parent = Allocate();
    nodes_[parent].parent = oldParent;
    nodes_[parent].box = Union(box, nodes_[sibling].box);
    nodes_[parent].height = nodes_[sibling].height + 1;
    nodes_[parent].left = sibling;
    nodes_[parent].right = leaf;
    nodes_[sibling].parent = parent;
    nodes_[leaf].parent = parent;
    if (oldParent == kNone) {
        root_ = parent;
    } else if (nodes_[oldParent].left == sibling) {
        nodes_[oldParent].left = parent;
    } else {
        nodes_[oldParent].right = parent;
    }
    Refit(nodes_[leaf].parent);
    if (Height() > kMaxHeight) Rebuild();
}

void DynamicTree::Refit(std::uint32_t from) {
    for (std::uint32_t up = from; up != kNone; up = nodes_[up].parent) {
        // Children are renewed before their parent, so Balance compares current heights. A
        // rotation may put another node in this place, and the walk goes on from that one.
        up = Balance(up);
        Node& n = nodes_[up];
        n.box = Union(nodes_[n.left].box, nodes_[n.right].box);
        n.height = 1 + std::max(nodes_[n.left].height, nodes_[n.right].height);
    }
}

// Where one child of a is two or more levels taller than the other, the taller one takes a's
// place, keeping its own taller child and giving a the shorter: the rotation that keeps the
// tree's height near the logarithm of its leaves as bodies move about. Returns the node now at
// a's place.
std::uint32_t DynamicTree::Balance(std::uint32_t a) {
    Node& na = nodes_[a];
    if (na.IsLeaf() || na.height < 2) return a;
    const std::uint32_t b = na.left, c = na.right;
    const int balance = nodes_[c].height - nodes_[b].height;
    if (balance > 1) return Rotate(a, c, false);
    if (balance < -1) return Rotate(a, b, true);
    return a;
}

// Lifts a's taller child `up` (its left one when upIsLeft) into a's place.
std::uint32_t DynamicTree::Rotate(std::uint32_t a, std::uint32_t up, bool upIsLeft) {
    const std::uint32_t f = nodes_[up].left, g = nodes_[up].right;
    // up takes a's place under a's parent.
    const std::uint32_t parent = nodes_[a].parent;
    nodes_[up].parent = parent;
    if (parent == kNone)
        root_ = up;
    else if (nodes_[parent].left == a)
        nodes_[parent].left = up;
    else
        nodes_[parent].right = up;
    nodes_[a].parent = up;
    // up keeps its taller child and takes a in the place of the shorter one, which a takes in
    // the place up left.
    const bool keepF = nodes_[f].height > nodes_[g].height;
    // If a's other child has height 0 and up has height 2 over f at 1 and g at 0, f is kept and g
    // moves: a ends at 1 and up at 2, where a stood at 3 before.
    const std::uint32_t kept = keepF ? f : g, moved = keepF ? g : f;
    if (keepF) {
        nodes_[up].left = f;
        nodes_[up].right = a;
    } else {
        nodes_[up].left = a;
        nodes_[up].right = g;
    }
    if (upIsLeft)
        nodes_[a].left = moved;
    else
        nodes_[a].right = moved;
    nodes_[moved].parent = a;
    // a is renewed first because up's new box and height are made from it.
    Node& na = nodes_[a];
    na.box = Union(nodes_[na.left].box, nodes_[na.right].box);
    na.height = 1 + std::max(nodes_[na.left].height, nodes_[na.right].height);
    Node& nu = nodes_[up];
    nu.box = Union(nodes_[a].box, nodes_[kept].box);
    nu.height = 1 + std::max(na.height, nodes_[kept].height);
    return up;
}

void DynamicTree::RemoveLeaf(std::uint32_t leaf) {
    if (leaf == root_) {
        root_ = kNone;
        return;
    }
    std::uint32_t parent = nodes_[leaf].parent;
    std::uint32_t grand = nodes_[parent].parent;
    std::uint32_t sibling =
        nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
    // An interior node must have two children, so the parent goes with the leaf and the sibling
    // moves up into its place.
    if (grand == kNone) {
        root_ = sibling;
        nodes_[sibling].parent = kNone;
    } else {
        if (nodes_[grand].left == parent)
            nodes_[grand].left = sibling;
        else
            nodes_[grand].right = sibling;
        nodes_[sibling].parent = grand;
        Refit(grand);
    }
    Free(parent);
    nodes_[leaf].parent = kNone;
}

void DynamicTree::Rebuild() {
    scratch_.clear();
    for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].height < 0) continue;  // free
        if (nodes_[i].IsLeaf()) {
            scratch_.push_back(i);
        } else {
            // Only interior nodes are freed, for BuildRange to take again; leaves keep the indices
            // that Insert gave out.
            Free(i);
        }
    }
    root_ = scratch_.empty()
                ? kNone
                : BuildRange(scratch_.data(), static_cast<std::uint32_t>(scratch_.size()));
    if (root_ != kNone) nodes_[root_].parent = kNone;
}

// Needs at least one leaf, since a count of 0 would recurse without end; Rebuild checks for that.
// Halving by count rather than by position bounds the height even where centres coincide: 5 leaves
// split into 2 and 3 and give height 3.
std::uint32_t DynamicTree::BuildRange(std::uint32_t* leaves, std::uint32_t count) {
    if (count == 1) return leaves[0];
    Aabb centres = Aabb::Empty();
    for (std::uint32_t i = 0; i < count; ++i) centres.Grow(nodes_[leaves[i]].box.Center());
    Vector3 e = centres.Extent();
    int axis = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
    auto key = [&](std::uint32_t leaf) {
        Vector3 c = nodes_[leaf].box.Center();
        return axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
    };
    std::uint32_t half = count / 2;
    // Only the split matters, so ordering around the median is enough and a full sort is not
    // needed.
    std::nth_element(leaves, leaves + half, leaves + count,
                     [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    std::uint32_t left = BuildRange(leaves, half);
    std::uint32_t right = BuildRange(leaves + half, count - half);
    std::uint32_t parent = Allocate();
    Node& n = nodes_[parent];
    n.left = left;
    n.right = right;
    n.box = Union(nodes_[left].box, nodes_[right].box);
    n.height = 1 + std::max(nodes_[left].height, nodes_[right].height);
    nodes_[left].parent = parent;
    nodes_[right].parent = parent;
    return parent;
}

}  // namespace platform
