/*
 * Turns the command line into an Options value in two stages. A loop reads the arguments from left
 * to right and checks the form of each value; the checks after it compare options with one
 * another, which has to wait because they may come in any order. The first problem sets the error
 * text and returns nothing, so a caller does not see half-filled options. A crowd or soldier count
 * of -1 means that scene was not asked for, and the later checks depend on it.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>

namespace app {
namespace {
// The most characters a stress scene places (see ParseOptions).
constexpr int kMaxSceneCharacters = 1000;
// The most boxes a stress scene builds: ten times the benchmarks' largest scene, a tenth of a
// second to draw. Each box is an object with a collider, so a count near the int's range asks
// for more memory than a phone or a desktop has.
constexpr int kMaxSceneBoxes = 100000;

// Accepts the text only if the whole of it is one number that fits T. Empty text, leading spaces,
// a plus sign, trailing characters and overflow all fail, as does a minus sign when T is unsigned.
// On failure out may still have been written ("12x" stores 12), so callers must not use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WIDTHxHEIGHT", each a whole number from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first "x": "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
    // "720x2", which ParseNumber refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}
}  // namespace

const char* UsageText() {
    return "usage: vexmoor [--headless] [--autoplay [--missions N]] [--data-dir DIR] [--seed N] "
           "[--fixed-dt SECONDS]\n"
           "               [--script FILE] [--frames N] [--dump-prefs] [--window WIDTHxHEIGHT]\n"
           "               [--crowd-scene AGENTS,BOXES] [--soldier-scene SOLDIERS,BOXES[,bare]]\n"
           "               [--help | -h]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    // Needed because missions has a default: its value alone cannot show whether the option was
    // given.
    bool missionsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. It captures i by reference for this. On null the error is
        // already set and the caller only has to return.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--missions") {
            const std::string* v = value("--missions");
            if (!v) return std::nullopt;
            // "0" and "-2" parse as whole numbers, so the lower bound is tested separately.
            if (!ParseNumber(*v, options.missions) || options.missions < 1) {
                error = "--missions needs a whole number of at least 1, got '" + *v + "'";
                return std::nullopt;
            }
            missionsGiven = true;
        } else if (arg == "--dump-prefs") {
            options.dumpPrefs = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag: the rest of the line is still parsed, and a mistake in it is
            // reported instead of the help.
            options.help = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty dataDir means the user's data folder, so an empty value would pass for the
            // option not being given.
            if (v->empty()) {
                error = "--data-dir needs a folder, got ''";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            // The checks below take an empty scriptPath to mean that there is no script.
            if (v->empty()) {
                error = "--script needs a file, got ''";
                return std::nullopt;
            }
            options.scriptPath = *v;
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            // Decimal only and never negative: "0x5eed" stops at the "x" and is refused.
            if (!ParseNumber(*v, options.seed)) {
                error = "--seed needs a whole number, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // Parsed into a local because the option is an optional: 0 is a given count, different
            // from none given.
            std::uint64_t frames = 0;
            if (!ParseNumber(*v, frames)) {
                error = "--frames needs a whole number, got '" + *v + "'";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            if (!ParseSize(*v, options.windowWidth, options.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels from 1 to 16384, got '" + *v + "'";
                return std::nullopt;
            }
            // Tells a size asked for from the default, even when both are 1280 by 720.
            options.windowSizeGiven = true;
        } else if (arg == "--crowd-scene") {
            const std::string* v = value("--crowd-scene");
            if (!v) return std::nullopt;
            const std::size_t comma = v->find(',');
            // "200,500" means 200 agents and 500 boxes; a second comma stays in the box part and
            // fails there. Negative counts are refused here because -1 agents would read as no
            // crowd scene at all.
            if (comma == std::string::npos ||
                !ParseNumber(v->substr(0, comma), options.crowdAgents) ||
                !ParseNumber(v->substr(comma + 1), options.crowdBoxes) || options.crowdAgents < 0 ||
                options.crowdBoxes < 0) {
                error =
                    "--crowd-scene needs AGENTS,BOXES (whole numbers, 0 or more), got '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--soldier-scene") {
            const std::string* v = value("--soldier-scene");
            if (!v) return std::nullopt;
            // A copy, so that the suffix can be cut off while the error still quotes the whole
            // value.
            std::string text = *v;
            // The suffix is five characters long and something must stand before it: "40,200,bare"
            // is cut to "40,200" and then split like a crowd scene's value.
            if (text.size() > 5 && text.ends_with(",bare")) {
                options.soldierFigures = false;
                text.resize(text.size() - 5);
            }
            const std::size_t comma = text.find(',');
            if (comma == std::string::npos ||
                !ParseNumber(text.substr(0, comma), options.soldierCount) ||
                !ParseNumber(text.substr(comma + 1), options.soldierBoxes) ||
                options.soldierCount < 0 || options.soldierBoxes < 0) {
                error =
                    "--soldier-scene needs SOLDIERS,BOXES (whole numbers, 0 or more), "
                    "optionally followed by ,bare, got '" +
                    *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--fixed-dt") {
            const std::string* v = value("--fixed-dt");
            if (!v) return std::nullopt;
            double dt = 0;
            // Written as "not above 0" so that "nan", which parses as a double, is refused too.
            // The upper bound also stops infinity.
            if (!ParseNumber(*v, dt) || !(dt > 0) || dt > 1) {
                error = "--fixed-dt needs seconds in (0, 1], got '" + *v + "'";
                return std::nullopt;
            }
            options.fixedDt = dt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (missionsGiven && !options.autoplay) {
        error = "--missions counts the autoplay bot's missions: give it with --autoplay";
        return std::nullopt;
    }
    if (options.autoplay && !options.scriptPath.empty()) {
        error = "--autoplay and --script cannot be used together";
        return std::nullopt;
    }
    // Both stress scenes count their measured frames in an int.
    const bool crowd = options.crowdAgents >= 0;
    // The count is compared as 64 bits, before anything narrows it: 2147483647 frames pass and one
    // more is refused.
    if ((crowd || options.soldierCount >= 0) && options.frames &&
        *options.frames > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        error = std::string(crowd ? "--crowd-scene" : "--soldier-scene") + " measures at most " +
                std::to_string(std::numeric_limits<int>::max()) + " frames, got " +
                std::to_string(*options.frames);
        return std::nullopt;
    }
    // With neither scene asked for, both box counts are still 0 and this passes. With both, only
    // the crowd's boxes are tested here, but that pair is refused further down.
    if (crowd ? options.crowdBoxes > kMaxSceneBoxes : options.soldierBoxes > kMaxSceneBoxes) {
        error = std::string(crowd ? "--crowd-scene" : "--soldier-scene") + " places at most " +
                std::to_string(kMaxSceneBoxes) + " boxes, got " +
                std::to_string(crowd ? options.crowdBoxes : options.soldierBoxes);
        return std::nullopt;
    }
    // Both stress scenes draw their characters' places 1.5 m apart on the streets round the
    // player, which hold a little over 2,000; drawing more would never end.
    if (options.crowdAgents > kMaxSceneCharacters) {
        error = "--crowd-scene places at most " + std::to_string(kMaxSceneCharacters) +
                " agents, got " + std::to_string(options.crowdAgents);
        return std::nullopt;
    }
    if (options.soldierCount > kMaxSceneCharacters) {
        error = "--soldier-scene places at most " + std::to_string(kMaxSceneCharacters) +
                " soldiers, got " + std::to_string(options.soldierCount);
        return std::nullopt;
    }
    if (options.crowdAgents >= 0 && (options.autoplay || !options.scriptPath.empty())) {
        error = "--crowd-scene runs on its own: not with --script or --autoplay";
        return std::nullopt;
    }
    // The crowd scene is tested here and not in the check above, so asking for both scenes gives
    // this one message.
    if (options.soldierCount >= 0 &&
        (options.autoplay || !options.scriptPath.empty() || options.crowdAgents >= 0)) {
        error = "--soldier-scene runs on its own: not with --script, --autoplay or --crowd-scene";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
