/*
 * Turns the campaign's episode list into compact JSON text and back. Write builds the text by
 * hand, member by member, so that member order and number forms stay fixed, with Number and
 * General shaping the floats. Read parses the text with the JSON library, then walks it from
 * episode to level through the small typed readers. Each reader reports its first problem in a
 * shared error string, and the levels above put their position in front of it.
 */
#include "campaign/SavedCampaign.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace campaign {
namespace {

using Json = nlohmann::json;

// The general format with the given number of significant digits: no trailing zeros, no point
// for a whole value, the exponent form ("1E-05", "1.234568E+07") below 1e-4 and from
// 10^digits up.
std::string General(float value, int digits) {
    char buffer[64];
    // Rounds to the wanted digits first, so the exponent read back below already includes any
    // carry from rounding. For 1234.5 and 7 digits this gives "1.234500e+03", exponent 3.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    std::string scientific = buffer;
    std::size_t e = scientific.find('e');
    int exponent = std::atoi(scientific.c_str() + e + 1);
    auto trimFraction = [](std::string& text) {
        // Without a point the zeros belong to the whole number: "100" must not become "1".
        if (text.find('.') == std::string::npos) return;
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    };
    if (exponent >= digits || exponent < -4) {
        std::string mantissa = scientific.substr(0, e);
        trimFraction(mantissa);
        // Writes a sign and at least two exponent digits, so 0.00001 becomes "1E-05".
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return mantissa + buffer;
    }
    // The exponent lies between -4 and digits - 1 here, so the precision is never negative. 1234.5
    // with 7 digits gets 3 decimals, "1234.500", and is then trimmed to "1234.5".
    std::snprintf(buffer, sizeof buffer, "%.*f", digits - 1 - exponent, static_cast<double>(value));
    std::string fixed = buffer;
    trimFraction(fixed);
    return fixed;
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// Writes the separator along with the name, so pass first as true for the opening member of an
// object only; otherwise a comma is missing or left over.
void AppendMember(std::string& out, std::string_view name, bool first) {
    if (!first) out += ',';
    platform::AppendJsonString(out, name);
    out += ':';
}

// ---- Reading ----

// Each reader leaves the target as it was when the member is absent, and returns false with a
// reason when it is present with the wrong type or out of range.
bool ReadInt(const Json& object, const char* name, int& target, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_number_integer()) {
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // kind is compared in its own type. Converting a huge unsigned value to signed first could
        // turn it negative and let it pass. 2147483648 is rejected, 2147483647 is accepted.
        bool fits = it->is_number_unsigned()
                        ? it->get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              it->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (fits) {
            target = static_cast<int>(it->get<std::int64_t>());
            return true;
        }
        error = std::string("\"") + name + "\" does not fit a 32-bit integer";
        return false;
    }
    // A number written with a fraction, such as 3.0, also ends here, because the parser holds it
    // as floating point.
    error = std::string("\"") + name + "\" is not an integer";
    return false;
}

bool ReadInt64(const Json& object, const char* name, std::int64_t& target, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_number_integer()) {
        // Only an unsigned value can be out of range here; a negative integer is already held as a
        // signed 64-bit value.
        if (it->is_number_unsigned() &&
            it->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            error = std::string("\"") + name + "\" does not fit a 64-bit integer";
            return false;
        }
        target = it->get<std::int64_t>();
        return true;
    }
    error = std::string("\"") + name + "\" is not an integer";
    return false;
}

bool ReadBool(const Json& object, const char* name, bool& target, std::string& error) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_boolean()) {
        target = it->get<bool>();
        return true;
    }
    error = std::string("\"") + name + "\" is not true or false";
    return false;
}

bool ReadLevel(const Json& object, Level& level, std::string& error) {
    if (!object.is_object()) {
        error = "is not an object";
        return false;
    }
    // The chain stops at the first failing member, so error keeps that member's reason. Members
    // read before it have already been changed in level, so a caller must drop the record on
    // false.
    return ReadInt(object, "Id", level.Id, error) &&
           ReadInt(object, "levelTarget", level.levelTarget, error) &&
           ReadInt(object, "levelSceneIndex", level.levelSceneIndex, error) &&
           ReadBool(object, "isUnlocked", level.isUnlocked, error) &&
           ReadBool(object, "isCompleted", level.isCompleted, error) &&
           ReadInt64(object, "time", level.time, error);
}

