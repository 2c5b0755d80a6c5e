/*
 * Turns the text of a test script into a list of checked commands, or stops at the first bad line
 * with an error that gives its number. ParseScript reads the text line by line, has
 * TokenizeScriptLine cut each line into tokens, and looks the first token up in the command table,
 * whose entry supplies the argument limits and an optional check. Nothing is run here, so a fault
 * on the last line means that no commands are returned at all. QuoteScriptToken is the tokenizer's
 * reverse.
 */
#include "app/Script.h"

#include "app/ScriptCommands.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace app {
// The whole text must be used up: 12abc reads as 12 but fails, since ptr stops at the a.
// from_chars accepts inf and nan, so isfinite turns them away. A false result may still have
// changed out.
bool ParseScriptFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Gives false for 1.5, for +3, for an empty text and for a number too large for an int.
bool ParseScriptInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::optional<std::vector<std::string>> TokenizeScriptLine(const std::string& text,
                                                           std::string& error) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // A carriage return counts as a blank, so lines ending in CRLF leave no stray character on
        // the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char q = text[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // A backslash as the last character leaves closed false, so the line is
                    // reported as an unclosed token.
                    if (i >= text.size()) break;
                    char e = text[i++];
                    if (e == '"' || e == '\\')
                        token += e;
                    else if (e == 'n')
                        token += '\n';
                    else {
                        error = std::string("unknown escape \\") + e + " in a quoted token";
                        return std::nullopt;
                    }
                } else {
                    token += q;
                }
            }
            if (!closed) {
                error = "a quoted token is not closed";
                return std::nullopt;
            }
            if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                error = "a quoted token must be followed by a blank";
                return std::nullopt;
            }
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                if (text[i] == '"') {
                    error = "a quote inside a word";
                    return std::nullopt;
                }
                token += text[i++];
            }
        }
        // An empty pair of quotes arrives here as an empty token and still counts as an argument.
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    // A byte-order mark, as some editors write at the start of a UTF-8 text, is no command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Counted before the skip below, so blank and comment lines keep the numbers in step with
        // the script.
        ++line;
        std::size_t first = lineText.find_first_not_of(" \t\r");
        if (first == std::string::npos || lineText[first] == '#') continue;
        std::string why;
        auto tokens = TokenizeScriptLine(lineText, why);
        if (!tokens) {
            error = "script:" + std::to_string(line) + ": " + why;
            return std::nullopt;
        }
        ScriptCommand command;
        command.line = line;
        // The line has a non-blank character, so a successful split holds at least one token.
        command.name = (*tokens)[0];
        command.args.assign(tokens->begin() + 1, tokens->end());
        const ScriptCommandEntry* entry = FindScriptCommand(command.name);
        if (!entry) {
            error = "script:" + std::to_string(line) + ": unknown command '" + command.name + "'";
            return std::nullopt;
        }
        const int n = static_cast<int>(command.args.size());
        const int min = entry->MinArguments();
        const int max = entry->MaxArguments();
        // The count is settled before check runs, because checks index args without testing its
        // size first.
        if (n < min || n > max) {
            error = "script:" + std::to_string(line) + ": '" + command.name + "' takes " +
                    (min == max ? std::to_string(min)
                                : std::to_string(min) + " to " + std::to_string(max)) +
                    " argument(s), got " + std::to_string(n);
            return std::nullopt;
        }
        if (entry->check) {
            if (std::string wrong = entry->check(command.args); !wrong.empty()) {
                error = "script:" + std::to_string(line) + ": " + wrong;
                return std::nullopt;
            }
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::string QuoteScriptToken(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // A raw newline would end the line in ParseScript and cut the token in two.
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace app
