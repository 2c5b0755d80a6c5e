#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"

namespace player {

// Keeps a displayed model filling its display camera's view: before the first frame (after the
// camera was sized to the screen) the model is scaled to `fill` of the view's height, for a
// model `modelLength` long along its widest axis.
class FitModelToView final : public platform::Component {
public:
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::GameObject> model;
    float modelLength = 1;
    float fill = 0.8f;

    void Start() override;
};

// The layer of the shapes a display camera draws, which no scene's main camera shows.
constexpr int kDisplayLayer = 5;

// A weapon shown turning in a menu: a raw image "<name>" under parent, anchored at anchor, that
// shows the picture "Displays/<name>", drawn every frame by an orthographic display camera of a
// stage far below the scene ("<name>Stage", holding "<name>Camera" and the rifle model
// "<name>Gun", every shape on kDisplayLayer). The image carries CameraResolution (the camera
// sized to the screen), FitModelToView, and RotateGunComponent: a drag across it turns the gun.
struct WeaponDisplayParts {
    platform::GameObject* image = nullptr;
    platform::GameObject* gun = nullptr;
    platform::Camera* camera = nullptr;
};
WeaponDisplayParts BuildWeaponDisplay(const std::string& name, platform::GameObject* parent,
                                      platform::Vector2 anchor, platform::Vector2 size,
                                      platform::Vector2 position);

}  // namespace player
