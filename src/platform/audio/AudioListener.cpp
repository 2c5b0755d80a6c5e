/*
 * Keeps the current world's list of listeners in step with which of them are enabled, in the order
 * they were enabled.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioWorld.h"

namespace platform {

void AudioListener::OnEnable() {
    if (detail::AudioWorld* audio = detail::CurrentAudio()) {
        Ref<AudioListener> self(this);
        // A listener already in the list keeps its place.
        if (std::find(audio->listeners.begin(), audio->listeners.end(), self) ==
            audio->listeners.end())
            audio->listeners.push_back(self);
    }
}

void AudioListener::OnDisable() {
    if (detail::AudioWorld* audio = detail::CurrentAudio())
        std::erase(audio->listeners, Ref<AudioListener>(this));
}

}  // namespace platform
