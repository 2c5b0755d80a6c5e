/*
 * Checks how sounds get from 16-bit WAV files on disk to float samples in memory, and what the
 * caller and the log see when there is nothing to load. The fixture points the resource folder at
 * a temporary directory before each test body runs and deletes it afterwards. Tests that need
 * files write them there, then ask for clips by their path below that folder, without the .wav
 * ending. Tests that count log lines clear the history first, so that only their own loads are
 * counted.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

// Writes a 16-bit PCM WAV file of interleaved samples.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
              int channels, int rate) {
    // An ofstream does not create missing directories, so without this the open would fail and no
    // file would be written.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Both helpers copy the integer's bytes as they lie in memory, which gives WAV's little-endian
    // order on a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipTest : public testing::Test {
protected:
    // Must stay declared before world, which is bound to it: members are initialised in order of
    // declaration.
    testsupport::TestWorld test;
    World& world = test.world();
    // The process id keeps apart the tests the suite runs at once (each in its own process,
    // where a fixture's address is often the same).
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("vexmoor-clips-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));

    void SetUp() override { Audio::SetResourceFolder(folder.string()); }
    // A test that wrote no files is fine here: remove_all does not treat a missing folder as an
    // error.
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(AudioClipTest, AWavFileLoadsByResourcePathWithItsLengthAndSamples) {
    // 11025 samples at 22050 a second last 0.5 s, the length expected below.
    std::vector<std::int16_t> samples(11025);
    // Even samples are -32768 and odd ones 16384; divided by 32768 they become -1 and 0.5.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i % 2 ? 16384 : -32768);
    WriteWav(folder / "Sounds" / "rifle_shot.wav", samples, 1, 22050);

    std::shared_ptr<const AudioClip> clip = Audio::LoadClip("Sounds/rifle_shot");
    ASSERT_TRUE(clip);
    EXPECT_EQ("Sounds/rifle_shot", clip->Name());
    EXPECT_EQ(22050, clip->SampleRate());
    EXPECT_FLOAT_EQ(0.5f, clip->Length());
    ASSERT_EQ(11025u, clip->Samples().size());
    EXPECT_FLOAT_EQ(-1.0f, clip->Samples()[0]);
    EXPECT_FLOAT_EQ(0.5f, clip->Samples()[1]);
    // Loaded once: the same clip comes back.
    EXPECT_EQ(clip, Audio::LoadClip("Sounds/rifle_shot"));
}

TEST_F(AudioClipTest, AStereoFileIsMixedDownToOneChannel) {
    // Two frames of left and right: (16384 + 0) / 2 = 8192 gives 0.25, and (-16384 - 16384) / 2 =
    // -16384 gives -0.5.
    WriteWav(folder / "Music" / "menu.wav", {16384, 0, -16384, -16384}, 2, 44100);
    std::shared_ptr<const AudioClip> clip = Audio::LoadClip("Music/menu");
    ASSERT_TRUE(clip);
    ASSERT_EQ(2u, clip->Samples().size());
    EXPECT_FLOAT_EQ(0.25f, clip->Samples()[0]);
    EXPECT_FLOAT_EQ(-0.5f, clip->Samples()[1]);
}

TEST_F(AudioClipTest, AMissingOrBrokenFileGivesNoClipAndOneLogLine) {
    std::filesystem::create_directories(folder / "Sounds");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(folder / "Sounds" / "broken.wav") << "not a sound";
    Log::ClearHistory();
    EXPECT_FALSE(Audio::LoadClip("Sounds/missing"));
    EXPECT_FALSE(Audio::LoadClip("Sounds/missing"));
    EXPECT_FALSE(Audio::LoadClip("Sounds/broken"));
    // Three failed loads but two lines: asking again for the same missing name logs nothing more.
    ASSERT_EQ(2u, Log::History().size());
    EXPECT_NE(std::string::npos, Log::History()[0].find("No sound Sounds/missing"));
    EXPECT_NE(std::string::npos, Log::History()[1].find("No sound Sounds/broken"));
}

TEST_F(AudioClipTest, ASeriesIsEveryNumberedVariationUpToTheFirstGap) {
    // Number 4 is left out, so 5 exists on disk but must not be in the series.
    for (int i : {1, 2, 3, 5}) {
        WriteWav(folder / "Sounds" / ("footstep_walk_" + std::to_string(i) + ".wav"), {100, -100},
                 1, 22050);
    }
    Log::ClearHistory();
    const auto steps = Audio::LoadClipSeries("Sounds/footstep_walk");
    ASSERT_EQ(3u, steps.size());
    EXPECT_EQ("Sounds/footstep_walk_3", steps[2]->Name());
    EXPECT_TRUE(Log::History().empty());  // the gap ends the series quietly

    // With no variation 1 the series is empty, and this is logged under the first name tried.
    EXPECT_TRUE(Audio::LoadClipSeries("Sounds/footstep_swim").empty());
    ASSERT_EQ(1u, Log::History().size());
    EXPECT_NE(std::string::npos, Log::History()[0].find("No sounds Sounds/footstep_swim_1"));
}

TEST_F(AudioClipTest, AClipMadeInCodeCanBeRegisteredUnderItsName) {
    Audio::RegisterClip(AudioClip::FromSamples("Sounds/click", {0.1f, 2.0f, -3.0f}, 8000));
    std::shared_ptr<const AudioClip> clip = Audio::LoadClip("Sounds/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ((std::vector<float>{0.1f, 1.0f, -1.0f}), clip->Samples());  // kept within [-1, 1]
    // A sample rate of 0 yields no clip.
    EXPECT_FALSE(AudioClip::FromSamples("Sounds/bad", {0.1f}, 0));
}

}  // namespace
}  // namespace platform
