#include "ads/PkgManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace ads {

void PkgManager::Awake() {
    if (Instance.KeepFirstPersistent(*this)) platform::Log::SetEnabled(showLogs);
}

void PkgManager::ShowIntrstitial() {
    // The ad network attaches here once it exists; until then a request shows nothing.
    platform::Log::Write("PkgManager: interstitial asked for; no ad network attached");
}

void PkgManager::ShowRewarded() {
    platform::Log::Write("PkgManager: rewarded video asked for; no ad network attached");
}

void PkgManager::GiveReward() {
    grantReward.Raise();
    platform::Log::Write("Grant Reward");
}

}  // namespace ads
