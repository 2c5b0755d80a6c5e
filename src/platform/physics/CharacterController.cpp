#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsScene.h"

namespace platform {
namespace {

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Slide iterations per pass: enough for a corner of three planes.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;
// A long move gathers what it may touch afresh after this many steps.
constexpr int kStepsPerGather = 4;

}  // namespace

CharacterController::CharacterController(const CharacterController& other)
    : Collider(other),
      center(other.center),
      radius(other.radius),
      height(other.height),
      stepOffset(other.stepOffset),
      slopeLimit(other.slopeLimit),
      skinWidth(other.skinWidth),
      collisionMask(other.collisionMask) {}

Shape CharacterController::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.LossyScale();
    float r = std::fabs(radius) * MaxAbs(s.x, s.z);
    float halfCore = std::max(0.0f, std::fabs(height * s.y) * 0.5f - r);
    Vector3 mid = t.Position() + Vector3::Scale(s, center);
    return Shape::Capsule(mid - Vector3::Up() * halfCore, mid + Vector3::Up() * halfCore, r);
}

Vector3 CharacterController::FootPosition() const {
    Shape s = WorldShape();
    return s.a - Vector3::Up() * s.radius;
}

float CharacterController::FallDistance() const {
    if (grounded_) return 0;
    return std::max(0.0f, peakFootHeight_ - FootPosition().y);
}

float CharacterController::AirborneSeconds() const {
    if (grounded_) return 0;
    World* world = World::CurrentOrNull();
    return world ? static_cast<float>(world->GameTime() - leftGroundAt_) : 0.0f;
}

void CharacterController::OnEnable() {
    moving = true;  // a body always moves
    Collider::OnEnable();
    // Room for a crowded corner at once, made here rather than at its first move (which may
    // come in any frame), so that walking round finds new highs rarely.
    candidates_.reserve(64);
    nearbyStatics_.reserve(64);
    nearbyGeneration_ = ~0ull;
    grounded_ = false;
    airborne_ = true;
    peakFootHeight_ = FootPosition().y;
    if (World* world = World::CurrentOrNull()) leftGroundAt_ = world->GameTime();
}

void CharacterController::Teleport(Vector3 position) {
    std::uint64_t before = gameObject().world().PlacementStamp();
    transform().SetPosition(position);
    grounded_ = false;
    airborne_ = true;
    fallingSpeed_ = 0;
    velocity_ = Vector3::Zero();
    peakFootHeight_ = FootPosition().y;
    if (World* world = World::CurrentOrNull()) leftGroundAt_ = world->GameTime();
    if (scene_) scene_->SyncOwnMove(*this, before);
}

bool CharacterController::Blocks(const Collider& other) const {
    if (&other == this || other.isTrigger) return false;
    if (other.transform().IsChildOf(transform())) return false;
    return !Physics::IsIgnoringCollision(*this, other);
}

void CharacterController::Gather(const Aabb& region) {
    // The static colliders round about are looked up again only when the character leaves the
    // stretch they were looked up for, or the static set changes.
    PhysicsScene::Filter solid{collisionMask, false};
    if (nearbyGeneration_ != scene_->StaticGeneration() || nearbyMask_ != collisionMask ||
        !nearbyRegion_.Contains(region)) {
        nearbyRegion_ = region.Expanded(kNearbyMargin);
        nearbyGeneration_ = scene_->StaticGeneration();
        nearbyMask_ = collisionMask;
        nearbyStatics_.clear();
        scene_->VisitStaticBox(nearbyRegion_, solid, [&](const PhysicsScene::Entry& e) {
            if (&e.collider->gameObject() != &gameObject() &&
                !e.collider->transform().IsChildOf(transform()))
                nearbyStatics_.push_back({e.collider, &e.shape, e.bounds});
        });
    }
    candidates_.clear();
    bool ignoring = !ignored_.empty();
    for (const Candidate& c : nearbyStatics_)
        if (c.bounds.Overlaps(region) &&
            (!ignoring || !Physics::IsIgnoringCollision(*this, *c.collider)))
            candidates_.push_back(c);
    const std::size_t firstMoving = candidates_.size();
    scene_->VisitMovingBox(region, solid, [&](const PhysicsScene::Entry& e) {
        if (Blocks(*e.collider)) candidates_.push_back({e.collider, &e.shape, e.bounds});
    });
    // The moving ones in a fixed order (their slots), not the order the tree happens to hold
    // them in: where two contacts tie or pushes follow each other, the outcome is the same
    // whatever shape the tree has taken.
    for (std::size_t i = firstMoving + 1; i < candidates_.size(); ++i) {
        const Candidate next = candidates_[i];
        std::size_t j = i;
        for (; j > firstMoving && candidates_[j - 1].collider->slot_ > next.collider->slot_; --j)
            candidates_[j] = candidates_[j - 1];
        candidates_[j] = next;
    }
}

