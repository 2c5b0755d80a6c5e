#include "menus/MenuNavigation.h"

#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace menus {
namespace {

struct Entry {
    platform::Ref<platform::Component> owner;
    std::function<void()> show;
    std::function<void()> hide;
};

// The current world's screens.
struct Screens {
    std::map<std::string, Entry, std::less<>> byName;
};

std::map<std::string, Entry, std::less<>>& Directory() {
    return platform::World::Current().Service<Screens>().byName;
}

const Entry* Live(std::string_view name) {
    auto& directory = Directory();
    auto it = directory.find(name);
    if (it == directory.end() || !it->second.owner) return nullptr;
    return &it->second;
}

// Runs one of a screen's actions. Opening an absent screen is logged (a button that leads
// nowhere yet); closing one is not, since closing what is not there is routine.
bool Call(std::string_view name, std::function<void()> Entry::*action, bool logAbsent) {
    const Entry* entry = Live(name);
    if (!entry) {
        if (logAbsent) platform::Log::Write(std::string(name) + " is not in this scene");
        return false;
    }
    // A copy: the action may load a scene or register another screen.
    std::function<void()> run = entry->*action;
    if (run) run();
    return true;
}

}  // namespace

bool MenuNavigation::Register(std::string name, platform::Component& owner,
                              std::function<void()> show, std::function<void()> hide) {
    auto& directory = Directory();
    auto it = directory.find(name);
    if (it != directory.end() && it->second.owner && it->second.owner.Get() != &owner) return false;
    directory.insert_or_assign(std::move(name), Entry{&owner, std::move(show), std::move(hide)});
    return true;
}

bool MenuNavigation::Has(std::string_view name) {
    return Live(name) != nullptr;
}

bool MenuNavigation::Show(std::string_view name) {
    return Call(name, &Entry::show, true);
}

bool MenuNavigation::Hide(std::string_view name) {
    return Call(name, &Entry::hide, false);
}

}  // namespace menus
