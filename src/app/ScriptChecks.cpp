/*
 * Checks on script arguments that return a message, and a position test that uses them.
 * ScriptPositionError tests count, form and sign, and ExpectNear then reads the same tokens again
 * with the same parser. ExpectNear tests none of this itself, so the list must have passed
 * ScriptPositionError with the same from.
 */
#include "app/ScriptChecks.h"

#include "app/Script.h"
#include "platform/core/Format.h"

namespace app {

std::string ScriptNumbersError(const std::vector<std::string>& args, std::size_t from,
                               std::size_t to) {
    float number = 0;
    // Stopping at args.size() lets a caller name a range longer than the list; missing tokens are
    // no error here.
    for (std::size_t i = from; i < to && i < args.size(); ++i)
        if (!ParseScriptFloat(args[i], number)) return "expected a number, found '" + args[i] + "'";
    return {};
}

std::string ScriptPositionError(const std::vector<std::string>& args, std::size_t from) {
    if (args.size() < from + 3) return "expected X Y Z [TOLERANCE] after position";
    if (std::string error = ScriptNumbersError(args, from, args.size()); !error.empty())
        return error;
    float tolerance = 0;
    // The parse is repeated only for the value. A tolerance of 0 passes and asks for an exact
    // match.
    if (args.size() > from + 3 && ParseScriptFloat(args[from + 3], tolerance) && tolerance < 0)
        return "expected a tolerance of 0 or more, found '" + args[from + 3] + "'";
    return {};
}

std::optional<std::string> ExpectNear(const std::string& who, platform::Vector3 at,
                                      const std::vector<std::string>& args, std::size_t from,
                                      float defaultTolerance) {
    float x = 0, y = 0, z = 0, tolerance = defaultTolerance;
    ParseScriptFloat(args[from], x);
    ParseScriptFloat(args[from + 1], y);
    ParseScriptFloat(args[from + 2], z);
    if (args.size() > from + 3) ParseScriptFloat(args[from + 3], tolerance);
    // Written as "not within" so that a position gone to NaN fails too.
    if (!(platform::Vector3::Distance(at, {x, y, z}) <= tolerance)) {
        const auto show = [](float v) { return platform::Format::General(v); };
        return "expected " + who + " within " + show(tolerance) + " m of (" + args[from] + ", " +
               args[from + 1] + ", " + args[from + 2] + "), found (" + show(at.x) + ", " +
               show(at.y) + ", " + show(at.z) + ")";
    }
    return std::nullopt;
}

}  // namespace app
