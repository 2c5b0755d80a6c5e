#include "platform/render/SceneFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// The view model's clip planes: the gun sits within a metre of the eye.
constexpr float kViewModelNear = 0.01f;
constexpr float kViewModelFar = 20;
// How far the shadow's box reaches towards and away from the sun from its centre: casters up
// to this far behind the view still throw their shadows into it.
constexpr float kShadowDepth = 150;

struct Plane {
    Vector3 normal;
    float offset = 0;
};

// The six planes of a view-projection's frustum, pointing inward (unnormalised; a sphere test
// scales the radius by the normal's length).
std::array<Plane, 6> FrustumPlanes(const Matrix4& m) {
    std::array<Plane, 6> planes;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            Plane& p = planes[static_cast<std::size_t>(axis * 2 + side)];
            p.normal = {m.At(3, 0) + sign * m.At(axis, 0), m.At(3, 1) + sign * m.At(axis, 1),
                        m.At(3, 2) + sign * m.At(axis, 2)};
            p.offset = m.At(3, 3) + sign * m.At(axis, 3);
        }
    return planes;
}

bool SphereInside(const std::array<Plane, 6>& planes, Vector3 centre, float radius) {
    for (const Plane& p : planes)
        if (Vector3::Dot(p.normal, centre) + p.offset < -radius * p.normal.Magnitude())
            return false;
    return true;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

float ViewModelFieldOfView(float fieldOfView, float aspect) {
    // The vertical field of view that shows a 4:3 frame's width at the given one.
    constexpr float kNarrowest = 4.0f / 3;
    if (!(aspect > 0) || aspect >= kNarrowest) return fieldOfView;
    const float halfWidth = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f) * kNarrowest;
    return 2 * std::atan(halfWidth / aspect) * Mathf::kRad2Deg;
}

float PrimitiveBoundingRadius(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return 0.8660254f;  // half the cube's diagonal
        case PrimitiveShape::Sphere:
            return 0.5f;
        case PrimitiveShape::Capsule:
            return 1;
        case PrimitiveShape::Plane:
        case PrimitiveShape::Quad:
            return 0.7071068f;
    }
    return 1;
}

void SceneCollector::CollectPointLights(const World& world, SceneLight& light, Vector3 eye) {
    light.pointLights = {};
    light.pointLightCount = 0;
    pointLights_.clear();
    world.FindComponents<PointLight>(pointLights_);
    // Keeps the nearest few, in order, by insertion into the short array.
    std::array<float, kMaxPointLights> distances{};
    for (const PointLight* source : pointLights_) {
        if (!(source->range > 0) || !(source->intensity > 0)) continue;
        const Vector3 at = source->transform().Position();
        const float d = (at - eye).SqrMagnitude();
        int slot = light.pointLightCount;
        while (slot > 0 && distances[static_cast<std::size_t>(slot - 1)] > d) --slot;
        if (slot >= kMaxPointLights) continue;
        const int last = std::min(light.pointLightCount, kMaxPointLights - 1);
        for (int i = last; i > slot; --i) {
            distances[static_cast<std::size_t>(i)] = distances[static_cast<std::size_t>(i - 1)];
            light.pointLights[static_cast<std::size_t>(i)] =
                light.pointLights[static_cast<std::size_t>(i - 1)];
        }
        const Color c = source->color;
        const float k = source->intensity;
        distances[static_cast<std::size_t>(slot)] = d;
        light.pointLights[static_cast<std::size_t>(slot)] = {
            at, {c.r * k, c.g * k, c.b * k, 1}, source->range};
        light.pointLightCount = std::min(light.pointLightCount + 1, kMaxPointLights);
    }
}

void SceneCollector::Collect(const World& world, float aspect, SceneFrame& out) {
    if (const Camera* camera = Camera::Main(world)) {
        CollectFrom(world, *camera, aspect, out);
        return;
    }
    out.opaque.clear();
    out.shadowCasters.clear();
    out.transparent.clear();
    out.viewModel.clear();
    out.hasCamera = false;
    out.light = {};
}

