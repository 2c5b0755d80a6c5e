/*
 * Shows and hides the player's gun and body shapes, times the muzzle flashes and drives the body's
 * animator. Start collects the shapes and subscribes to each gun; a shot then only records times
 * and a flag, which LateUpdate turns into flashes and animation. The camera state comes from the
 * CameraControl on the same object, the movement and death state from the root of its hierarchy.
 */
#include "player/PlayerView.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "player/CameraControl.h"

namespace player {

void PlayerView::Show(std::vector<platform::Ref<platform::MeshRenderer>>& shapes, bool show) {
    for (const platform::Ref<platform::MeshRenderer>& shape : shapes)
        if (platform::MeshRenderer* renderer = shape.Get()) renderer->SetEnabled(show);
}

void PlayerView::Start() {
    std::vector<platform::MeshRenderer*> found;
    if (platform::GameObject* holder = gunHolder.Get())
        holder->GetComponentsInChildren(found, true);
    // Gun shapes are taken whether enabled or not, and the Show below switches them all on.
    for (platform::MeshRenderer* shape : found) gunShapes_.emplace_back(shape);
    found.clear();
    // Only the body's shapes that are drawn as it was built: those it keeps off (a muzzle
    // flash its own gun lights for a moment) stay off in third person.
    if (platform::GameObject* shape = body.Get()) shape->GetComponentsInChildren(found, true);
    for (platform::MeshRenderer* shape : found)
        if (shape->Enabled()) bodyShapes_.emplace_back(shape);
    // These match the initial gunsShown_ and bodyShown_. LateUpdate touches the shapes only when a
    // state changes, so a mismatch here would last until the next change of view.
    Show(gunShapes_, true);
    Show(bodyShapes_, false);
    fired_.clear();
    // An end time far in the past keeps every flash dark until its gun fires.
    flashUntil_.assign(guns.size(), -1e9);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        if (platform::Weapon* gun = guns[i].Get())
            fired_.push_back(gun->Fired.Subscribe([this, i](const platform::ShotResult&) {
                // The index ties gun, flash and end time together. A shot at 10.0 s lights its
                // flash until 10.05 and holds the aim pose until 10.6 with the default times;
                // another shot moves both ends on.
                lastShotAt_ = platform::World::Current().GameTime();
                flashUntil_[i] = lastShotAt_ + flashSeconds;
                shotPending_ = true;
            }));
        if (i < flashes.size())
            if (platform::GameObject* flash = flashes[i].Get()) flash->SetActive(false);
    }
}

void PlayerView::Animate(double now) {
    platform::Animator* animator = bodyAnimator.Get();
    if (!animator) return;
    // Looked up once and kept. A parameter whose index is negative is skipped below.
    if (animState_ < 0) {
        animState_ = animator->ParameterIndex("AnimState");
        attack_ = animator->ParameterIndex("Attack");
        dead_ = animator->ParameterIndex("Dead");
    }
    const platform::GameObject& player = transform().Root().gameObject();
    const auto* movement = player.GetComponent<platform::PlayerMovement>();
    const auto* controller = player.GetComponent<platform::PlayerController>();
    // 0 idle, 1 walk, 2 run, 3 aim.
    int state = 0;
    // Aiming wins over movement, so a player who fires while sprinting shows the aim pose until
    // the time after the shot has run out.
    if ((controller && controller->zoomed) || now < lastShotAt_ + aimAfterShotSeconds)
        state = 3;
    else if (movement && movement->moving)
        state = movement->sprinting ? 2 : 1;
    if (animState_ >= 0) animator->SetInteger(animState_, state);
    // Several shots since the last call make one trigger, since they share the flag.
    if (shotPending_ && attack_ >= 0) animator->SetTrigger(attack_);
    shotPending_ = false;
    if (dead_ >= 0 && controller) animator->SetBool(dead_, controller->IsDead());
}

// Measures the distance from the camera to the capsule's middle segment. With radius 0.4 and
// height 1.8 the segment runs from 0.4 to 1.4 m above the feet, and the body hides when the eye is
// less than 0.7 m from it.
bool PlayerView::CameraInsideBody() const {
    using platform::Vector3;
    const platform::Transform& root = transform().Root();
    const auto* movement = root.gameObject().GetComponent<platform::PlayerMovement>();
    if (!movement) return false;
    const float radius = movement->bodyRadius;
    // A capsule is never lower than its two end spheres; without this the upper end could fall
    // below the lower one.
    const float height = std::max(movement->BodyHeight(), 2 * radius);
    const Vector3 feet = root.Position();
    const Vector3 low = feet + Vector3::Up() * radius;
    const Vector3 high = feet + Vector3::Up() * (height - radius);
    const Vector3 eye = transform().Position();
    const Vector3 axis = high - low;
    // The nearest point as a fraction of the segment, clamped so that an eye above the head is
    // measured from the top end. A capsule that is just a sphere has no axis, and the test avoids
    // dividing by zero.
    const float along =
        axis.SqrMagnitude() > 0
            ? std::clamp(Vector3::Dot(eye - low, axis) / axis.SqrMagnitude(), 0.0f, 1.0f)
            : 0.0f;
    return Vector3::Distance(eye, low + axis * along) < radius + hideBodyWithinMetres;
}

void PlayerView::LateUpdate() {
    const CameraControl* camera = GetComponent<CameraControl>();
    const bool thirdPerson = camera && camera->thirdPersonActive;
    const bool showBody = thirdPerson && !CameraInsideBody();
    // Guns show exactly when the view is not third person, so equal values mean their state is
    // stale. With a third-person camera inside the body, both guns and body are hidden.
    if (showBody != bodyShown_ || thirdPerson == gunsShown_) {
        bodyShown_ = showBody;
        gunsShown_ = !thirdPerson;
        Show(gunShapes_, gunsShown_);
        Show(bodyShapes_, bodyShown_);
    }
    const double now = platform::World::Current().GameTime();
    Animate(now);
    for (std::size_t i = 0; i < flashes.size() && i < flashUntil_.size(); ++i)
        if (platform::GameObject* flash = flashes[i].Get()) {
            const bool show = now < flashUntil_[i];
            if (flash->ActiveSelf() != show) flash->SetActive(show);
        }
}

}  // namespace player
