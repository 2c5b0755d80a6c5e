// Parses any text as a script. Whatever the text, the parser must not crash, and a script it
// accepts must name only commands of the table with argument counts the table allows; a
// parsed token written back as a quoted token must read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"
#include "app/ScriptCommands.h"

namespace {
void Require(bool holds, const char* what) {
    if (holds) return;
    __builtin_printf("broken: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto commands = app::ParseScript(text, error);
    if (!commands) {
        Require(error.rfind("script:", 0) == 0, "a malformed script says where");
        return 0;
    }
    for (const app::ScriptCommand& command : *commands) {
        const app::ScriptCommandEntry* entry = app::FindScriptCommand(command.name);
        Require(entry != nullptr, "only commands of the table");
        const int n = static_cast<int>(command.args.size());
        Require(n >= entry->MinArguments() && n <= entry->MaxArguments(), "argument counts hold");
        Require(!entry->check || entry->check(command.args).empty(), "arguments in form");
        for (const std::string& arg : command.args) {
            std::string why;
            auto tokens = app::TokenizeScriptLine(app::QuoteScriptToken(arg), why);
            Require(tokens && tokens->size() == 1 && (*tokens)[0] == arg,
                    "a quoted token reads back unchanged");
        }
    }
    return 0;
}
