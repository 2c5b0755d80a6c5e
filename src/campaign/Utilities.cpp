#include "campaign/Utilities.h"

#include "platform/prefs/Prefs.h"

namespace campaign {

void Utilities::SetBool(std::string_view key, bool state) {
    platform::Prefs::SetInt(key, state ? 1 : 0);
}

bool Utilities::GetBool(std::string_view key, bool defaultValue) {
    return platform::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace campaign
