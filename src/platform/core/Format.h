#pragma once

#include <string>
#include <string_view>

namespace platform {

// The engine's shared text formatting: every number or address the game shows or sends goes
// through these so that all screens print the same way.
class Format {
public:
    // Plain decimal: "-42".
    static std::string Int(long long value);
    // At least `width` digits, zero-filled, the sign in front: ZeroPad(-5, 2) is "-05".
    static std::string ZeroPad(long long value, int width);
    // Exactly `decimals` digits after the point, rounded as printf's %.*f does; a value that
    // prints as zero prints without a minus sign.
    static std::string Fixed(double value, int decimals);
    // At most seven significant digits, no trailing zeros, no point for a whole value; the
    // exponent form ("1.234568E+07", "5E-05") below 1e-4 and from 1e7 up. NaN, Infinity and
    // -Infinity by name.
    static std::string General(float value);
    // Nearest whole number, halves to the even neighbour: 2.5 is 2, 3.5 is 4.
    static double RoundToEven(double value);
    // Form-style escaping of UTF-8 text: A-Z a-z 0-9 - _ . ~ kept, space to "+", every other
    // byte to %XX in upper-case hex.
    static std::string UrlEscape(std::string_view utf8);
};

}  // namespace platform
