/*
 * Turns raw samples or a WAV file into a shared mono clip. LoadWav has SDL decode the file and
 * convert it to float, averages the channels and passes the result to FromSamples. Both ways in
 * therefore end with the same check of the rate and the same clamping of the samples.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate) {
    // Length() divides by the rate, so 0 must not get in.
    if (sampleRate <= 0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->samples_ = std::move(samples);
    for (float& s : clip->samples_) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& file, std::string name,
                                                    std::string& error) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    // Converted to 32-bit float at the file's own rate and channel count; the mixer resamples.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels,
                          wav.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 16-bit samples
    // become 2000 bytes of floats.
    std::vector<Uint8> converted(static_cast<std::size_t>(length) *
                                 static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(converted.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL_ConvertAudio fills in len_cvt, so without a conversion the file's own length counts.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    const std::size_t channels = wav.channels > 0 ? wav.channels : 1;
    // Integer division drops an incomplete last frame; 4096 bytes of stereo floats give 512
    // frames.
    const std::size_t frames = bytes / sizeof(float) / channels;
    std::vector<float> mono(frames);
    const float* samples = reinterpret_cast<const float*>(converted.data());
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += samples[i * channels + c];
        // The average, unlike the sum, stays in range: 0.8 and 0.4 give 0.6.
        mono[i] = sum / static_cast<float>(channels);
    }
    return FromSamples(std::move(name), std::move(mono), wav.freq);
}

}  // namespace platform
