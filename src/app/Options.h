#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The program's command line.
struct Options {
    bool headless = false;
    bool autoplay = false;
    int missions = 3;     // missions the autoplay bot finishes before quitting
    std::string dataDir;  // empty: the user's data folder
    std::uint64_t seed = 0x5eed;
    double fixedDt = 1.0 / 60.0;
    std::string scriptPath;
    bool dumpPrefs = false;
    std::optional<std::uint64_t> frames;
    // --crowd-scene AGENTS,BOXES: run the crowd stress scene headless and print its report.
    int crowdAgents = -1;
    int crowdBoxes = 0;
    // --soldier-scene SOLDIERS,BOXES[,bare]: run the soldier stress scene headless and print its
    // report; bare leaves the soldiers' figures out.
    int soldierCount = -1;
    int soldierBoxes = 0;
    bool soldierFigures = true;
    bool help = false;
    // The window's size in screen coordinates (--window WIDTHxHEIGHT); a headless run lays its
    // canvases out for a screen of this size when one is given.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSizeGiven = false;
};

// Parses argv; on a bad command line returns nothing and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace app
