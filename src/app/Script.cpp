#include "app/Script.h"

#include <charconv>
#include <cmath>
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

// What is wrong with the command's arguments, or "" when they are what it takes. Only their
// form is checked here; whether a path or a key exists is the running script's business.
std::string ArgumentError(const ScriptCommand& c) {
    const std::string& name = c.name;
    const auto& args = c.args;
    float number = 0;
    int whole = 0;
    auto isNumber = [&](const std::string& text) { return ParseScriptFloat(text, number); };
    auto isAmount = [&](const std::string& text) { return isNumber(text) && number >= 0; };
    if (name == "wait" && !isAmount(args[0]))
        return "expected a non-negative number for wait, found '" + args[0] + "'";
    if (name == "frames" && !(ParseScriptInt(args[0], whole) && whole >= 0))
        return "expected a whole number of 0 or more for frames, found '" + args[0] + "'";
    if (name == "wait-for" && args.size() > 1 && !isAmount(args[1]))
        return "expected a timeout in seconds, found '" + args[1] + "'";
    if (name == "slider" && !isNumber(args[1]))
        return "expected a slider value, found '" + args[1] + "'";
    if (name == "drag" && !(isNumber(args[1]) && isNumber(args[2])))
        return "expected drag distances, found '" + args[1] + "' '" + args[2] + "'";
    if (name == "axis" && !isNumber(args[1]))
        return "expected an axis value, found '" + args[1] + "'";
    if (name == "damage-player" && !isAmount(args[0]))
        return "expected a damage amount, found '" + args[0] + "'";
    if (name == "set-pref") {
        const std::string& kind = args[1];
        if (kind != "int" && kind != "float" && kind != "text")
            return "expected int, float or text, found '" + kind + "'";
        if (kind == "int" && !ParseScriptInt(args[2], whole))
            return "expected an int value, found '" + args[2] + "'";
        if (kind == "float" && !isNumber(args[2]))
            return "expected a float value, found '" + args[2] + "'";
    }
    if (name == "kill-enemies" || name == "kill-allies") {
        if (args[0] != "all" && !(ParseScriptInt(args[0], whole) && whole >= 0))
            return "expected a count or all, found '" + args[0] + "'";
        if (args.size() > 1 && args[1] != "headshot")
            return "expected headshot or nothing after the count, found '" + args[1] + "'";
    }
    return {};
}
}  // namespace

bool ParseScriptFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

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
        if (std::string wrong = ArgumentError(command); !wrong.empty()) {
            error = "script:" + std::to_string(line) + ": " + wrong;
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
