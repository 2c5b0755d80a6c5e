#include "app/Script.h"

#include <sstream>

namespace app {
namespace {
struct Arity {
    const char* name;
    int min;
    int max;
};
// Every command and how many arguments it takes.
constexpr Arity kCommands[] = {
    {"wait", 1, 1},          {"frames", 1, 1},
    {"wait-for", 1, 2},      {"click", 1, 1},
    {"slider", 2, 2},        {"drag", 3, 3},
    {"select", 1, 1},        {"axis", 2, 2},
    {"press", 1, 1},         {"hold", 1, 1},
    {"release", 1, 1},       {"expect-text", 2, 2},
    {"expect-active", 1, 1}, {"expect-inactive", 1, 1},
    {"expect-scene", 1, 1},  {"expect-pref", 2, 2},
    {"expect-log", 1, 1},    {"set-pref", 3, 3},
    {"delete-pref", 1, 1},   {"print", 1, 1},
    {"tree", 0, 0},          {"quit", 0, 0},
    {"kill-enemies", 1, 2},  {"kill-allies", 1, 2},
    {"damage-player", 1, 1}, {"screenshot", 1, 1},
};
}  // namespace

std::optional<std::vector<std::string>> TokenizeScriptLine(const std::string& text,
                                                           std::string& error) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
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
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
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
        command.name = (*tokens)[0];
        command.args.assign(tokens->begin() + 1, tokens->end());
        const Arity* arity = nullptr;
        for (const Arity& a : kCommands)
            if (command.name == a.name) arity = &a;
        if (!arity) {
            error = "script:" + std::to_string(line) + ": unknown command '" + command.name + "'";
            return std::nullopt;
        }
        int n = static_cast<int>(command.args.size());
        if (n < arity->min || n > arity->max) {
            error = "script:" + std::to_string(line) + ": '" + command.name + "' takes " +
                    (arity->min == arity->max
                         ? std::to_string(arity->min)
                         : std::to_string(arity->min) + " to " + std::to_string(arity->max)) +
                    " argument(s), got " + std::to_string(n);
            return std::nullopt;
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
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace app
