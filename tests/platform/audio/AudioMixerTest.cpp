#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

TEST(AudioMixerMathTest, DistanceAttenuationFollowsTheRollOff) {
    struct Case {
        AudioRolloff rolloff;
        float minDistance, maxDistance, distance, expected;
    };
    const Case cases[] = {
        {AudioRolloff::Linear, 1, 10, 0, 1},          {AudioRolloff::Linear, 1, 10, 1, 1},
        {AudioRolloff::Linear, 1, 10, 5.5f, 0.5f},    {AudioRolloff::Linear, 1, 10, 10, 0},
        {AudioRolloff::Linear, 1, 10, 40, 0},         {AudioRolloff::Linear, 0, 10, 2.5f, 0.75f},
        {AudioRolloff::Linear, 5, 5, 6, 0},  // no span: silent past the minimum
        {AudioRolloff::Logarithmic, 1, 500, 0.5f, 1}, {AudioRolloff::Logarithmic, 2, 500, 8, 0.25f},
        {AudioRolloff::Logarithmic, 2, 10, 40, 0.2f},  // held at min / max beyond the maximum
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected,
                    DistanceAttenuation(c.rolloff, c.minDistance, c.maxDistance, c.distance), 1e-6f)
            << "min " << c.minDistance << " max " << c.maxDistance << " at " << c.distance;
}

TEST(AudioMixerMathTest, SpatialGainsPanAndAttenuateOnlyThe3DPart) {
    ListenerPose listener;  // at the origin, right is +x
    struct Case {
        float blend;
        Vector3 position;
        float left, right;
    };
    const float far = 1 - kMaxPan;
    const Case cases[] = {
        {0, {9, 0, 0}, 0.8f, 0.8f},                        // 2D: distance and side do not matter
        {1, {0, 0, 1}, 0.8f, 0.8f},                        // straight ahead, within the minimum
        {1, {0, 0, 5.5f}, 0.4f, 0.4f},                     // halfway out: half as loud
        {1, {3, 0, 0}, 0.8f * 7 / 9 * far, 0.8f * 7 / 9},  // to the right: the left ear hears less
        {1, {-1, 0, 0}, 0.8f, 0.8f * far},
        {1, {0, 0, 12}, 0, 0},           // beyond the maximum
        {0.5f, {0, 0, 12}, 0.4f, 0.4f},  // half 2D: the flat half stays
        {1, {0, 0, 0}, 0.8f, 0.8f},      // at the listener: no side
    };
    for (const Case& c : cases) {
        const StereoGains gains =
            SpatialGains(0.8f, c.blend, AudioRolloff::Linear, 1, 10, c.position, listener);
        EXPECT_NEAR(c.left, gains.left, 1e-5f)
            << "blend " << c.blend << " at " << c.position.x << "," << c.position.z;
        EXPECT_NEAR(c.right, gains.right, 1e-5f)
            << "blend " << c.blend << " at " << c.position.x << "," << c.position.z;
    }
    // The listener's right, not the world's, decides the side.
    ListenerPose turned;
    turned.right = {0, 0, -1};  // facing -x
    const StereoGains gains = SpatialGains(1, 1, AudioRolloff::Linear, 1, 10, {0, 0, 1}, turned);
    EXPECT_LT(gains.right, gains.left);
}

TEST(AudioMixerMathTest, DopplerRaisesThePitchOfAnApproachingSound) {
    EXPECT_FLOAT_EQ(1, DopplerRatio(0, {0, 0, 10}, {0, 0, -50}, {}, {}));
    EXPECT_NEAR(343.0f / (343 - 50), DopplerRatio(1, {0, 0, 10}, {0, 0, -50}, {}, {}), 1e-4f);
    EXPECT_NEAR(343.0f / (343 + 50), DopplerRatio(1, {0, 0, 10}, {0, 0, 50}, {}, {}), 1e-4f);
    EXPECT_FLOAT_EQ(1, DopplerRatio(1, {0, 0, 10}, {30, 0, 0}, {}, {}));    // passing across
    EXPECT_FLOAT_EQ(2, DopplerRatio(1, {0, 0, 10}, {0, 0, -340}, {}, {}));  // kept within 2
}

