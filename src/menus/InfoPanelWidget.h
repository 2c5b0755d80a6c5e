#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace menus {

// The message popup every screen shares: a title and up to two buttons whose actions the
// caller supplies. The buttons never close the popup by themselves; callers end their actions
// with Hide(). One per process: the first one created takes Instance and survives scene
// loads; one in a later scene removes itself.
class InfoPanelWidget final : public platform::Component {
public:
    static inline platform::WorldInstance<InfoPanelWidget> Instance;

    platform::Ref<platform::GameObject> popupRoot;  // the popup's root object
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> YesButtonText;
    platform::Ref<platform::Text> NoButtonText;
    platform::Ref<platform::Button> YesButton;
    platform::Ref<platform::Button> NoButton;

    // Shows the popup with Title. A button is shown, labelled and given its action only when
    // that action is given (an empty function is absent); otherwise it is hidden. Actions of an
    // earlier Show are removed first. The popup outlives scenes: a caller that may go away
    // while it is shown gives actions that reach it through a Ref.
    void Show(std::string Title, std::string yesButtonName, std::function<void()> success,
              std::string noButtonName, std::function<void()> failure);
    void Hide();

    void Awake() override;

private:
    // The actions of the last Show, held while the popup lives.
    platform::Subscription yesClick_;
    platform::Subscription noClick_;
};

}  // namespace menus
