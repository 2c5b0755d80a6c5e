#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A named picture resource ("Episodes/0", "Weapons/Rifle"). Content registers the pictures the
// game loads by path; the renderer draws the PNG file of that path in the resource folder
// ("<folder>/Episodes/0.png") when there is one.
struct Picture {
    std::string path;
    int width = 0, height = 0;
    // Drawn into by a camera every frame (see Camera::targetTexture) rather than read from a
    // file.
    bool renderTarget = false;
};

// The registry of pictures and the folder of their files, held by the current world.
class Pictures {
public:
    // Makes (or replaces) the picture under path. Holders of a replaced picture keep the old one.
    static std::shared_ptr<const Picture> Register(std::string path, int width, int height);
    // Makes (or replaces) a picture that a camera draws into, width by height pixels (sizes
    // below 1 count as 1).
    static std::shared_ptr<const Picture> RegisterRenderTarget(std::string path, int width,
                                                               int height);
    // The picture registered under path; nullptr (and a log line) when there is none.
    static std::shared_ptr<const Picture> Load(std::string_view path);
    static bool Contains(std::string_view path);
    // The folder picture files are looked up in; empty (the default) means none.
    static void SetResourceFolder(std::string folder);
    // The PNG file of a picture path in the resource folder, whether or not it exists; empty
    // without a resource folder.
    static std::string FileFor(std::string_view path);
    // Forgets every registration (tests).
    static void Clear();
};

}  // namespace platform
