#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"

namespace ads {

// The one ad manager of the process: every interstitial and rewarded video is asked for through
// it, and it tells listeners when a rewarded video has been watched to the end. The first one
// created becomes Instance and survives scene loads; a later one removes itself.
//
// Only the reward relay and the log switch exist so far; the ad network behind ShowIntrstitial
// and ShowRewarded comes later. Callers test Instance before calling, so a scene without a
// manager simply shows no ads.
class PkgManager final : public platform::Component {
public:
    using GrantReward = platform::WorldEvent<>;

    static inline platform::WorldInstance<PkgManager> Instance;
    // Listeners told that a rewarded video was watched to the end. Each checks
    // MyGlobalValues::rewardType and pays only its own type.
    static inline GrantReward grantReward;

    // Turns the engine log on or off when the manager is created.
    bool showLogs = true;

    // Asks for an interstitial. No ad network is attached yet: the request is only logged.
    void ShowIntrstitial();
    // Asks for a rewarded video. No ad network is attached yet: the request is only logged.
    void ShowRewarded();
    // A rewarded video was watched to the end: tells every listener of grantReward, then logs
    // "Grant Reward".
    void GiveReward();

    void Awake() override;
};

}  // namespace ads