float CharacterController::Sweep(Vector3& p, Vector3& q, Vector3 dir, float distance,
                                 ShapeHit* contact, const Candidate** touched) {
    if (distance <= 0) return 0;
    const float r = moveRadius_;
    float best = distance;
    bool found = false;
    ShapeHit nearest;
    const Candidate* nearestCandidate = nullptr;
    Aabb swept = CapsuleBounds(p, q, r);
    swept.Grow(CapsuleBounds(p + dir * distance, q + dir * distance, r));
    swept = swept.Expanded(skinWidth);
    for (const Candidate& c : candidates_) {
        if (!c.bounds.Overlaps(swept)) continue;
        ShapeHit h;
        if (shape_query::CapsuleSweep(*c.shape, p, q, r, dir, best, skinWidth, h) &&
            (!found || h.distance < best)) {
            found = true;
            best = h.distance;
            nearest = h;
            nearestCandidate = &c;
        }
    }
    float travel = found ? std::max(0.0f, best - skinWidth) : distance;
    p += dir * travel;
    q += dir * travel;
    if (contact) *contact = nearest;
    if (touched) *touched = found ? nearestCandidate : nullptr;
    return travel;
}

bool CharacterController::SlideMove(Vector3& p, Vector3& q, Vector3 motion, bool sideways,
                                    float foot, std::uint8_t& flags) {
    bool blockedLow = false;
    float walkable = std::cos(slopeLimit * Mathf::kDeg2Rad);
    // Contacts higher than this are too tall to walk up, whatever their normal says.
    float stepTop = foot + stepOffset + 1e-3f;
    Vector3 remaining = motion;
    Vector3 planes[kSlideIterations];
    int planeCount = 0;
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = remaining.Magnitude();
        if (length < 1e-6f) break;
        Vector3 dir = remaining / length;
        ShapeHit hit;
        const Candidate* touched = nullptr;
        float travel = Sweep(p, q, dir, length, &hit, &touched);
        if (!touched) break;
        Vector3 n = hit.normal;
        // Where on the capsule it touched: the bottom cap, the top cap or the side between.
        if (hit.point.y < p.y - 1e-3f)
            flags |= kCollidedBelow;
        else if (hit.point.y > q.y + 1e-3f)
            flags |= kCollidedAbove;
        else
            flags |= kCollidedSides;
        if (sideways && n.y >= 0 && (n.y < walkable || hit.point.y > stepTop)) {
            // Too steep or too tall to walk up: a wall (one that a step up may clear when its
            // top is low enough).
            Vector3 flat(n.x, 0, n.z);
            if (flat.SqrMagnitude() > 1e-8f) n = flat.Normalized();
            if (hit.point.y <= stepTop) blockedLow = true;
        }
        Vector3 left = dir * (length - travel);
        left -= n * Vector3::Dot(left, n);
        for (int k = 0; k < planeCount; ++k) {
            if (Vector3::Dot(left, planes[k]) < -1e-6f) {
                // Into an earlier plane as well: along the crease of the two.
                Vector3 crease = Vector3::Cross(planes[k], n).Normalized();
                left = crease * Vector3::Dot(left, crease);
                break;
            }
        }
        planes[planeCount++] = n;
        if (Vector3::Dot(left, motion) <= 0) break;  // never back against the motion asked for
        remaining = left;
    }
    return blockedLow;
}

bool CharacterController::Overlaps(Vector3 p, Vector3 q, const Collider* except) const {
    const float r = moveRadius_;
    bool found = false;
    PhysicsScene::Filter solid{collisionMask, false};
    scene_->VisitBox(CapsuleBounds(p, q, r), solid, [&](const PhysicsScene::Entry& e) {
        if (found || e.collider == except || !Blocks(*e.collider)) return;
        if (shape_query::SegmentDistance(e.shape, p, q).distance < r - 1e-3f) found = true;
    });
    return found;
}

