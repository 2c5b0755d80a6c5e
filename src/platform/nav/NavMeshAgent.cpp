#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavCorridor.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/Navigation.h"

namespace platform {

// Detour can be built with 64-bit references; passing one through Replan's 32-bit goalRef would
// cut it short.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>,
              "the agent stores 32-bit polygon references");

namespace {

using detail::Ptr;
using detail::ToVector;

// The most polygons a path corridor holds; a longer path is cut short and counts as partial.
constexpr int kCorridorPolys = 512;
// Within this distance of the end of its path an agent has arrived and its path is done.
constexpr float kArriveDistance = 0.05f;
// A destination this close to the current one is reached by stretching the path rather than
// planning it again; after this many such stretches the next destination is planned in full.
constexpr float kRetargetDistance = 2.0f;
constexpr int kMaxRetargets = 8;
// An object moved by something else further than this from where the agent could follow it
// along the surface is placed on the mesh afresh.
constexpr float kFollowTolerance = 0.3f;
// Between plans an agent looks for its corners again only when it comes within this distance
// (plus two steps) of the first, strays this far to the side of the straight leg it found them
// on, enters another polygon, or has taken this many steps since (so that a shortcut that
// opened up is soon taken).
constexpr float kCornerNearDistance = 0.5f;
constexpr float kLegTolerance = 0.1f;
constexpr int kCornerRefreshSteps = 10;

// Height is ignored, so a point above or below the surface counts as near when it is near in plan.
float HorizontalDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

std::string Describe(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<detail::NavCorridor>(kCorridorPolys)) {}

// A copy takes the settings; its corridor, path and place on the mesh are its own, made when it
// is enabled.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      radius(other.radius),
      height(other.height),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      avoidOthers(other.avoidOthers),
      corridor_(std::make_unique<detail::NavCorridor>(kCorridorPolys)),
      stopped_(other.stopped_) {}

// An agent destroyed while still enabled unregisters here; after OnDisable the flag is false and
// nothing is done twice.
NavMeshAgent::~NavMeshAgent() {
    if (registered_) Navigation::Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    // Registration does not depend on a mesh being loaded, so an agent enabled early can still be
    // placed later, by Warp for instance.
    Navigation::Register(*this);
    registered_ = true;
    if (Navigation::Mesh()) {
        Attach(transform().Position(), true);
    } else {
        Log::Write("NavMeshAgent on '" + gameObject().Name() +
                   "': no navigation mesh is loaded; it stays off the mesh until one is");
    }
}

void NavMeshAgent::OnDisable() {
    Detach();
    Navigation::Unregister(*this);
    registered_ = false;
}

bool NavMeshAgent::Attach(Vector3 position, bool logFailure) {
    Detach();
    NavMesh* mesh = Navigation::Mesh();
    if (!mesh) return false;
    Vector3 nearest;
    const dtPolyRef ref = mesh->Data().NearestPoly(position, kAgentSnapHalfExtents, &nearest);
    if (!ref) {
        if (logFailure)
            Log::Write("NavMeshAgent on '" + gameObject().Name() + "': no navigation mesh within " +
                       Describe(kAgentSnapHalfExtents) + " m of " + Describe(position) +
                       "; the agent is not on the mesh");
        return false;
    }
    corridor_->Reset(ref, Ptr(nearest));
    attached_ = true;
    meshGeneration_ = Navigation::MeshGeneration();
    position_ = nearest;
    steeringTarget_ = nearest;
    if (updatePosition) {
        transform().SetPosition(nearest);
        writtenPosition_ = nearest;
    }
    return true;
}

void NavMeshAgent::Detach() {
    attached_ = false;
    hasPath_ = false;
    pathStatus_ = NavPathStatus::None;
    velocity_ = desiredVelocity_ = separation_ = Vector3::Zero();
    remainingDistance_ = 0;
    cornerCount_ = 0;
    endInSight_ = false;
    retargets_ = 0;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!registered_) return false;
    return Attach(position, true);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    pathStatus_ = NavPathStatus::None;
    remainingDistance_ = 0;
    cornerCount_ = 0;
    endInSight_ = false;
    retargets_ = 0;
    steeringTarget_ = position_;
    if (attached_) corridor_->Reset(corridor_->FirstPoly(), Ptr(position_));
}

int NavMeshAgent::PathCorners(Vector3* out, int max) const {
    if (!hasPath_) return 0;
    const int n = std::min(max, cornerCount_);
    // Corners are packed as three floats each, so corner 2 starts at index 6. After a move they
    // are those of the last Steer until the next one refreshes them.
    for (int i = 0; i < n; ++i) out[i] = ToVector(&corners_[i * 3]);
    return n;
}

