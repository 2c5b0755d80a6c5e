#pragma once

#include "app/Options.h"

namespace app {

// Runs the game as the options say and returns the process's exit status: 0 done, 1 a script
// expectation failed, 2 a bad command line or malformed script.
int RunProgram(const Options& options);

}  // namespace app