bool CharacterController::LeaveBox(const Shape& box, const Collider* collider, Vector3 p, Vector3 q,
                                   Vector3& normal, float& depth) const {
    Vector3 normals[6];
    float depths[6];
    shape_query::BoxExits(box, p, q, moveRadius_, normals, depths);
    // Downwards is no way out: below a box a body stands in is the floor it stands on, and a
    // push through that drops it out of the world. Of the others, the shortest that ends
    // clear of everything else, else the shortest.
    int order[6];
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        if (normals[i].y < -0.5f) continue;
        int j = count++;
        for (; j > 0 && depths[order[j - 1]] > depths[i]; --j) order[j] = order[j - 1];
        order[j] = i;
    }
    if (count == 0) return false;
    for (int k = 0; k < count; ++k) {
        const int i = order[k];
        const Vector3 push = normals[i] * (depths[i] + 1e-4f);
        if (!Overlaps(p + push, q + push, collider)) {
            normal = normals[i];
            depth = depths[i];
            return true;
        }
    }
    normal = normals[order[0]];
    depth = depths[order[0]];
    return true;
}

void CharacterController::Depenetrate(Vector3& p, Vector3& q) {
    const float r = moveRadius_;
    for (int i = 0; i < kDepenetrateIterations; ++i) {
        bool pushed = false;
        Aabb body = CapsuleBounds(p, q, r);
        for (const Candidate& c : candidates_) {
            if (!c.bounds.Overlaps(body)) continue;
            Vector3 normal;
            float depth;
            // A body whose core is inside a box (placed there, or a box that appeared round
            // it) leaves by the shortest way that is neither down nor into something else.
            const bool inside = c.shape->kind == ShapeKind::Box &&
                                shape_query::SegmentDistance(*c.shape, p, q).distance <=
                                    shape_query::kCoreInsideGap;
            const bool overlapping =
                inside ? LeaveBox(*c.shape, c.collider, p, q, normal, depth)
                       : shape_query::CapsulePenetration(*c.shape, p, q, r, normal, depth);
            if (overlapping && depth > 1e-5f) {
                Vector3 push = normal * (depth + 1e-4f);
                p += push;
                q += push;
                body = CapsuleBounds(p, q, r);
                pushed = true;
            }
        }
        if (!pushed) break;
    }
}

bool CharacterController::Pass(Vector3& p, Vector3& q, Vector3 across, float rise, bool lifting,
                               float foot, bool wasGrounded, std::uint8_t& flags) {
    float walkable = std::cos(slopeLimit * Mathf::kDeg2Rad);
    float lift = lifting ? Sweep(p, q, Vector3::Up(), stepOffset, nullptr, nullptr) : 0;
    Vector3 before = p;
    bool blockedLow =
        SlideMove(p, q, across + Vector3::Up() * std::max(rise, 0.0f), true, foot, flags);
    progress_ = Vector3(p.x - before.x, 0, p.z - before.z).Magnitude();

    // Down: undo the lift, make the fall, and while on the ground follow it down steps and
    // slopes up to the step height.
    float drop = lift + std::max(-rise, 0.0f);
    float snap = wasGrounded && rise <= 0 ? stepOffset : 0;
    ShapeHit ground;
    const Candidate* under = nullptr;
    Vector3 probeP = p, probeQ = q;
    float free = Sweep(probeP, probeQ, Vector3::Down(), drop + snap, &ground, &under);
    // Coming down on a ledge's edge after a step up counts as standing on the face above it
    // (the rounded bottom meets the edge before it is over the ledge); otherwise the contact's
    // own normal says how steep the ground is, so edges are walked off.
    Vector3 support = !under ? Vector3::Up()
                      : lift > 0
                          ? shape_query::SupportNormal(*under->shape, ground.point, ground.normal)
                          : ground.normal;
    bool onWalkable = under && support.y >= walkable;
    if (under && (free <= drop || onWalkable)) {
        p = probeP;
        q = probeQ;
        if (ground.point.y < p.y - 1e-3f) flags |= kCollidedBelow;
        if (onWalkable) {
            grounded_ = true;
            groundNormal_ = support;
        } else {
            // A steep slope: slide down it for what is left of the drop.
            grounded_ = false;
            groundNormal_ = Vector3::Up();
            float left = drop - free;
            if (left > 0) SlideMove(p, q, Vector3::Down() * left, false, foot, flags);
        }
    } else {
        p += Vector3::Down() * drop;
        q += Vector3::Down() * drop;
        grounded_ = false;
        groundNormal_ = Vector3::Up();
    }
    if (lifting) {
        // A step up that ends on something too steep to stand on, or on the edge of something
        // taller than a step, was no step.
        bool tooTall = under && ground.point.y > foot + stepOffset + 1e-3f;
        return !tooTall && (grounded_ || p.y <= before.y - lift + 1e-4f);
    }
    return blockedLow;
}

