/*
 * Reads and writes the shared preferences straight through the store, with no cached copy, so a
 * change made on one screen is what the other reads next. A switch press goes through Toggle,
 * which writes the store and then has ApplyAudio read it back. A slider move goes through
 * StoreSensitivity, and ShowStored brings the widgets back in line with the store.
 */
#include "player/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "campaign/PrefKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Format.h"
#include "platform/prefs/Prefs.h"

namespace player {

using campaign::PrefKeys;

bool PlayerSettings::IsOn(std::string_view key) {
    return platform::Prefs::GetString(key, PrefKeys::kSwitchDefault) == PrefKeys::kOn;
}

bool PlayerSettings::Toggle(std::string_view key) {
    // Stored text other than the "on" value reads as off, so a damaged entry turns into a proper
    // "on" at the first press.
    const bool on = !IsOn(key);
    platform::Prefs::SetString(key, on ? PrefKeys::kOn : PrefKeys::kOff);
    // Must follow the write, because ApplyAudio reads the switches from the store. For the
    // target-assist switch it only sets the same mute states again.
    ApplyAudio();
    return on;
}

std::string PlayerSettings::SwitchCaption(std::string_view key, bool on) {
    if (key == PrefKeys::kMusic) return on ? "MUSIC: On" : "MUSIC: Off";
    if (key == PrefKeys::kSound) return on ? "Sound: On" : "Sound: Off";
    if (key == PrefKeys::kTargetAssit) return on ? "TargetAssit: On" : "TargetAssit: Off";
    // A key without a caption of its own shows as itself: "abc" gives "abc: On".
    std::string caption(key);
    caption.append(on ? ": On" : ": Off");
    return caption;
}

void PlayerSettings::ShowSwitch(const platform::Ref<platform::Text>& label, std::string_view key,
                                bool on) {
    if (platform::Text* text = label.Get()) text->SetText(SwitchCaption(key, on));
}

float PlayerSettings::Sensitivity() {
    // A stored value that is no number (a damaged store) would make the view NaN; one outside
    // the slider's range (another build's, a hand-edited store) would stop, reverse or spin the
    // look while the screens show the slider's end.
    const float value =
        platform::Prefs::GetFloat(PrefKeys::kSensitivity, PrefKeys::kSensitivityDefault);
    // Has to come before the clamp, which would hand NaN back unchanged. A stored 5 reads as 2 and
    // a stored 0 as 0.1, while an infinite value gives the default.
    if (!std::isfinite(value)) return PrefKeys::kSensitivityDefault;
    return std::clamp(value, kMinSensitivity, kMaxSensitivity);
}

std::string PlayerSettings::SensitivityCaption(float value) {
    std::string caption = "X";
    caption += platform::Format::Fixed(value, 2);
    return caption;
}

void PlayerSettings::ShowStored(const platform::Ref<platform::Text>& music,
                                const platform::Ref<platform::Text>& sound,
                                const platform::Ref<platform::Text>& targetAssist,
                                const platform::Ref<platform::Slider>& slider,
                                const platform::Ref<platform::Text>& sliderCaption) {
    ShowSwitch(music, PrefKeys::kMusic, IsOn(PrefKeys::kMusic));
    ShowSwitch(sound, PrefKeys::kSound, IsOn(PrefKeys::kSound));
    ShowSwitch(targetAssist, PrefKeys::kTargetAssit, IsOn(PrefKeys::kTargetAssit));
    if (platform::Slider* s = slider.Get()) {
        s->SetValue(Sensitivity());
        // Captioned here as well, since the change handler stays silent when the slider already
        // held the value. The number is taken back from the slider, so the text tells what it
        // really shows.
        if (platform::Text* text = sliderCaption.Get())
            text->SetText(SensitivityCaption(s->Value()));
    }
}

void PlayerSettings::StoreSensitivity(float value,
                                      const platform::Ref<platform::Text>& sliderCaption) {
    // Written as given; the range is enforced when Sensitivity reads it.
    platform::Prefs::SetFloat(PrefKeys::kSensitivity, value);
    if (platform::Text* text = sliderCaption.Get()) text->SetText(SensitivityCaption(value));
}

void PlayerSettings::ApplyAudio() {
    platform::Audio::SetGroupMuted(platform::AudioGroup::Music, !IsOn(PrefKeys::kMusic));
    platform::Audio::SetGroupMuted(platform::AudioGroup::Effects, !IsOn(PrefKeys::kSound));
}

std::string PlayerSettings::EscapeUrl(std::string_view text) {
    // "a b+c" becomes "a+b%2Bc" here and "a%20b%2Bc" after the loop. Mail links take a bare plus
    // literally, so a space must not stay one.
    const std::string escaped = platform::Format::UrlEscape(text);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

}  // namespace player