class AudioMixerRenderTest : public testing::Test {
protected:
    AudioMixer mixer;
    std::shared_ptr<const AudioClip> constant =
        AudioClip::FromSamples("Sounds/tone", std::vector<float>(100, 0.5f), 1000);
    std::vector<float> out = std::vector<float>(2 * 40);

    int StartVoice(bool loop, StereoGains gains, float rate = 1000) {
        const int voice = mixer.Start(nullptr, constant, false, 1, loop, 0);
        mixer.Voices()[static_cast<std::size_t>(voice)].gains = gains;
        mixer.Voices()[static_cast<std::size_t>(voice)].rate = rate;
        return voice;
    }
    void Render(int frames) {
        out.assign(static_cast<std::size_t>(2 * frames), 0);
        mixer.Render(out.data(), frames, 1000);
    }
};

TEST_F(AudioMixerRenderTest, AVoiceIsMixedAtItsGainsIntoEachEar) {
    mixer.SetOutputAttached(true);
    StartVoice(false, {0.5f, 1});
    mixer.Publish();
    Render(40);
    EXPECT_FLOAT_EQ(0.25f, out[0]);
    EXPECT_FLOAT_EQ(0.5f, out[1]);
    EXPECT_FLOAT_EQ(0.25f, out[78]);
}

TEST_F(AudioMixerRenderTest, PitchResamplesAndAOneShotEndsWhileALoopGoesOn) {
    mixer.SetOutputAttached(true);
    StartVoice(false, {1, 1}, 2000);  // twice as fast: 100 samples last 50 output frames
    StartVoice(true, {1, 0}, 1000);
    mixer.Publish();
    Render(40);
    // Both voices add up to 1 on the left, which the mix bends just below full scale.
    EXPECT_FLOAT_EQ(0.75f + 0.25f * std::tanh(1.0f), out[0]);
    EXPECT_FLOAT_EQ(0.5f, out[1]);
    Render(40);
    EXPECT_FLOAT_EQ(0.5f, out[2 * 30]);      // the fast voice has ended by frame 50
    EXPECT_FLOAT_EQ(0.0f, out[2 * 30 + 1]);  // only the loop, left only
    Render(40);
    Render(40);
    EXPECT_FLOAT_EQ(0.5f, out[2 * 39]);  // past 100 samples the loop wrapped
}

TEST_F(AudioMixerRenderTest, WithoutAnOutputNothingIsMixedAndVoicesAreFreedByTheGameClock) {
    const int voice = StartVoice(false, {1, 1});
    mixer.Publish();
    Render(40);
    EXPECT_FLOAT_EQ(0, out[0]);
    mixer.Advance(0.05, 1);
    EXPECT_TRUE(mixer.Voices()[static_cast<std::size_t>(voice)].playing);
    mixer.Advance(0.06, 2);  // 110 ms of a 100 ms clip
    EXPECT_FALSE(mixer.Voices()[static_cast<std::size_t>(voice)].playing);
}

TEST_F(AudioMixerRenderTest, AStopCutsTheOutputToo) {
    mixer.SetOutputAttached(true);
    StartVoice(true, {1, 1});
    mixer.Publish();
    Render(10);
    ASSERT_FLOAT_EQ(0.5f, out[0]);
    mixer.StopSource(nullptr);
    mixer.Publish();
    Render(10);
    EXPECT_FLOAT_EQ(0, out[0]);
}

TEST_F(AudioMixerRenderTest, WhenEveryVoiceIsTakenTheOldestOneShotMakesWay) {
    std::vector<int> voices;
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
        voices.push_back(mixer.Start(nullptr, constant, true, 1, false, 0));
    EXPECT_EQ(voices.front(), mixer.Start(nullptr, constant, true, 1, false, 0));
    EXPECT_EQ(voices[1], mixer.Start(nullptr, constant, true, 1, false, 0));
}

}  // namespace
}  // namespace platform
