#pragma once

#include "campaign/TopBar.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Text.h"

namespace menus {

// The bar above the menu screens that shows the coin balance. One per process: the first one
// created takes Instance and survives scene loads; one in a later scene removes itself.
class TopBarWidget final : public campaign::TopBar {
public:
    // The bar of the process; also campaign::TopBar::Instance.
    static inline platform::WorldInstance<TopBarWidget> Instance;

    platform::Ref<platform::Text> coinsText;           // the coin balance
    platform::Ref<platform::GameObject> topBarWidget;  // the bar's root object

    void Show() override;
    void Hide() override;
    // Shows the current "Coins" value; called after the balance changes.
    void Refresh() override;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace menus
