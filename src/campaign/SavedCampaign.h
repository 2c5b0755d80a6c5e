#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Episode.h"

namespace campaign {

// The campaign's saved form under the preference key "GState": one compact JSON array of
// episode objects, each with its fields and then its read-only properties, in declaration
// order. Saves written by earlier builds must keep reading, and this build's saves must read
// the same in them, so the text is written by hand to the exact number forms those builds use.
class SavedCampaign {
public:
    static std::string Write(const std::vector<Episode>& episodes);

    // Parses a saved text into new Episode records. Members are matched by name; unknown
    // members and the two read-only properties are ignored; a missing member keeps the new
    // record's value. Text that is not JSON, or JSON of another shape (a member of the wrong
    // type included), gives nothing and says why in error. Never throws.
    static std::optional<std::vector<Episode>> Read(std::string_view text, std::string& error);

    // A 32-bit float as the saved form writes it: the seven-significant-digit general form when
    // it reads back as the same float, else the nine-digit form; ".0" appended when the text
    // has neither a decimal point nor an exponent (0 gives "0.0", one third "0.333333343").
    static std::string Number(float value);
};

}  // namespace campaign
