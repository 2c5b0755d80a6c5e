#include "platform/render/SceneFrame.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace platform {

void SceneCollector::Collect(const World& world, float aspect, SceneFrame& out) {
    out.opaque.clear();
    out.light = {kSunDirection.Normalized(), kFogDensity};
    const Camera* camera = Camera::Main(world);
    out.hasCamera = camera != nullptr;
    if (!camera) return;
    if (!(aspect > 0)) aspect = 1;

    SceneView& view = out.view;
    const Color sky = camera->clearColor;
    view.sky = sky;
    // The haze at the horizon: the clear colour washed out towards white.
    view.haze = {sky.r + (1 - sky.r) * 0.45f, sky.g + (1 - sky.g) * 0.45f,
                 sky.b + (1 - sky.b) * 0.45f, 1};
    const Transform& eye = camera->transform();
    view.eye = eye.Position();
    const Quaternion rotation = eye.Rotation();
    view.viewProjection = Matrix4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                                               camera->farClipPlane) *
                          Matrix4::View(view.eye, rotation);
    const float halfHeight = std::tan(camera->fieldOfView * Mathf::kDeg2Rad * 0.5f);
    view.forward = rotation * Vector3::Forward();
    view.right = rotation * Vector3::Right() * (halfHeight * aspect);
    view.up = rotation * Vector3::Up() * halfHeight;

    renderers_.clear();
    world.FindComponents<MeshRenderer>(renderers_);
    for (const MeshRenderer* renderer : renderers_) {
        const Transform& t = renderer->transform();
        const Vector3 scale = t.LossyScale();
        if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;
        out.opaque.push_back({renderer->shape, Matrix4::TRS(t.Position(), t.Rotation(), scale),
                              renderer->color, renderer->gridLines});
    }
}

}  // namespace platform