void SceneCollector::CollectFrom(const World& world, const Camera& cam, float aspect,
                                 SceneFrame& out) {
    const Camera* camera = &cam;
    // A display (a camera drawing into a picture) shows its own few shapes: no sky, no fog,
    // no shadows, nothing darkened towards a ground it does not stand on.
    const bool display = camera->targetTexture != nullptr;
    out.opaque.clear();
    out.shadowCasters.clear();
    out.transparent.clear();
    out.viewModel.clear();
    out.hasCamera = true;
    if (!(aspect > 0)) aspect = 1;

    SceneView& view = out.view;
    const Color sky = camera->clearColor;
    view.sky = sky;
    view.drawSky = !display;
    // The haze at the horizon: the clear colour washed out towards white.
    view.haze = {sky.r + (1 - sky.r) * 0.45f, sky.g + (1 - sky.g) * 0.45f,
                 sky.b + (1 - sky.b) * 0.45f, 1};
    const Transform& eye = camera->transform();
    view.eye = eye.Position();
    const Quaternion rotation = eye.Rotation();
    const Matrix4 viewMatrix = Matrix4::View(view.eye, rotation);
    if (camera->orthographic) {
        const float size = camera->orthographicSize > 0 ? camera->orthographicSize : 1;
        view.viewProjection = Matrix4::Orthographic(size * aspect, size, camera->nearClipPlane,
                                                    camera->farClipPlane) *
                              viewMatrix;
    } else {
        view.viewProjection = Matrix4::Perspective(camera->fieldOfView, aspect,
                                                   camera->nearClipPlane, camera->farClipPlane) *
                              viewMatrix;
    }
    view.viewModelProjection =
        Matrix4::Perspective(ViewModelFieldOfView(camera->viewModelFieldOfView, aspect), aspect,
                             kViewModelNear, kViewModelFar) *
        viewMatrix;
    const float halfHeight = std::tan(camera->fieldOfView * Mathf::kDeg2Rad * 0.5f);
    view.forward = rotation * Vector3::Forward();
    view.right = rotation * Vector3::Right() * (halfHeight * aspect);
    view.up = rotation * Vector3::Up() * halfHeight;

    SceneLight& light = out.light;
    light.sunDirection = kSunDirection.Normalized();
    light.sunColor = kSunColor;
    // The sky's light: its haze, half-way to a neutral grey, so shade is cool but not blue.
    light.skyAmbient = Mix(view.haze, Color{0.8f, 0.8f, 0.8f, 1}, 0.5f);
    light.groundAmbient = kGroundAmbient;
    light.fogDensity = display ? 0 : kFogDensity;
    light.groundHeight = display ? view.eye.y - 1e4f : 0;
    light.shadowRadius = kShadowRadius;
    CollectPointLights(world, light, view.eye);

    // The shadow's box: centred ahead of the eye along the level ground, where most of what is
    // seen lies, and snapped to whole texels in the sun's view.
    const Quaternion sunRotation = Quaternion::LookRotation(
        light.sunDirection,
        std::fabs(light.sunDirection.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    const Vector3 sunRight = sunRotation * Vector3::Right();
    const Vector3 sunUp = sunRotation * Vector3::Up();
    Vector3 ahead{view.forward.x, 0, view.forward.z};
    ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Vector3::Zero();
    Vector3 centre = view.eye + ahead * (kShadowRadius * 0.45f);
    const float texel = 2 * kShadowRadius / static_cast<float>(kShadowMapSize);
    const float along = Vector3::Dot(centre, light.sunDirection);
    const float across = std::round(Vector3::Dot(centre, sunRight) / texel) * texel;
    const float upward = std::round(Vector3::Dot(centre, sunUp) / texel) * texel;
    centre = sunRight * across + sunUp * upward + light.sunDirection * along;
    light.shadowViewProjection =
        Matrix4::Orthographic(kShadowRadius, kShadowRadius, -kShadowDepth, kShadowDepth) *
        Matrix4::View(centre, sunRotation);

    const std::array<Plane, 6> inView = FrustumPlanes(view.viewProjection);
    renderers_.clear();
    world.FindComponents<MeshRenderer>(renderers_);
    for (int pass = 0; pass < 2; ++pass) {
        // Everything but the view model's effects first; they follow its solid parts.
        for (const MeshRenderer* renderer : renderers_) {
            if ((camera->cullingMask & (1u << (renderer->gameObject().Layer() & 31))) == 0)
                continue;
            const bool solid = renderer->blend == BlendMode::Opaque;
            const bool viewModelEffect = renderer->viewModel && !solid;
            if (viewModelEffect != (pass == 1)) continue;
            const Transform& t = renderer->transform();
            const Vector3 scale = t.LossyScale();
            if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;
            const Vector3 position = t.Position();
            const MeshDraw draw{renderer->shape,   Matrix4::TRS(position, t.Rotation(), scale),
                                renderer->color,   renderer->gridLines,
                                renderer->pattern, renderer->patternScale,
                                renderer->shine,   renderer->emissive,
                                renderer->blend};
            if (renderer->viewModel) {
                out.viewModel.push_back(draw);
                continue;
            }
            const float radius =
                PrimitiveBoundingRadius(renderer->shape) *
                std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            // Flat shapes (ground, patches, marks) lie on what they would shadow.
            const bool flat =
                renderer->shape == PrimitiveShape::Plane || renderer->shape == PrimitiveShape::Quad;
            if (solid && renderer->castsShadows && !display && !flat) {
                // Within the box across the sun; along it, the box reaches far enough.
                const Vector3 offset = position - centre;
                if (std::fabs(Vector3::Dot(offset, sunRight)) <= kShadowRadius + radius &&
                    std::fabs(Vector3::Dot(offset, sunUp)) <= kShadowRadius + radius)
                    out.shadowCasters.push_back(draw);
            }
            if (!SphereInside(inView, position, radius)) continue;
            (solid ? out.opaque : out.transparent).push_back(draw);
        }
    }
    // See-through things are drawn far to near, so nearer ones cover farther ones.
    const Vector3 from = view.eye;
    std::sort(out.transparent.begin(), out.transparent.end(),
              [from](const MeshDraw& a, const MeshDraw& b) {
                  const Vector3 pa{a.model.m[12], a.model.m[13], a.model.m[14]};
                  const Vector3 pb{b.model.m[12], b.model.m[13], b.model.m[14]};
                  return (pa - from).SqrMagnitude() > (pb - from).SqrMagnitude();
              });
}

}  // namespace platform
