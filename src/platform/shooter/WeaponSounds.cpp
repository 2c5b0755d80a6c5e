/*
 * Turns a gun's shots and state into sounds. OnEnable subscribes Shot to the gun's Fired event,
 * while Update polls the gun for a reload that has just begun and for a dry trigger. Both play
 * through the one emitter that Emitter finds or adds, so each sets the pitch it needs first.
 */
#include "platform/shooter/WeaponSounds.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/shooter/Weapon.h"

namespace platform {

// The state must not be 0, since the shifts would then give 0 for ever; the constructor's seed | 1
// ensures it, and a nonzero state never becomes 0.
std::uint32_t ClipPicker::Next() {
    // xorshift32: plenty for choosing among a handful of clips.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

std::shared_ptr<const AudioClip> ClipPicker::Pick(const ClipList& clips) {
    // Also keeps the modulo below from dividing by zero.
    if (clips.empty()) return nullptr;
    return clips[Next() % clips.size()];
}

float ClipPicker::Range(float min, float max) {
    // The draw runs from 0 to 10000, so both ends can come up; 5000 between 0.95 and 1.05 gives 1.
    return min + (max - min) * static_cast<float>(Next() % 10001u) / 10000.0f;
}

AudioSource* WeaponSounds::Emitter() {
    if (AudioSource* emitter = GetComponent<AudioSource>()) return emitter;
    // The player's own gun is heard flat: it is where the listener is.
    return gameObject().AddComponent<AudioSource>([](AudioSource& s) {
        s.playOnAwake = false;
        s.spatialBlend = 0;
    });
}

void WeaponSounds::OnEnable() {
    // A reload already running when this is enabled is heard as a new one.
    wasReloading_ = false;
    if (Weapon* weapon = GetComponent<Weapon>())
        fired_ = weapon->Fired.Subscribe([this](const ShotResult& shot) { Shot(shot); });
}

void WeaponSounds::OnDisable() {
    // Dropping the subscription stops Shot from being called while disabled.
    fired_ = {};
}

void WeaponSounds::Shot(const ShotResult& shot) {
    if (auto clip = picker_.Pick(shots)) {
        AudioSource* emitter = Emitter();
        emitter->pitch = picker_.Range(0.95f, 1.05f);
        emitter->PlayOneShot(clip, shotVolume);
    }
    if (!shot.hitSomething) return;
    const GameObject* hit = shot.hitObject.Get();
    // Concrete is the fallback, also when the hit object is gone; a character hit outranks the
    // tags.
    const ClipList* impacts = &concreteImpacts;
    if (shot.hitCharacter ||
        (hit && (hit->CompareTag(Weapon::kFleshTag) || hit->CompareTag(Weapon::kHeadTag))))
        impacts = &fleshImpacts;
    else if (hit && hit->CompareTag(kMetalTag))
        impacts = &metalImpacts;
    else if (hit && hit->CompareTag(kDirtTag))
        impacts = &dirtImpacts;
    PointSound settings;
    settings.volume = impactVolume;
    settings.pitch = picker_.Range(0.92f, 1.08f);
    settings.maxDistance = 30;
    Audio::PlayClipAtPoint(picker_.Pick(*impacts), shot.point, settings);
    if (shot.hitCharacter && hitMarker) Emitter()->PlayOneShot(hitMarker, hitMarkerVolume);
}

void WeaponSounds::Update() {
    const Weapon* weapon = GetComponent<Weapon>();
    if (!weapon) return;
    const bool reloading = weapon->Reloading();
    if (reloading && !wasReloading_ && reload) {
        AudioSource* emitter = Emitter();
        // Undoes the varied pitch the last shot left on the shared emitter.
        emitter->pitch = 1;
        emitter->PlayOneShot(reload);
    }
    wasReloading_ = reloading;
    // The trigger pulled on a gun with nothing left to load: a dry click.
    if (emptyClick && Input::GetButtonDown("Fire") && weapon->ammoInClip <= 0 && !reloading) {
        AudioSource* emitter = Emitter();
        emitter->pitch = 1;
        emitter->PlayOneShot(emptyClick);
    }
}

}  // namespace platform
