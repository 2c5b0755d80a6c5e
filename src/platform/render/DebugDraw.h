#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/ui/Color.h"

namespace platform {

// Implemented by components that draw debug shapes (an agent's eye point, its line of sight).
// While the world's debug drawing is on, every enabled one on an active object is asked once a
// frame, in the draw phase.
class DebugShapeSource {
public:
    virtual void OnDrawGizmos() = 0;

protected:
    DebugShapeSource() = default;
    DebugShapeSource(const DebugShapeSource&) = default;
    DebugShapeSource& operator=(const DebugShapeSource&) = default;
    ~DebugShapeSource() = default;
};

// One debug shape: a sphere (at a, of radius) or a line (a to b), in a colour.
struct DebugShape {
    enum class Kind : std::uint8_t { Sphere, Line };
    Kind kind = Kind::Sphere;
    Vector3 a, b;
    float radius = 0;
    Color color;
};

// The current world's debug shapes: off unless switched on. The shapes of the last drawn frame
// are kept (for the window to draw and for tests to read); a frame's list reuses its storage.
class DebugDraw {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Called by the sources while they draw; ignored while debug drawing is off.
    static void Sphere(Vector3 center, float radius, Color color);
    static void Line(Vector3 from, Vector3 to, Color color);

    // The shapes drawn in the last frame.
    static const std::vector<DebugShape>& Shapes();
    // Asks every source again now (what the draw phase does).
    static void Collect();
};

}  // namespace platform