Vector3 NavMeshAgent::Destination() const {
    return hasPath_ ? ToVector(corridor_->Target()) : position_;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavMesh* navMesh = Navigation::Mesh();
    if (!attached_ || !navMesh || meshGeneration_ != Navigation::MeshGeneration()) {
        ResetPath();
        return false;
    }
    detail::NavMeshData& mesh = navMesh->Data();
    Vector3 goal;
    dtPolyRef goalRef = mesh.NearestPoly(target, kAgentSnapHalfExtents, &goal);
    if (!goalRef) goalRef = mesh.NearestPoly(target, kDestinationSnapHalfExtents, &goal);
    if (!goalRef) {
        ResetPath();
        return false;
    }
    // A destination that moved a little (a followed target) stretches the path from its old end.
    if (hasPath_ && pathStatus_ == NavPathStatus::Complete && retargets_ < kMaxRetargets &&
        HorizontalDistance(goal, ToVector(corridor_->Target())) < kRetargetDistance) {
        if (corridor_->MoveTargetPosition(Ptr(goal), mesh) && corridor_->LastPoly() == goalRef &&
            HorizontalDistance(ToVector(corridor_->Target()), goal) < 0.01f) {
            ++retargets_;
            UpdateCorners(mesh);
            return true;
        }
    }
    return Replan(mesh, goal, goalRef);
}

bool NavMeshAgent::Replan(detail::NavMeshData& mesh, Vector3 goal, std::uint32_t goalRef) {
    const dtPolyRef startRef = corridor_->FirstPoly();
    int count = 0;
    ++mesh.pathSearches;
    const dtStatus status =
        mesh.query->findPath(startRef, goalRef, Ptr(position_), Ptr(goal), &mesh.filter,
                             mesh.pathPolys.data(), &count, kCorridorPolys - 1);
    if (dtStatusFailed(status) || count == 0) {
        ResetPath();
        return false;
    }
    const dtPolyRef last = mesh.pathPolys[static_cast<std::size_t>(count - 1)];
    const bool partial = last != goalRef;
    if (partial) {
        float closest[3];
        mesh.query->closestPointOnPoly(last, Ptr(goal), closest, nullptr);
        goal = ToVector(closest);
    }
    corridor_->SetCorridor(Ptr(goal), mesh.pathPolys.data(), count);
    hasPath_ = true;
    pathStatus_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    retargets_ = 0;
    UpdateCorners(mesh);
    return true;
}

void NavMeshAgent::UpdateCorners(detail::NavMeshData& mesh) {
    cornersStale_ = false;
    cornerStepsLeft_ = kCornerRefreshSteps;
    cornersFirstPoly_ = corridor_->FirstPoly();
    cornersPathCount_ = corridor_->PathCount();
    cornerCount_ = corridor_->FindCorners(corners_, cornerFlags_, cornerPolys_, kMaxCorners, mesh);
    endInSight_ = cornerCount_ == 0 || (cornerFlags_[cornerCount_ - 1] & DT_STRAIGHTPATH_END) != 0;
    float tail = 0;
    for (int i = 1; i < cornerCount_; ++i)
        tail += Vector3::Distance(ToVector(&corners_[(i - 1) * 3]), ToVector(&corners_[i * 3]));
    if (!endInSight_)
        tail += Vector3::Distance(ToVector(&corners_[(cornerCount_ - 1) * 3]),
                                  ToVector(corridor_->Target()));
    cornerTail_ = tail;
    remainingDistance_ =
        cornerCount_ > 0 ? Vector3::Distance(position_, ToVector(corners_)) + tail : 0;
    steeringTarget_ = cornerCount_ > 0 ? ToVector(corners_) : position_;
    legStart_ = position_;
    legDirection_ = Vector3(steeringTarget_.x - position_.x, 0, steeringTarget_.z - position_.z);
    const float legLength = legDirection_.Magnitude();
    legDirection_ = legLength > 1e-4f ? legDirection_ / legLength : Vector3::Zero();
}

// The shortest way from a point further along the straight leg to the first corner is the rest
// of that leg, and the path beyond it is the same: the corners found at the leg's start still
// hold, and heading for the first keeps the agent inside the corridor. They may not hold once
// the agent has left the leg (pushed aside by others, or still turning onto it), left the
// polygons it was walking, or comes to the corner, where it must turn (not run past the corner
// or cut it into a wall).
bool NavMeshAgent::CornersNeedUpdate(float dt) const {
    if (cornerCount_ == 0 || cornerStepsLeft_ <= 0) return true;
    if (corridor_->FirstPoly() != cornersFirstPoly_ || corridor_->PathCount() != cornersPathCount_)
        return true;
    const float stepLength = std::max({speed, 1.0f, velocity_.Magnitude()}) * dt;
    const float near = kCornerNearDistance + 2 * stepLength;
    const float dx = corners_[0] - position_.x, dz = corners_[2] - position_.z;
    if (dx * dx + dz * dz <= near * near) return true;
    const float offLeg = (position_.x - legStart_.x) * legDirection_.z -
                         (position_.z - legStart_.z) * legDirection_.x;
    return std::fabs(offLeg) > kLegTolerance;
}

