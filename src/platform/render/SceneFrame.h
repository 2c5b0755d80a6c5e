#pragma once

#include <array>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/ui/Color.h"

namespace platform {

class Camera;
class World;

// The eye of a frame, taken from the main camera.
struct SceneView {
    Vector3 eye;
    Matrix4 viewProjection;
    // The first-person gun's: the same eye at the camera's view-model field of view, with near
    // planes of its own.
    Matrix4 viewModelProjection;
    // The camera's forward, and its right and up scaled to the half-width and half-height of
    // the view at distance 1: a pixel's view ray is forward + x * right + y * up, x and y in
    // [-1, 1] (the sky is drawn from these).
    Vector3 forward, right, up;
    Color sky;   // the camera's clear colour, overhead
    Color haze;  // at the horizon, and what distance fades into
    // Off: the frame is only cleared to sky (its alpha kept), as a display camera's is.
    bool drawSky = true;
    bool operator==(const SceneView&) const = default;
};

// A point light of the frame, its colour scaled by its intensity.
struct PointLightDraw {
    Vector3 position;
    Color color;
    float range = 0;
    bool operator==(const PointLightDraw&) const = default;
};

// The light of a frame: one sun with its shadow, the sky's and the ground's light from above
// and below (hemisphere ambient), and the distance fog.
struct SceneLight {
    Vector3 sunDirection;  // the way its light travels, unit length
    Color sunColor;
    Color skyAmbient, groundAmbient;
    float fogDensity = 0;  // per metre
    // The level of the ground: walls and figures darken towards it.
    float groundHeight = 0;
    // World to the shadow map's clip space: an orthographic box along the sun, fitted around
    // the eye and what it looks at, snapped to whole shadow texels so edges do not crawl as
    // the eye moves.
    Matrix4 shadowViewProjection;
    float shadowRadius = 0;  // half the box's width, metres
    // The point lights nearest the eye, nearest first.
    std::array<PointLightDraw, 4> pointLights{};
    int pointLightCount = 0;
    bool operator==(const SceneLight&) const = default;
};

// One mesh to draw: which, where (its world matrix) and how it looks.
struct MeshDraw {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4 model;
    Color color;
    bool gridLines = false;
    SurfacePattern pattern = SurfacePattern::None;
    float patternScale = 1;
    float shine = 0;
    Color emissive;
    BlendMode blend = BlendMode::Opaque;
    bool operator==(const MeshDraw&) const = default;
};

// What the 3D pass draws in a frame, gathered from the world without touching the GPU.
// Meshes out of view are left out of the lists that draw them (a bounding sphere against the
// view's frustum, or against the shadow's box for the casters).
struct SceneFrame {
    bool hasCamera = false;  // without one only the UI is drawn, over black
    SceneView view;
    SceneLight light;
    std::vector<MeshDraw> opaque;         // in view, in creation order
    std::vector<MeshDraw> shadowCasters;  // opaque ones within the shadow's box
    std::vector<MeshDraw> transparent;    // see-through and light-adding ones, far to near
    std::vector<MeshDraw> viewModel;      // the first-person gun: solid ones, then the rest
    bool operator==(const SceneFrame&) const = default;
};

// Gathers a frame from the world: the main camera's view for a frame of the given aspect
// (width / height), the sun, and every active MeshRenderer with a non-zero scale, in creation
// order. Keeps its storage between frames, so a warm frame allocates nothing.
class SceneCollector {
public:
    // The one sun: down, forward and to the left, so that the top, the front and the two sides
    // of a box seen from behind the sun all read differently.
    static constexpr Vector3 kSunDirection{-0.45f, -0.75f, 0.5f};
    static constexpr Color kSunColor{1.0f, 0.95f, 0.84f, 1};
    // The light that the ground throws back up: warm and dim.
    static constexpr Color kGroundAmbient{0.33f, 0.29f, 0.24f, 1};
    // Distance fog per metre: far ground and scenery fade into the horizon's haze.
    static constexpr float kFogDensity = 0.0045f;
    // Half the width of the shadow's box, metres: shadows are drawn this far around the point
    // the eye looks at.
    static constexpr float kShadowRadius = 32;
    // The shadow map's size in texels, each side.
    static constexpr int kShadowMapSize = 1024;
    static constexpr int kMaxPointLights = 4;

    void Collect(const World& world, float aspect, SceneFrame& out);
    // The same from a given camera: perspective or orthographic, its culling mask applied; a
    // camera that draws into a texture gets no sky and no fog.
    void CollectFrom(const World& world, const Camera& camera, float aspect, SceneFrame& out);

private:
    void CollectPointLights(const World& world, SceneLight& light, Vector3 eye);

    std::vector<MeshRenderer*> renderers_;
    std::vector<PointLight*> pointLights_;
};

// The vertical field of view the first-person gun is drawn at in a frame of the given aspect:
// the camera's view-model field of view, widened on frames narrower than 4:3 (a phone held
// upright) so that the gun takes the same share of the frame's width as it would at 4:3.
float ViewModelFieldOfView(float fieldOfView, float aspect);

// The radius of the sphere around a unit primitive's centre that holds all of it.
float PrimitiveBoundingRadius(PrimitiveShape shape);

}  // namespace platform
