#include "campaign/Utilities.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Format.h"
#include "platform/prefs/Prefs.h"

namespace campaign {
namespace {

// The values a time format can print.
enum class Part { Minutes, Seconds, Tenths, Hundredths, Thousandths };

// One field of a format: the value, the least number of digits, and the text in front of it.
struct Field {
    Part part;
    int digits;
    std::string_view before;
};

struct TimeFormat {
    std::string_view name;
    std::array<Field, 3> fields;
    int count;
};

constexpr std::array<TimeFormat, 13> kTimeFormats{{
    {"0:00.00", {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}, {Part::Hundredths, 2, "."}}}, 3},
    {"0:00.0", {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}, {Part::Tenths, 1, "."}}}, 3},
    {"0:00.000",
     {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}, {Part::Thousandths, 3, "."}}},
     3},
    {"#0:00", {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}}}, 2},
    {"#0:00.0", {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}, {Part::Tenths, 1, "."}}}, 3},
    {"#0:00.00",
     {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}, {Part::Hundredths, 2, "."}}},
     3},
    {"#0:00.000",
     {{{Part::Minutes, 1, ""}, {Part::Seconds, 2, ":"}, {Part::Thousandths, 3, "."}}},
     3},
    {"#00:00", {{{Part::Minutes, 2, ""}, {Part::Seconds, 2, ":"}}}, 2},
    // The seconds-only formats print the seconds within the minute and a colon before the
    // fraction, whatever their names suggest: the layouts that use them expect exactly that.
    {"00.0", {{{Part::Seconds, 2, ""}, {Part::Tenths, 1, ":"}}}, 2},
    {"00.00", {{{Part::Seconds, 2, ""}, {Part::Hundredths, 2, ":"}}}, 2},
    {"00.000", {{{Part::Seconds, 2, ""}, {Part::Thousandths, 3, ":"}}}, 2},
    {"#0.0", {{{Part::Seconds, 1, ""}, {Part::Tenths, 1, ":"}}}, 2},
    {"#00.000", {{{Part::Seconds, 2, ""}, {Part::Thousandths, 3, ":"}}}, 2},
}};

// A whole-valued float as an integer: NaN reads 0, values beyond the range are held at its ends.
long long Whole(float value) {
    if (std::isnan(value)) return 0;
    constexpr auto kLimit = static_cast<float>(std::numeric_limits<long long>::max());
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

// Computed in 32-bit float like the clocks that feed it; rounding is towards minus infinity
// and a remainder keeps the sign of the dividend.
long long PartValue(Part part, float t) {
    switch (part) {
        case Part::Minutes:
            return Whole(std::floor(t / 60.0f));
        case Part::Seconds:
            return Whole(std::fmod(std::floor(t), 60.0f));
        case Part::Tenths:
            return Whole(std::floor(std::fmod(t * 10.0f, 10.0f)));
        case Part::Hundredths:
            return Whole(std::floor(std::fmod(t * 100.0f, 100.0f)));
        case Part::Thousandths:
            return Whole(std::floor(std::fmod(t * 1000.0f, 1000.0f)));
    }
    return 0;
}

}  // namespace

void Utilities::SetBool(std::string_view key, bool state) {
    platform::Prefs::SetInt(key, state ? 1 : 0);
}

bool Utilities::GetBool(std::string_view key, bool defaultValue) {
    return platform::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string Utilities::FloatToTime(float toConvert, std::string_view format) {
    for (const TimeFormat& f : kTimeFormats) {
        if (f.name != format) continue;
        std::string text;
        for (int i = 0; i < f.count; ++i) {
            const Field& field = f.fields[static_cast<std::size_t>(i)];
            text += field.before;
            text += platform::Format::ZeroPad(PartValue(field.part, toConvert), field.digits);
        }
        return text;
    }
    return "error";
}

}  // namespace campaign
