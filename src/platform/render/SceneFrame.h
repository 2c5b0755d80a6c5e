#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Color.h"

namespace platform {

class World;

// The eye of a frame, taken from the main camera.
struct SceneView {
    Vector3 eye;
    Matrix4 viewProjection;
    // The camera's forward, and its right and up scaled to the half-width and half-height of
    // the view at distance 1: a pixel's view ray is forward + x * right + y * up, x and y in
    // [-1, 1] (the sky is drawn from these).
    Vector3 forward, right, up;
    Color sky;   // the camera's clear colour, overhead
    Color haze;  // at the horizon, and what distance fades into
    bool operator==(const SceneView&) const = default;
};

// The light of a frame: one sun and the distance fog.
struct SceneLight {
    Vector3 sunDirection;  // the way its light travels, unit length
    float fogDensity = 0;  // per metre
    bool operator==(const SceneLight&) const = default;
};

// One mesh to draw: which, where (its world matrix) and how it looks.
struct MeshDraw {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4 model;
    Color color;
    bool gridLines = false;
    bool operator==(const MeshDraw&) const = default;
};

// What the 3D pass draws in a frame, gathered from the world without touching the GPU. It grows
// with the scene: opaque meshes now; the places for shadow casters and for see-through effects
// (muzzle flashes, decals) are further lists beside opaque.
struct SceneFrame {
    bool hasCamera = false;  // without one only the UI is drawn, over black
    SceneView view;
    SceneLight light;
    std::vector<MeshDraw> opaque;
    bool operator==(const SceneFrame&) const = default;
};

// Gathers a frame from the world: the main camera's view for a frame of the given aspect
// (width / height), the sun, and every active MeshRenderer with a non-zero scale, in creation
// order. Keeps its storage between frames.
class SceneCollector {
public:
    // The one sun: down, forward and to the left, so that the top, the front and the two sides
    // of a box seen from behind the sun all read differently.
    static constexpr Vector3 kSunDirection{-0.45f, -0.75f, 0.5f};
    // Distance fog per metre: far ground and scenery fade into the horizon's haze.
    static constexpr float kFogDensity = 0.0045f;

    void Collect(const World& world, float aspect, SceneFrame& out);

private:
    std::vector<MeshRenderer*> renderers_;
};

}  // namespace platform
