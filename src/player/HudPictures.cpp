/*
 * Walks a fixed table of picture paths and registers those still unknown, each as a square.
 */
#include "player/HudPictures.h"

#include "platform/ui/Picture.h"

namespace player {

void RegisterHudPictures() {
    struct Art {
        const char* path;
        int size;
    };
    constexpr Art kArt[] = {
        {"UI/Disc", 128},        {"UI/Ring", 256},    {"UI/AutoFireOn", 128},
        {"UI/AutoFireOff", 128}, {"Minimap/Dot", 64}, {"Minimap/Player", 64},
        {"UI/Vignette", 256},
    };
    // A path registered earlier keeps its entry, even if its size differs from the table's.
    for (const Art& art : kArt)
        if (!platform::Pictures::Contains(art.path))
            platform::Pictures::Register(art.path, art.size, art.size);
}

}  // namespace player
