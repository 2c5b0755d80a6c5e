#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioMixer;
class World;

// The sound card, through SDL: stereo float output that pulls from one world's mixer on SDL's
// audio thread. Opened by the windowed run; a run without one (headless, or a machine with no
// sound device) only records what would sound.
class AudioDevice {
public:
    // nullptr, with error set, when no output device can be opened.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Plays world's sounds (replacing any world attached before); Detach falls silent.
    void Attach(World& world);
    void Detach();
    int SampleRate() const { return sampleRate_; }

private:
    AudioDevice() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned deviceId_ = 0;
    int sampleRate_ = 0;
    bool subsystemStarted_ = false;
    std::shared_ptr<AudioMixer> mixer_;  // read by the audio thread under the device lock
};

}  // namespace platform
