// Restores any text as the saved campaign, as the campaign manager does when the menus come up:
// the JSON reader, the merge with this build's campaign and the check that something is left
// to play. Whatever the text, nothing may crash, and the campaign that results must be one
// this build can play and save: Ids that are positions, design values from the built-in
// campaign, and a saved form that reads back to the same campaign.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "campaign/GameManager.h"
#include "campaign/PrefKeys.h"
#include "campaign/SavedCampaign.h"
#include "content/BuiltInCampaign.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    __builtin_printf("broken: %s\n", what);
    std::abort();
}

// The saved form of a campaign reads back to a campaign that saves the same text.
void RequireRoundTrip(const std::vector<campaign::Episode>& episodes) {
    const std::string written = campaign::SavedCampaign::Write(episodes);
    std::string error;
    auto again = campaign::SavedCampaign::Read(written, error);
    Require(again.has_value(), "a written campaign reads back");
    Require(campaign::SavedCampaign::Write(*again) == written, "and writes the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (auto read = campaign::SavedCampaign::Read(text, error)) RequireRoundTrip(*read);

    static const std::vector<campaign::Episode> builtIn = content::BuiltInCampaign();
    // One in-memory store for the run (opening one is most of the cost of a run), emptied for
    // each input; a fresh world each time.
    static const std::unique_ptr<platform::PrefStore> store = platform::PrefStore::Open(":memory:");
    store->DeleteAll();
    platform::World world;
    platform::Log::SetEcho(false);
    platform::Prefs::SetStore(store.get());
    platform::Prefs::SetString(campaign::PrefKeys::kGState, text);
    auto* manager = world.CreateObject("GameManager")
                        ->AddComponent<campaign::GameManager>(
                            [](campaign::GameManager& m) { m.episodes = builtIn; });

    const std::vector<campaign::Episode> episodes = manager->episodes;
    Require(!episodes.empty() && episodes.size() <= builtIn.size(), "a campaign of this build");
    bool playable = false;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const campaign::Episode& episode = episodes[i];
        const campaign::Episode& design = builtIn[i];
        Require(episode.Id == static_cast<int>(i), "episode Ids are positions");
        Require(episode.unlockEpisode == design.unlockEpisode &&
                    episode.unlockLevel == design.unlockLevel,
                "unlock hints come from this build");
        Require(episode.levels.size() <= design.levels.size(), "no levels this build lacks");
        for (std::size_t j = 0; j < episode.levels.size(); ++j) {
            const campaign::Level& level = episode.levels[j];
            const campaign::Level& designLevel = design.levels[j];
            Require(level.Id == static_cast<int>(j), "level Ids are positions");
            Require(level.levelTarget == designLevel.levelTarget &&
                        level.levelSceneIndex == designLevel.levelSceneIndex &&
                        level.time == designLevel.time,
                    "design values come from this build");
            playable = playable || (episode.isUnlocked && level.isUnlocked);
        }
    }
    Require(playable, "something is left to play");
    (void)manager->GameProgress();
    RequireRoundTrip(episodes);

    // The next save replaces whatever the text was.
    world.Shutdown();
    Require(platform::Prefs::GetString(campaign::PrefKeys::kGState) ==
                campaign::SavedCampaign::Write(episodes),
            "the quit saves the campaign");
    return 0;
}
