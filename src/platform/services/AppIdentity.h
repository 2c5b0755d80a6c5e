#pragma once

#include <string>

namespace platform {

// Who the application is to the device: the name its window shows and its data folder is named
// after, the organisation that folder sits under, and the identifier the store knows it by.
// The program gives it at start-up; the engine has no name of its own.
struct AppIdentity {
    std::string name;
    std::string organisation;
    std::string identifier;
};

}  // namespace platform
