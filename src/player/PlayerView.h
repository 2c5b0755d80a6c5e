#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/shooter/Weapon.h"

namespace player {

class CameraControl;

// What the player sees of their own character, on the main camera: the first-person guns in
// first person and the body in third person (their shapes are hidden, the objects keep
// working), and each gun's muzzle flash for a moment after every shot.
class PlayerView final : public platform::Component {
public:
    // How long a muzzle flash shows, seconds of game time.
    float flashSeconds = 0.05f;
    // Each gun with its flash object (index for index).
    std::vector<platform::Ref<platform::Weapon>> guns;
    std::vector<platform::Ref<platform::GameObject>> flashes;
    platform::Ref<platform::GameObject> body;
    platform::Ref<platform::GameObject> gunHolder;

    void Start() override;
    void LateUpdate() override;

private:
    void Show(std::vector<platform::Ref<platform::MeshRenderer>>& shapes, bool show);

    std::vector<platform::Ref<platform::MeshRenderer>> gunShapes_;
    std::vector<platform::Ref<platform::MeshRenderer>> bodyShapes_;
    bool thirdPersonShown_ = false;
    std::vector<platform::Subscription> fired_;
    std::vector<double> flashUntil_;
};

}  // namespace player
