#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/WidgetEvent.h"

namespace platform {

// A value between a minimum and a maximum, set by dragging a handle (or by code). The value is
// always kept inside the range (and whole while wholeNumbers is on); the change listeners hear
// of it only when it actually changes.
class Slider final : public Component {
public:
    WidgetEvent<float> onValueChanged;

    void AddLayoutListener(std::function<void(float)> listener) {
        onValueChanged.AddLayoutListener(std::move(listener));
    }

    float Value() const { return value_; }
    // Clamps (and rounds while wholeNumbers is on), then notifies if the value changed. A NaN
    // is ignored.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    // The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding re-clamps the value (notifying if it moved).
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);

private:
    void Set(float value, bool notify);
    float Constrain(float value) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace platform
