#pragma once

#include <array>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/shooter/WeaponSounds.h"

namespace platform {

class AudioSource;
class Grenade;
struct HitInfo;

// What the player's body and grenades sound like, on the player's root (beside its
// PlayerController and PlayerMovement): footsteps while walking or running on the ground
// (running steps faster and louder; none while prone or in the air), a grunt when hurt (not
// more often than hurtInterval), and for each grenade thrown its throw, its bounces and its
// blast where it goes off. The body's sounds come from an emitter on the root (added if
// missing); a grenade's from where it is.
class PlayerSounds final : public Component {
public:
    ClipList walkSteps, runSteps, hurt;
    std::shared_ptr<const AudioClip> grenadeThrow;
    ClipList grenadeBounces, explosions;
    float walkStepSeconds = 0.5f;
    float runStepSeconds = 0.32f;
    float walkVolume = 0.35f;
    float runVolume = 0.55f;
    float hurtVolume = 0.9f;
    float hurtInterval = 0.4f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Flight {
        Ref<Grenade> grenade;
        Vector3 position;
        Vector3 velocity;
        bool exploded = false;
    };
    AudioSource* Emitter();
    void Subscribe();
    void Hurt(const HitInfo& hit);
    void Thrown(GameObject& grenade);

    Subscription damaged_, thrown_;
    std::array<Flight, 6> flights_{};  // grenades in the air or on the ground
    ClipPicker picker_{0x51ED270Bu};
    double nextStep_ = 0;
    double lastHurt_ = -1e9;
};

}  // namespace platform
