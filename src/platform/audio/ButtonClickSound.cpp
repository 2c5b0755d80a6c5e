/*
 * Plays a click for any button press as a one-shot, so quick clicks overlap. Without an emitter or
 * a clip, the press stays silent.
 */
#include "platform/audio/ButtonClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace platform {

void ButtonClickSound::OnEnable() {
    clicks_ = Button::OnAnyClick.Subscribe([this](Button& button) { Clicked(button); });
}

void ButtonClickSound::OnDisable() {
    clicks_ = {};
}

void ButtonClickSound::Clicked(Button&) {
    if (AudioSource* emitter = GetComponent<AudioSource>(); emitter && clip)
        emitter->PlayOneShot(clip, volume);
}

}  // namespace platform
