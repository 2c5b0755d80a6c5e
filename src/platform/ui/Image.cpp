#include "platform/ui/Image.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    // Written so that a NaN fails the first test and lands on 0.
    fillAmount_ = !(amount > 0) ? 0 : (amount > 1 ? 1 : amount);
}

}  // namespace platform
