#pragma once

#include <vector>

#include "platform/anim/Animator.h"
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
// working), and each gun's muzzle flash for a moment after every shot. The body's animator
// follows the player: "AnimState" idle, walk, run (sprinting) or aim (aiming or firing), the
// "Attack" trigger at each shot and "Dead" at the death.
class PlayerView final : public platform::Component {
public:
    // How long a muzzle flash shows, seconds of game time.
    float flashSeconds = 0.05f;
    // Each gun with its flash object (index for index).
    std::vector<platform::Ref<platform::Weapon>> guns;
    std::vector<platform::Ref<platform::GameObject>> flashes;
    platform::Ref<platform::GameObject> body;
    platform::Ref<platform::GameObject> gunHolder;
    platform::Ref<platform::Animator> bodyAnimator;
    // Aims for this long after a shot, seconds.
    float aimAfterShotSeconds = 0.6f;
    // A third-person camera nearer than this to the body's capsule (a wall right behind the
    // player pulls it in) would look out from inside the figure: the body is hidden then.
    float hideBodyWithinMetres = 0.3f;

    void Start() override;
    void LateUpdate() override;

private:
    void Show(std::vector<platform::Ref<platform::MeshRenderer>>& shapes, bool show);
    void Animate(double now);
    // The camera is inside the player's figure or all but touching it.
    bool CameraInsideBody() const;

    std::vector<platform::Ref<platform::MeshRenderer>> gunShapes_;
    std::vector<platform::Ref<platform::MeshRenderer>> bodyShapes_;
    bool gunsShown_ = true, bodyShown_ = false;
    std::vector<platform::Subscription> fired_;
    std::vector<double> flashUntil_;
    double lastShotAt_ = -1e9;
    bool shotPending_ = false;
    int animState_ = -1, attack_ = -1, dead_ = -1;  // the animator's parameters
};

}  // namespace player
