#include "player/AutoFire.h"

#include "campaign/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"

namespace player {

using campaign::PrefKeys;

void AutoFire::Awake() {
    if (!instance) instance = this;
}

void AutoFire::Start() {
    // Only 0 and 1 mean anything: another stored number leaves the scene's choice as it is
    // until the first press stores one of them.
    const int stored = platform::Prefs::GetInt(PrefKeys::kAF, PrefKeys::kAFDefault);
    if (stored == 0) {
        AutoFireOn = false;
        SpriteSet();
    }
    if (stored == 1) {
        AutoFireOn = true;
        SpriteSet();
    }
}

void AutoFire::AutoFireButton() {
    const bool on = !AutoFireOn;
    platform::Prefs::SetInt(PrefKeys::kAF, on ? 1 : 0);
    AutoFireOn = on;
    SpriteSet();
}

void AutoFire::SpriteSet() {
    if (platform::Image* image = GetComponent<platform::Image>())
        image->picture = AutoFireOn ? On : Off;
}

bool AutoFire::IsOn() {
    const AutoFire* live = instance.Get();
    return live && live->AutoFireOn;
}

}  // namespace player
