/*
 * Builds a small off-map stage with a rifle and a camera, and a UI image that shows what the
 * camera draws. The two halves meet in one render target: the camera writes to it and the raw
 * image reads it. The components on the image hold references back to the camera and the gun, so
 * sizing, scaling and turning are all driven from the widget.
 */
#include "player/WeaponDisplay.h"

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/WidgetFactory.h"
#include "player/CameraResolution.h"
#include "player/PlayerBuilder.h"
#include "player/RotateGunComponent.h"

namespace player {
namespace {
// Where display stages stand: far below any map, so no scene's camera or query meets them.
constexpr platform::Vector3 kStagePosition{0, -1000, 0};
// The rifle model's length, metres.
constexpr float kRifleLength = 0.9f;
// Pixels of the picture per canvas unit of the image.
constexpr float kPicturePixelsPerUnit = 1.5f;
}  // namespace

void FitModelToView::Start() {
    const platform::Camera* view = camera.Get();
    platform::GameObject* shown = model.Get();
    if (!view || !shown || modelLength <= 0) return;
    // An orthographic size is half the view's height, hence the 2. With size 1, fill 0.8 and a 0.9
    // long model the scale is 1.6 / 0.9, about 1.78. It is worked out once, so a later change of
    // the camera's size does not rescale the model.
    const float scale = 2 * view->orthographicSize * fill / modelLength;
    if (std::isfinite(scale) && scale > 0) shown->transform().SetLocalScale({scale, scale, scale});
}

WeaponDisplayParts BuildWeaponDisplay(const std::string& name, platform::GameObject* parent,
                                      platform::Vector2 anchor, platform::Vector2 size,
                                      platform::Vector2 position) {
    using platform::GameObject;
    WeaponDisplayParts parts;
    // The pixel size is cut to whole numbers: 301 units wide gives 451 pixels, not 451.5.
    const auto picture = platform::Pictures::RegisterRenderTarget(
        "Displays/" + name, static_cast<int>(size.x * kPicturePixelsPerUnit),
        static_cast<int>(size.y * kPicturePixelsPerUnit));

    GameObject* stage = platform::CreateObject(name + "Stage");
    stage->transform().SetPosition(kStagePosition);
    GameObject* eye = platform::CreateObject(name + "Camera", stage);
    // A little above the gun, looking down on it.
    eye->transform().SetLocalPosition({0, 1.6f, -5});
    // Turned only after it is positioned, since the direction depends on where the eye stands. The
    // gun is about 5.25 units away, well within the clip planes of 0.1 and 20.
    eye->transform().LookAt(kStagePosition);
    parts.camera = eye->AddComponent<platform::Camera>([&picture](platform::Camera& c) {
        c.orthographic = true;
        c.nearClipPlane = 0.1f;
        c.farClipPlane = 20;
        c.clearColor = platform::Color(0.24f, 0.28f, 0.33f, 1);
        c.cullingMask = 1u << kDisplayLayer;
        c.targetTexture = picture;
    });
    // Seen from the side, the barrel to the right and turned a little towards the viewer.
    parts.gun = platform::CreateObject(name + "Gun", stage);
    parts.gun->transform().SetLocalEulerAngles({0, 65, 0});
    BuildRifleModel(parts.gun);
    std::vector<platform::MeshRenderer*> shapes;
    // Gathered after the model is built, so that each shape gets the display layer below; the
    // camera's mask leaves out shapes on other layers.
    parts.gun->GetComponentsInChildren(shapes, true);
    stage->SetLayer(kDisplayLayer);
    eye->SetLayer(kDisplayLayer);
    parts.gun->SetLayer(kDisplayLayer);
    for (platform::MeshRenderer* shape : shapes) shape->gameObject().SetLayer(kDisplayLayer);

    using Factory = platform::WidgetFactory;
    parts.image = Factory::At(name, parent, anchor, size, position);
    auto* raw = parts.image->AddComponent<platform::RawImage>(
        [&picture](platform::RawImage& r) { r.texture = picture; });
    parts.image->AddComponent<CameraResolution>([&](CameraResolution& c) {
        c.rink = raw;
        c.camera = parts.camera;
    });
    parts.image->AddComponent<FitModelToView>([&](FitModelToView& f) {
        f.camera = parts.camera;
        f.model = parts.gun;
        f.modelLength = kRifleLength;
    });
    parts.image->AddComponent<RotateGunComponent>(
        [&](RotateGunComponent& r) { r.Gun = parts.gun; });
    return parts;
}

}  // namespace player
