#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Constrain(float value) const {
    // Rounding first keeps the result inside the range even when a bound is fractional. Halves
    // go to the even neighbour, as in the rest of the engine's rounding.
    if (wholeNumbers_) value = std::nearbyint(value);
    float low = std::min(minValue_, maxValue_);
    float high = std::max(minValue_, maxValue_);
    return std::clamp(value, low, high) + 0.0f;  // + 0 turns a -0 into 0
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float constrained = Constrain(value);
    if (constrained == value_) return;
    value_ = constrained;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    float range = maxValue_ - minValue_;
    if (std::abs(range) < 1e-12f) return 0;
    return (value_ - minValue_) / range;
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetMinValue(float minValue) {
    if (std::isnan(minValue) || minValue == minValue_) return;
    minValue_ = minValue;
    Set(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
    if (std::isnan(maxValue) || maxValue == maxValue_) return;
    maxValue_ = maxValue;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    if (wholeNumbers == wholeNumbers_) return;
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
}

}  // namespace platform
