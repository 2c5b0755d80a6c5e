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
// the default; any finite value is the player's own.
TEST(PlayerSettingsTest, AStoredSensitivityThatIsNoNumberReadsAsTheDefault) {
    const struct {
        float stored;
        float read;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), PrefKeys::kSensitivityDefault},
        {std::numeric_limits<float>::infinity(), PrefKeys::kSensitivityDefault},
        {-std::numeric_limits<float>::infinity(), PrefKeys::kSensitivityDefault},
        {1.5f, 1.5f},
        {0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        testsupport::TestWorld test;
        platform::Prefs::SetFloat(PrefKeys::kSensitivity, c.stored);
        EXPECT_EQ(c.read, PlayerSettings::Sensitivity());
    }
}

}  // namespace
}  // namespace player
