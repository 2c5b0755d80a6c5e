#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound: mono samples in [-1, 1] at a sample rate, named by its resource path
// ("Sounds/rifle_shot"). Immutable once made and shared by every emitter that plays it.
class AudioClip {
public:
    // A clip from samples (made in code, or by tests). A rate of 0 or less is refused (nullptr).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples, int sampleRate);
    // Reads a WAV file of any PCM or float format SDL reads; several channels are mixed down to
    // one. nullptr, with error set, when the file is missing or not a sound.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& file, std::string name,
                                                    std::string& error);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    // Seconds of one play at pitch 1.
    float Length() const {
        return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
    }

private:
    std::string name_;
    int sampleRate_ = 1;
    std::vector<float> samples_;
};

}  // namespace platform
