/*
 * Publishes the first live overlay through Instance and switches its root object on and off,
 * skipping an empty root reference.
 */
#include "campaign/LoadingWidget.h"

namespace campaign {

void LoadingWidget::Awake() {
    if (!Instance) Instance = this;
}

void LoadingWidget::Show() {
    if (platform::GameObject* root = overlayRoot.Get()) root->SetActive(true);
}

void LoadingWidget::Hide() {
    if (platform::GameObject* root = overlayRoot.Get()) root->SetActive(false);
}

}  // namespace campaign
