#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a test script: the command word and its arguments, with the line it came from.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Splits a line into tokens: words separated by blanks, or double-quoted tokens that may hold
// spaces and the escapes \" \\ \n. Returns nothing (and sets error) for a malformed line.
std::optional<std::vector<std::string>> TokenizeScriptLine(const std::string& text,
                                                           std::string& error);

// Parses a whole script; blank lines and lines starting with '#' are skipped. Unknown commands,
// wrong argument counts and arguments that are not what the command takes (a number, a count,
// a preference kind) are malformed-script errors ("script:LINE: ...").
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);

// How script arguments are read as numbers: a finite decimal float, a whole number. The parser
// checks arguments with these and the driver reads them the same way.
bool ParseScriptFloat(const std::string& text, float& out);
bool ParseScriptInt(const std::string& text, int& out);

// Writes text as a quoted token that TokenizeScriptLine reads back unchanged.
std::string QuoteScriptToken(const std::string& text);

}  // namespace app
