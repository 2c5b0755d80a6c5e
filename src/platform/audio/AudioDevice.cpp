/*
 * Opens a stereo float output through SDL and fills its buffers from one world's mixer. Attach and
 * Detach swap the shared mixer pointer under the device lock, which SDL also holds while Callback
 * runs on its audio thread, so a swap cannot happen in the middle of a render.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioWorld.h"
#include "platform/core/World.h"

namespace platform {
namespace {
constexpr int kWantedRate = 44100;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, so the destructor balances it with exactly one quit.
    device->subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // SDL converts from float stereo to whatever the card takes; only the rate may differ.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor stops the subsystem again
    }
    device->deviceId_ = id;
    device->sampleRate_ = have.freq;
    // SDL opens devices paused. From here on the callback runs, writing silence until a world is
    // attached.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    Detach();
    if (deviceId_ != 0) SDL_CloseAudioDevice(deviceId_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Attach(World& world) {
    detail::AudioWorld* audio = &detail::AudioOf(world);
    // Detaching comes before marking the new mixer as attached; in the other order, attaching the
    // same world again would leave its mixer marked as detached.
    Detach();
    audio->mixer->SetOutputAttached(true);
    SDL_LockAudioDevice(deviceId_);
    mixer_ = audio->mixer;
    SDL_UnlockAudioDevice(deviceId_);
}

void AudioDevice::Detach() {
    if (deviceId_ == 0) return;
    SDL_LockAudioDevice(deviceId_);
    // Taken out under the lock but released after it, so the audio thread does not wait for any
    // clean-up.
    std::shared_ptr<AudioMixer> old = std::move(mixer_);
    mixer_.reset();
    SDL_UnlockAudioDevice(deviceId_);
    if (old) old->SetOutputAttached(false);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    float* out = reinterpret_cast<float*>(stream);
    // A stereo frame is 8 bytes, so 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (!device->mixer_) {
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    device->mixer_->Render(out, frames, device->sampleRate_);
}

}  // namespace platform