void CharacterController::MoveStep(Vector3& p, Vector3& q, Vector3 motion, std::uint8_t& flags) {
    Vector3 across(motion.x, 0, motion.z);
    float rise = motion.y;
    bool wasGrounded = grounded_;
    Depenetrate(p, q);
    float foot = p.y - moveRadius_;
    Vector3 startP = p, startQ = q;
    std::uint8_t startFlags = flags;

    // Walk as if there were no steps; only when something low enough to step onto stopped it,
    // try again lifted by the step offset, and keep that if it got further.
    bool blockedLow = Pass(p, q, across, rise, false, foot, wasGrounded, flags);
    if (!blockedLow || !wasGrounded || stepOffset <= 0 || rise > 0) return;
    float plainProgress = progress_;
    Vector3 plainP = p, plainQ = q;
    std::uint8_t plainFlags = flags;
    bool plainGrounded = grounded_;
    Vector3 plainNormal = groundNormal_;

    p = startP;
    q = startQ;
    flags = startFlags;
    grounded_ = wasGrounded;
    bool stepped = Pass(p, q, across, rise, true, foot, wasGrounded, flags);
    if (stepped && progress_ > plainProgress + 1e-5f) return;
    p = plainP;
    q = plainQ;
    flags = plainFlags;
    grounded_ = plainGrounded;
    groundNormal_ = plainNormal;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!scene_ || !IsActiveAndEnabled()) return kCollidedNone;
    scene_->Sync();
    Shape shape = WorldShape();
    Vector3 p = shape.a, q = shape.b;
    const float r = shape.radius;
    moveRadius_ = r;
    Vector3 startP = p;
    Vector3 startPosition = transform().Position();

    float length = motion.Magnitude();
    // Steps no longer than the radius: each sweep then moves less than the capsule is wide.
    int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(r, 0.01f))));
    steps = std::min(steps, 4096);
    Vector3 stepMotion = motion / static_cast<float>(steps);
    // Room above and below for the step up and the step down; beside, only the skin.
    float reachUp = std::max(stepOffset, 0.0f) + skinWidth + 1e-3f;
    float reachSide = skinWidth + 1e-3f;
    std::uint8_t flags = kCollidedNone;
    for (int i = 0; i < steps; ++i) {
        // What the move may touch is gathered once, or once for each run of a few steps of a
        // long move (sliding may take those anywhere within their length).
        if (i % kStepsPerGather == 0) {
            const int run = std::min(kStepsPerGather, steps - i);
            Aabb region = CapsuleBounds(p, q, r);
            if (run == 1) {
                region.Grow(CapsuleBounds(p + stepMotion, q + stepMotion, r));
            } else {
                region = region.Expanded(stepMotion.Magnitude() * static_cast<float>(run));
            }
            region.min -= Vector3(reachSide, reachUp, reachSide);
            region.max += Vector3(reachSide, reachUp, reachSide);
            Gather(region);
        }
        MoveStep(p, q, stepMotion, flags);
    }
    std::uint64_t before = scene_->world().PlacementStamp();
    transform().SetPosition(startPosition + (p - startP));
    scene_->SyncOwnMove(*this, before);

    World* world = World::CurrentOrNull();
    float dt = world ? world->DeltaTime() : 0.0f;
    velocity_ = dt > 0 ? (p - startP) / dt : Vector3::Zero();
    UpdateFallTracking();
    flags_ = static_cast<CollisionFlags>(flags);
    return flags_;
}

CollisionFlags CharacterController::SimpleMove(Vector3 speed, float gravity) {
    World* world = World::CurrentOrNull();
    float dt = world ? world->DeltaTime() : 0.0f;
    if (grounded_) fallingSpeed_ = 0;
    fallingSpeed_ += gravity * dt;
    CollisionFlags flags = Move({speed.x * dt, -fallingSpeed_ * dt, speed.z * dt});
    if (grounded_) fallingSpeed_ = 0;
    return flags;
}

void CharacterController::UpdateFallTracking() {
    float foot = FootPosition().y;
    if (grounded_) {
        if (airborne_) {
            lastLandingDrop_ = std::max(0.0f, peakFootHeight_ - foot);
            airborne_ = false;
        }
        peakFootHeight_ = foot;
        return;
    }
    if (!airborne_) {
        airborne_ = true;
        if (World* world = World::CurrentOrNull()) leftGroundAt_ = world->GameTime();
    }
    peakFootHeight_ = std::max(peakFootHeight_, foot);
}

}  // namespace platform
