/*
 * Turns the arguments into options and runs the program with them; its result is the exit status,
 * while unusable arguments give 2.
 */
#include <iostream>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::cerr << "vexmoor: " << error << "\n" << app::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    return app::RunProgram(*options);
}
