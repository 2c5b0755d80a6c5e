#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
// printf into a std::string, growing the buffer when the first guess is short.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, format, args...);
    if (length < 0) return {};
    if (static_cast<size_t>(length) < sizeof buffer) return std::string(buffer, length);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Drops zeros at the end of a fraction, and the point if nothing is left after it.
void TrimFraction(std::string& digits) {
    if (digits.find('.') == std::string::npos) return;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
}

// "-0.00" reads as a bug on screen; a value that rounds to zero shows as zero.
void DropNegativeZero(std::string& text) {
    if (text.empty() || text[0] != '-') return;
    if (text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
}
}  // namespace

std::string Format::Int(long long value) {
    return Printf("%lld", value);
}

std::string Format::ZeroPad(long long value, int width) {
    // The magnitude as unsigned so the most negative value has one too.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    std::string digits = Printf("%llu", magnitude);
    if (width > static_cast<int>(digits.size())) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Format::Fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = Printf("%.*f", std::clamp(decimals, 0, 99), value);
    DropNegativeZero(text);
    return text;
}

std::string Format::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";
    constexpr int kSignificantDigits = 7;
    // Rounding to seven digits first tells which form applies: 9999999.6 becomes 1E+07.
    std::string scientific = Printf("%.*e", kSignificantDigits - 1, static_cast<double>(value));
    size_t e = scientific.find('e');
    int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent >= kSignificantDigits || exponent < -4) {
        std::string mantissa = scientific.substr(0, e);
        TrimFraction(mantissa);
        return mantissa + Printf("E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    std::string fixed =
        Printf("%.*f", std::max(0, kSignificantDigits - 1 - exponent), static_cast<double>(value));
    TrimFraction(fixed);
    return fixed;
}

double Format::RoundToEven(double value) {
    double below = std::floor(value);
    double fraction = value - below;
    double result;
    if (fraction < 0.5) {
        result = below;
    } else if (fraction > 0.5) {
        result = below + 1.0;
    } else {
        result = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    }
    // Keep the sign of a value that rounds to zero (-0.4 gives -0), as the C library does.
    return result == 0.0 ? std::copysign(0.0, value) : result;
}

std::string Format::UrlEscape(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(utf8.size());
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                          byte == '.' || byte == '~';
        if (unreserved) {
            escaped += c;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace platform
