#include "player/PlayerSettings.h"

#include <gtest/gtest.h>

#include <limits>

#include "campaign/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

namespace player {
namespace {

using campaign::PrefKeys;

// The look sensitivity drives the mouse look every frame: a stored value that is no number
// (a damaged or hand-edited store) would turn the view and the walk into NaN, so it reads as
// the default; one outside the slider's range reads as the nearer end (a negative one turned
// the view the wrong way, a huge one spun it, while the slider showed its end); a text where a
// number belongs reads as the default.
TEST(PlayerSettingsTest, AStoredSensitivityThatIsNoNumberOrOutOfRangeReadsSafely) {
    const struct {
        float stored;
        float read;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), PrefKeys::kSensitivityDefault},
        {std::numeric_limits<float>::infinity(), PrefKeys::kSensitivityDefault},
        {-std::numeric_limits<float>::infinity(), PrefKeys::kSensitivityDefault},
        {1.5f, 1.5f},
        {PlayerSettings::kMinSensitivity, PlayerSettings::kMinSensitivity},
        {PlayerSettings::kMaxSensitivity, PlayerSettings::kMaxSensitivity},
        {0.0f, PlayerSettings::kMinSensitivity},
        {-5.0f, PlayerSettings::kMinSensitivity},
        {1e9f, PlayerSettings::kMaxSensitivity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        testsupport::TestWorld test;
        platform::Prefs::SetFloat(PrefKeys::kSensitivity, c.stored);
        EXPECT_EQ(c.read, PlayerSettings::Sensitivity());
    }
    testsupport::TestWorld test;
    platform::Prefs::SetString(PrefKeys::kSensitivity, "fast");
    EXPECT_EQ(PlayerSettings::Sensitivity(), PrefKeys::kSensitivityDefault);
}

}  // namespace
}  // namespace player
