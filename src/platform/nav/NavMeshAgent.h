#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMesh.h"

namespace platform {

namespace detail {
class NavCorridor;
}

// Moves its object over the world's navigation mesh towards a destination: plans a path, steers
// along it with acceleration and a top speed, keeps its feet on the surface, keeps apart from
// other agents and turns its object (yaw only) towards where it goes. The object's origin is
// taken as the agent's feet. Each agent has its own path corridor; a copy of an agent (when its
// object is instantiated) gets a fresh one and no path.
class NavMeshAgent final : public Component {
public:
    // How many corners of its path an agent keeps in view, the one it heads for first. More
    // than two: standing on a corner, the path's next points can be that corner again and then
    // the one after, and with only two asked for both are pruned as reached, which read as the
    // path's end.
    static constexpr int kMaxCorners = 4;

    float speed = 3.5f;        // top speed, m/s; 0 stands still
    float acceleration = 8;    // m/s², also used to brake
    float angularSpeed = 120;  // degrees per second of turning towards the velocity
    float radius = 0.5f;       // how far other agents are kept off
    float height = 2;
    float stoppingDistance = 0;  // stops this far before the end of the path (path kept)
    bool autoBraking = true;     // slows down to arrive at the end of the path without overshooting
    // Off: the agent steers (velocity, corners) but does not move its object; whoever moves the
    // object (a body with collision) does, and the agent follows it each frame.
    bool updatePosition = true;
    bool updateRotation = true;  // off: the object's rotation is left alone
    // Off: this agent does not steer round other agents (something else, such as bodies that
    // collide, keeps them apart); the others still steer round it.
    bool avoidOthers = true;

    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Plans a path to the point of the mesh nearest target (within kDestinationSnapHalfExtents).
    // True, with HasPath true at once, when a path to it or towards it exists; false, and no
    // path, when the agent is off the mesh or target is too far from it.
    bool SetDestination(Vector3 target);
    // Where the current path ends (the destination's point on the mesh, or the nearest reachable
    // point for a partial path); the agent's position without a path.
    Vector3 Destination() const;
    bool HasPath() const { return hasPath_; }
    NavPathStatus PathStatus() const { return hasPath_ ? pathStatus_ : NavPathStatus::None; }
    void ResetPath();
    // A stopped agent brakes and stands, keeping its path; it goes on once resumed.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    // Distance left along the path (0 without a path).
    float RemainingDistance() const { return hasPath_ ? remainingDistance_ : 0; }
    Vector3 Velocity() const { return velocity_; }
    // The velocity the agent steers for this frame, before acceleration limits it.
    Vector3 DesiredVelocity() const { return desiredVelocity_; }
    // The path corner the agent is heading for (its position without a path).
    Vector3 SteeringTarget() const { return steeringTarget_; }
    // The next corners of the path (at most max, and at most kMaxCorners), nearest first, as
    // last looked for (at a plan, and on the way whenever they may have changed); the last is
    // the path's end when PathEndInSight.
    int PathCorners(Vector3* out, int max) const;
    bool PathEndInSight() const { return hasPath_ && endInSight_; }
    // The agent's position on the mesh (the object's own when updatePosition is off and the
    // body moved it).
    Vector3 NextPosition() const { return position_; }
    bool IsOnNavMesh() const { return attached_; }
    // Moves the agent (and its object) to the mesh point nearest position, dropping its path.
    // False, and the agent off the mesh, when there is none within kAgentSnapHalfExtents.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    friend struct NavAgentStepper;

    bool Attach(Vector3 position, bool logFailure);
    void Detach();
    // Re-reads the object's position when something else moved it.
    void Follow(detail::NavMeshData& mesh);
    void Steer(detail::NavMeshData& mesh, float deltaSeconds);
    void Move(detail::NavMeshData& mesh, Vector3 push, float deltaSeconds);
    void Turn(float deltaSeconds);
    void UpdateCorners(detail::NavMeshData& mesh);
    bool CornersNeedUpdate(float deltaSeconds) const;
    bool Replan(detail::NavMeshData& mesh, Vector3 goal, std::uint32_t goalPoly);

    std::unique_ptr<detail::NavCorridor> corridor_;
    bool registered_ = false;
    bool attached_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    NavPathStatus pathStatus_ = NavPathStatus::None;
    std::uint64_t meshGeneration_ = 0;
    Vector3 position_;         // on the mesh
    Vector3 writtenPosition_;  // what the agent last gave its object
    Vector3 velocity_;
    Vector3 desiredVelocity_;
    Vector3 steeringTarget_;
    Vector3 separation_;
    float remainingDistance_ = 0;
    bool endInSight_ = false;   // the last corner found is the end of the path
    bool cornersStale_ = true;  // moved since the corners were found
    // What the corners were found with: the corridor's first polygon and length, and the
    // steps left before they are looked for again even if nothing else asks for it.
    std::uint32_t cornersFirstPoly_ = 0;
    int cornersPathCount_ = 0;
    int cornerStepsLeft_ = 0;
    float cornerTail_ = 0;  // path length from the first corner on to the end
    // Where the agent stood when it found them, and the way from there to the first corner.
    Vector3 legStart_;
    Vector3 legDirection_;
    int retargets_ = 0;  // cheap target moves since the last full plan
    float yaw_ = 0;      // degrees, as last given to the object
    bool yawKnown_ = false;
    Quaternion writtenRotation_;
    float corners_[kMaxCorners * 3] = {};
    unsigned char cornerFlags_[kMaxCorners] = {};
    std::uint32_t cornerPolys_[kMaxCorners] = {};
    int cornerCount_ = 0;
};

}  // namespace platform
