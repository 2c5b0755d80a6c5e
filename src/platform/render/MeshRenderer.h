#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace platform {

// The basic shapes a MeshRenderer can draw, each of unit size centred on its object: a 1 m
// cube, a sphere of 1 m diameter, a capsule 2 m tall and 1 m wide (standing on y), a 1 m
// square plane facing up, and a 1 m square quad standing in the xy plane facing forward (+z),
// for marks laid on a surface (its forward along the surface's normal).
enum class PrimitiveShape { Box, Sphere, Capsule, Plane, Quad };
inline constexpr int kPrimitiveShapeCount = 5;

// A surface's look drawn by the shader, in metres of the object's own axes, so that scenery and
// figures read well without texture files. Camouflage blotches the colour with darker and
// lighter patches; a bullet hole is a dark round mark with a soft edge (for impact marks);
// terrain is open ground: wide drier and lusher patches over a fine speckle.
enum class SurfacePattern : std::uint8_t {
    None,
    GridLines,
    Concrete,
    Planks,
    MetalPanels,
    Camouflage,
    Bricks,
    BulletHole,
    Terrain,
};

// How a mesh lands in the frame: solid; see-through by its colour's alpha (glass, marks,
// tracers), drawn after the solid ones far to near; adding light (muzzle flashes, sparks),
// glowing most where it faces the eye; or soft (smoke, dust), see-through, lit alike from every
// side and thinning out to nothing at its rim.
enum class BlendMode : std::uint8_t { Opaque, Transparent, Additive, Soft };

// Draws one shape at its object's world placement; the object's scale gives the size. Its look
// is a small material: colour, shine, light of its own and a surface pattern. Attached by
// content code to whatever should be seen in a mission.
class MeshRenderer final : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Color color = Color::White();
    // Faint metre lines over the surface, so large flat ground reads as distance (the same as
    // the GridLines pattern, over any other pattern).
    bool gridLines = false;
    SurfacePattern pattern = SurfacePattern::None;
    // The pattern's size: 1 draws it at its natural size (planks 0.2 m wide, panels 1 m), 2
    // twice as large.
    float patternScale = 1;
    // 0 matte (earth, cloth) .. 1 polished (gun metal, wet paint): the sun's highlight.
    float shine = 0.15f;
    // Light of its own, added whatever the sun does (lamps, muzzle flashes, screens); black
    // for none.
    Color emissive = Color::Black();
    BlendMode blend = BlendMode::Opaque;
    // Whether it darkens what lies behind it from the sun (planes and quads never do: they lie
    // flat on what they would shadow).
    bool castsShadows = true;
    // Part of the first-person view (the gun in hand): drawn after the world in a depth range
    // of its own and at the camera's view-model field of view, so it never sinks into a wall.
    bool viewModel = false;
};

}  // namespace platform