void NavMeshAgent::Follow(detail::NavMeshData& mesh) {
    const Vector3 p = transform().Position();
    if (updatePosition && (p - writtenPosition_).SqrMagnitude() < 1e-8f) return;
    if (!updatePosition && (p - position_).SqrMagnitude() < 1e-8f) return;
    // Moved by a body (or by hand): walk the corridor along the surface to the new place.
    if (corridor_->MovePosition(Ptr(p), mesh) &&
        HorizontalDistance(ToVector(corridor_->Pos()), p) <= kFollowTolerance) {
        position_ = ToVector(corridor_->Pos());
        cornersStale_ = true;
        if (updatePosition) {
            transform().SetPosition(position_);
            writtenPosition_ = position_;
        }
        return;
    }
    // Too far to follow: place it on the mesh again and plan its path anew.
    const bool hadPath = hasPath_;
    const Vector3 destination = Destination();
    if (Attach(p, true) && hadPath) SetDestination(destination);
}

void NavMeshAgent::Steer(detail::NavMeshData& mesh, float dt) {
    desiredVelocity_ = Vector3::Zero();
    if (!hasPath_) return;
    if (cornersStale_) {
        --cornerStepsLeft_;
        if (CornersNeedUpdate(dt)) {
            UpdateCorners(mesh);
        } else {
            // Only the first leg changed: it runs from where the agent now stands.
            cornersStale_ = false;
            remainingDistance_ = Vector3::Distance(position_, steeringTarget_) + cornerTail_;
        }
    }
    if (endInSight_ && remainingDistance_ <= kArriveDistance) {
        ResetPath();
        velocity_ = Vector3::Zero();  // arrived: it stands
        return;
    }
    if (stopped_ || speed <= 0) return;
    if (endInSight_ && remainingDistance_ <= stoppingDistance) return;
    Vector3 toward(steeringTarget_.x - position_.x, 0, steeringTarget_.z - position_.z);
    toward = toward.Normalized();
    float wanted = speed;
    if (autoBraking && endInSight_) {
        const float left = std::max(0.0f, remainingDistance_ - stoppingDistance);
        wanted = std::min(wanted, std::sqrt(2 * std::max(acceleration, 0.01f) * left));
    }
    desiredVelocity_ = toward * wanted;
}

void NavMeshAgent::Move(detail::NavMeshData& mesh, Vector3 push, float dt) {
    const float pushSpeed = std::max(speed, 1.0f);
    Vector3 wanted = desiredVelocity_ + separation_ * pushSpeed;
    const float limit = std::max(speed, pushSpeed);
    if (wanted.SqrMagnitude() > limit * limit) wanted = wanted.Normalized() * limit;
    Vector3 horizontal(velocity_.x, 0, velocity_.z);
    horizontal = Vector3::MoveTowards(horizontal, wanted, std::max(acceleration, 0.0f) * dt);

    if (updatePosition) {
        Vector3 step = horizontal * dt;
        // Never run past the end of the path.
        if (hasPath_ && endInSight_ && cornerCount_ == 1 && separation_.SqrMagnitude() == 0) {
            const float left = std::max(0.0f, remainingDistance_ - stoppingDistance);
            if (step.Magnitude() > left) step = step.Normalized() * left;
        }
        step += push;
        const Vector3 before = position_;
        if (step.SqrMagnitude() > 0) {
            const Vector3 next = position_ + step;
            if (corridor_->MovePosition(Ptr(next), mesh)) {
                position_ = ToVector(corridor_->Pos());
                cornersStale_ = true;
            }
            transform().SetPosition(position_);
            writtenPosition_ = position_;
        }
        velocity_ = (position_ - before) / dt;
    } else {
        velocity_ = horizontal;
    }

    if (updateRotation) Turn(dt);
}

void NavMeshAgent::Turn(float dt) {
    // Below 0.01 m/s the direction is mostly noise, so the agent keeps its facing.
    if (velocity_.x * velocity_.x + velocity_.z * velocity_.z <= 1e-4f) return;
    Transform& t = transform();
    // The yaw is kept here and read back only when something else turned the object.
    if (!yawKnown_ || !(t.Rotation() == writtenRotation_)) yaw_ = t.EulerAngles().y;
    const float wanted = std::atan2(velocity_.x, velocity_.z) * 57.29578f;
    // The remainder picks the shorter way round: from yaw 350 to 10 the difference of -340 becomes
    // a turn of 20, and the sum of 370 is wrapped to 10 below.
    const float turn = std::remainder(wanted - yaw_, 360.0f);
    const float most = std::max(angularSpeed, 0.0f) * dt;
    yaw_ += std::clamp(turn, -most, most);
    if (yaw_ < 0) yaw_ += 360;
    if (yaw_ >= 360) yaw_ -= 360;
    t.SetRotation(Quaternion::AngleAxis(yaw_, Vector3::Up()));
    // Reading the rotation back stores it just as the transform returns it, so the exact
    // comparison above holds until something else turns the object.
    writtenRotation_ = t.Rotation();
    yawKnown_ = true;
}

}  // namespace platform
