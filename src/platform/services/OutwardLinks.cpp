/*
 * Each function fetches one State from the current world anew, so the record, hand-off and
 * identifier change together when the world does.
 */
#include "platform/services/OutwardLinks.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

struct State {
    std::vector<std::string> opened;
    OutwardLinks::HandOff handOff;
    std::string applicationIdentifier;  // given by the program
};

State& Shared() {
    return World::Current().Service<State>();
}

}  // namespace

void OutwardLinks::OpenUrl(std::string url) {
    State& state = Shared();
    Log::Write("Open URL: " + url);
    // Recorded before the hand-off runs, so a hand-off that reads Opened already finds this
    // address.
    state.opened.push_back(url);
    if (state.handOff) state.handOff(url);
}

const std::vector<std::string>& OutwardLinks::Opened() {
    // A reference to the live list: a later OpenUrl or Clear changes it.
    return Shared().opened;
}

void OutwardLinks::Clear() {
    Shared().opened.clear();
}

void OutwardLinks::SetHandOff(HandOff handOff) {
    Shared().handOff = std::move(handOff);
}

const std::string& OutwardLinks::ApplicationIdentifier() {
    return Shared().applicationIdentifier;
}

void OutwardLinks::SetApplicationIdentifier(std::string identifier) {
    Shared().applicationIdentifier = std::move(identifier);
}

}  // namespace platform