bool ReadEpisode(const Json& object, Episode& episode, std::string& error) {
    if (!object.is_object()) {
        error = "is not an object";
        return false;
    }
    if (!ReadInt(object, "Id", episode.Id, error) ||
        !ReadInt(object, "unlockEpisode", episode.unlockEpisode, error) ||
        !ReadInt(object, "unlockLevel", episode.unlockLevel, error) ||
        !ReadBool(object, "isUnlocked", episode.isUnlocked, error) ||
        !ReadInt(object, "currentLevel", episode.currentLevel, error))
        return false;
    auto levels = object.find("levels");
    if (levels == object.end()) return true;
    if (!levels->is_array()) {
        error = "\"levels\" is not an array";
        return false;
    }
    for (std::size_t j = 0; j < levels->size(); ++j) {
        // A fresh record for each element, so a missing member falls back to its default and not
        // to the previous level's value.
        Level level;
        if (!ReadLevel((*levels)[j], level, error)) {
            // Read adds the episode in front, giving for example: episode 0: level 2: "Id" is not
            // an integer.
            error = "level " + std::to_string(j) + ": " + error;
            return false;
        }
        episode.levels.push_back(level);
    }
    return true;
}

}  // namespace

std::string SavedCampaign::Number(float value) {
    std::string text = General(value, 7);
    // Seven digits are kept only if they read back as the same float. One third gives "0.3333333",
    // which does not, so it is written with nine digits, enough to identify any finite 32-bit
    // float.
    if (std::strtof(text.c_str(), nullptr) != value) text = General(value, 9);
    // Looks for 'E' as well, since "1E-05" has no point and ".0" after an exponent would break the
    // number.
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    return text;
}

std::string SavedCampaign::Write(const std::vector<Episode>& episodes) {
    std::string out;
    // Only an estimate to save reallocations; a longer text still fits because the string grows.
    out.reserve(256 + episodes.size() * 1024);
    out += '[';
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const Episode& episode = episodes[i];
        if (i > 0) out += ',';
        out += '{';
        AppendMember(out, "Id", true);
        out += std::to_string(episode.Id);
        AppendMember(out, "unlockEpisode", false);
        out += std::to_string(episode.unlockEpisode);
        AppendMember(out, "unlockLevel", false);
        out += std::to_string(episode.unlockLevel);
        AppendMember(out, "isUnlocked", false);
        AppendBool(out, episode.isUnlocked);
        AppendMember(out, "currentLevel", false);
        out += std::to_string(episode.currentLevel);
        AppendMember(out, "levels", false);
        out += '[';
        for (std::size_t j = 0; j < episode.levels.size(); ++j) {
            const Level& level = episode.levels[j];
            if (j > 0) out += ',';
            out += '{';
            AppendMember(out, "Id", true);
            out += std::to_string(level.Id);
            AppendMember(out, "levelTarget", false);
            out += std::to_string(level.levelTarget);
            AppendMember(out, "levelSceneIndex", false);
            out += std::to_string(level.levelSceneIndex);
            AppendMember(out, "isUnlocked", false);
            AppendBool(out, level.isUnlocked);
            AppendMember(out, "isCompleted", false);
            AppendBool(out, level.isCompleted);
            AppendMember(out, "time", false);
            out += std::to_string(level.time);
            out += '}';
        }
        out += ']';
        AppendMember(out, "UnLockInfoString", false);
        // Derived text, computed from the episode at the time of writing; Read does not take it
        // back.
        platform::AppendJsonString(out, episode.UnLockInfoString());
        AppendMember(out, "PercentageCompleted", false);
        // A number that is not finite has no JSON form: it is written as a string.
        float completed = episode.PercentageCompleted();
        if (std::isnan(completed))
            out += "\"NaN\"";
        else
            out += Number(completed);
        out += '}';
    }
    out += ']';
    return out;
}

// All or nothing: one bad episode discards those already read. An empty array is a valid result
// with no episodes, distinct from nullopt, while empty text fails as not JSON. The error string is
// written only on failure.
std::optional<std::vector<Episode>> SavedCampaign::Read(std::string_view text, std::string& error) {
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    } catch (const std::exception& e) {
        // The reader throws other errors too: a number beyond the range of a double, anywhere
        // in the text, is an out-of-range error. Any of them is a text that cannot be restored.
        error = std::string("not readable JSON: ") + e.what();
        return std::nullopt;
    }
    if (!document.is_array()) {
        error = "not a JSON array of episodes";
        return std::nullopt;
    }
    std::vector<Episode> episodes;
    episodes.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i) {
        Episode episode;
        if (!ReadEpisode(document[i], episode, error)) {
            error = "episode " + std::to_string(i) + ": " + error;
            return std::nullopt;
        }
        episodes.push_back(std::move(episode));
    }
    return episodes;
}

}  // namespace campaign
