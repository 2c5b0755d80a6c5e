#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace player {

// The four preferences the settings screen and the pause popup both change, read and written
// one way for both: the three switches (on exactly when the stored text is "on", absent reading
// as "on") and the look sensitivity. The music and sound switches are what the player hears:
// ApplyAudio mutes the music and effects groups to match them.
class PlayerSettings {
public:
    // The slider's range: a sensitivity of 0 would stop the view from turning at all.
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 2;
    // The mouse-look turns by this many times the stored sensitivity.
    static constexpr float kLookPerSensitivity = 4;

    static bool IsOn(std::string_view key);
    // Stores "off" for a switch that reads on, else "on"; returns the new state and applies the
    // audio switches.
    static bool Toggle(std::string_view key);
    // A switch's caption: "MUSIC: On", "Sound: Off", "TargetAssit: On".
    static std::string SwitchCaption(std::string_view key, bool on);
    // Writes the caption into the label, when there is one.
    static void ShowSwitch(const platform::Ref<platform::Text>& label, std::string_view key,
                           bool on);
    static float Sensitivity();
    // "X" and the value with two decimals: "X0.75".
    static std::string SensitivityCaption(float value);
    // What both screens show of the stored values: the three switches' captions, and the
    // slider set to the sensitivity (which runs its change handler when the value differs, as
    // a move of the slider would) with its caption.
    static void ShowStored(const platform::Ref<platform::Text>& music,
                           const platform::Ref<platform::Text>& sound,
                           const platform::Ref<platform::Text>& targetAssist,
                           const platform::Ref<platform::Slider>& slider,
                           const platform::Ref<platform::Text>& sliderCaption);
    // Stores a sensitivity the slider was moved to and captions it.
    static void StoreSensitivity(float value, const platform::Ref<platform::Text>& sliderCaption);
    // Music and effects heard or silent as the stored switches say.
    static void ApplyAudio();
    // The form-style escape of text with every "+" then written "%20" (a plus sign in the text
    // is already escaped by the first step, so only spaces end up as "%20").
    static std::string EscapeUrl(std::string_view text);
};

}  // namespace player
