#include "app/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AutoplayBot.h"
#include "app/ScriptDriver.h"
#include "app/WindowedDriver.h"
#include "content/CrowdScene.h"
#include "content/Scenes.h"
#include "content/SoldierScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefFrameCommit.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/StoreLock.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/DataFolder.h"
#include "platform/services/OutwardLinks.h"
#include "platform/ui/Picture.h"

namespace app {
namespace {
constexpr const char* kPrefsFileName = "prefs.sqlite";

// Who this program is to the device: its window's title, its data folder's name and the
// identifier the store knows it by (the rate page opens it).
const platform::AppIdentity kIdentity{"Vexmoor", "Vexmoor", "com.vexmoor.shooter"};

std::string DataFolder(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::string reason;
    std::string folder = platform::DefaultDataFolder(kIdentity, &reason);
    if (!folder.empty()) return folder;
    std::error_code error;  // a current folder that was removed has no name
    platform::Log::Write("No user data folder (" + reason +
                         "): the preferences are kept in the current folder " +
                         std::filesystem::current_path(error).string());
    return ".";
}

bool DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}
}  // namespace

namespace {
int RunWorld(platform::World& world, const Options& options,
             std::unique_ptr<platform::StoreLock>& lock,
             std::unique_ptr<platform::PrefStore>& store) {
    std::string folder = DataFolder(options);
    const std::string storePath = (std::filesystem::path(folder) / kPrefsFileName).string();
    if (options.dumpPrefs) {
        // A dump only reads: a folder without a store (a mistyped one, say) shows an empty
        // store and is left as it was, rather than made with a new store in it.
        std::error_code error;
        if (!std::filesystem::exists(storePath, error)) {
            std::cerr << "vexmoor: no preference store at " << storePath << "\n";
            std::cout << "{}\n";
            return 0;
        }
    }
    // One copy of the game at a time plays on a data folder: each keeps its campaign in memory,
    // and the last to save would overwrite the other's progress. Reading it takes no lock.
    if (!options.dumpPrefs) {
        platform::StoreLock::Outcome taken = platform::StoreLock::Take(storePath);
        if (taken.state == platform::StoreLock::State::InUse) {
            std::cerr << "vexmoor: the data folder " << folder << " " << taken.reason
                      << "; quit it first (or give another --data-dir)\n";
            return 2;
        }
        if (taken.state == platform::StoreLock::State::Unavailable)
            platform::Log::Write("No lock on the data folder (" + taken.reason +
                                 "): another copy of the game could play on it at once");
        lock = std::move(taken.lock);
    }
    store = platform::PrefStore::Open(storePath);
    platform::Prefs::SetStore(store.get());
    platform::OutwardLinks::SetApplicationIdentifier(kIdentity.identifier);

    if (options.dumpPrefs) {
        std::cout << store->DumpJson() << "\n";
        return 0;
    }

    std::vector<ScriptCommand> commands;
    if (!options.scriptPath.empty()) {
        // A folder opens as a stream that reads nothing, which would pass as an empty script.
        std::error_code folderError;
        if (std::filesystem::is_directory(options.scriptPath, folderError)) {
            std::cerr << "cannot read script " << options.scriptPath << ": it is a folder\n";
            return 2;
        }
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::cerr << "cannot read script " << options.scriptPath << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = ParseScript(text.str(), error);
        if (!parsed) {
            std::cerr << error << "\n";
            return 2;
        }
        commands = std::move(*parsed);
    }

    bool headless = options.headless;
    if (!headless && !DisplayAvailable()) {
        platform::Log::Write("No display found: running headless");
        headless = true;
    }
    std::unique_ptr<WindowedDriver> window;
    if (!headless) {
        std::string error;
        platform::Renderer::Settings settings;
        settings.title = kIdentity.name;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        window = WindowedDriver::Open(settings, error);
        if (!window) platform::Log::Write("No window (" + error + "): running headless");
    }

    if (!window && options.windowSizeGiven)
        platform::Screen::SetSize(options.windowWidth, options.windowHeight);

    const char* assets = std::getenv("VEXMOOR_ASSETS");
    const std::string assetsFolder = assets && *assets ? assets : VEX_ASSETS_DIR;
    platform::Pictures::SetResourceFolder(assetsFolder);
    platform::Random::Seed(options.seed);
    platform::Audio::SetResourceFolder(assetsFolder);
    int status = 0;
    // A frame's writes reach the database together; the last ones (the quit's) when this goes.
    platform::PrefFrameCommit frameCommit(world, *store);
    world.SetSceneList(content::SceneList());
    world.OpenScene(content::kStartupScene);
    if (!options.scriptPath.empty() && window) {
        status = window->RunScript(world, std::move(commands), options.fixedDt, options.frames,
                                   std::cout, std::cerr);
    } else if (!options.scriptPath.empty()) {
        ScriptDriver driver(world, std::move(commands), options.fixedDt, std::cout, std::cerr);
        status = driver.Run(options.frames);
    } else if (options.autoplay) {
        AutoplayBot::Settings settings;
        settings.missions = options.missions;
        settings.fixedDt = options.fixedDt;
        if (window) window->Attach(world);  // the bot's frames on screen
        status = AutoplayBot(world, settings).Run(options.frames);
        if (window) window->Detach(world);
    } else if (window) {
        status = window->Run(world, options.frames);
    } else {
        std::uint64_t frames = 0;
        while (!world.QuitRequested() && (!options.frames || frames < *options.frames)) {
            world.Step(options.fixedDt);
            ++frames;
        }
    }
    world.Shutdown();
    return status;
}
}  // namespace

int RunProgram(const Options& options) {
    if (options.crowdAgents >= 0) {
        platform::World world;
        content::CrowdSceneSettings settings;
        settings.agents = options.crowdAgents;
        settings.boxes = options.crowdBoxes;
        if (options.frames) settings.measuredFrames = static_cast<int>(*options.frames);
        std::cout << content::RunCrowdScene(world, settings).Text();
        return 0;
    }
    if (options.soldierCount >= 0) {
        platform::World world;
        content::SoldierSceneSettings settings;
        settings.soldiers = options.soldierCount;
        settings.boxes = options.soldierBoxes;
        settings.figures = options.soldierFigures;
        if (options.frames) settings.measuredFrames = static_cast<int>(*options.frames);
        std::cout << content::RunSoldierScene(world, settings).Text();
        return 0;
    }
    // The store outlives the world, whose objects may still write to it as they go, and the
    // lock on it outlives the store's last write.
    std::unique_ptr<platform::StoreLock> lock;
    std::unique_ptr<platform::PrefStore> store;
    int status = 0;
    {
        // Everything the run keeps beyond one object (log, preferences, input, random,
        // pictures) belongs to this world, so it exists before anything is logged.
        platform::World world;
        status = RunWorld(world, options, lock, store);
    }
    // A dump only read the store: nothing of its own to force into the file.
    if (store && !options.dumpPrefs) store->Flush();
    return status;
}

}  // namespace app
