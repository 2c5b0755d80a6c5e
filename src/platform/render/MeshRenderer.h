#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace platform {

// The basic shapes a MeshRenderer can draw, each of unit size centred on its object: a 1 m
// cube, a sphere of 1 m diameter, a capsule 2 m tall and 1 m wide (standing on y), and a 1 m
// square plane facing up.
enum class PrimitiveShape { Box, Sphere, Capsule, Plane };

// Draws one shape in a flat colour at its object's world placement; the object's scale gives
// the size. Attached by content code to whatever should be seen in a mission.
class MeshRenderer final : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Color color = Color::White();
    // Faint metre lines over the surface, so large flat ground reads as distance.
    bool gridLines = false;
};

}  // namespace platform
