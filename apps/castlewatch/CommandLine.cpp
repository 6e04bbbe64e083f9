/*
 * Turns the words of a command line into options and positional words, and builds the help and
 * error text from the same option tables. ParseOptions checks only the shape: whether a name is
 * known and whether it has a value. What a value means is left to the verb's handler, which can
 * use ParseWhole and ParseNumber and report a bad one through UsageError.
 */
#include "apps/castlewatch/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Numbers.h"

bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

const Option* FindOption(std::span<const Option> options, std::string_view name) {
    for (const Option& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

bool ParsedArgs::Has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

std::optional<std::string> ParsedArgs::Get(std::string_view name) const {
    // Searched from the back, so a repeated option's last value wins.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

bool ParseOptions(const Args& args, std::span<const Option> options, ParsedArgs& out, std::string& error) {
    bool onlyWords = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (onlyWords || !IsOptionWord(a)) {
            out.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyWords = true;
            continue;
        }
        const std::size_t eq = a.find('=');
        // Without "=" `eq` is npos, and substr then takes the whole word.
        const std::string name = a.substr(0, eq);
        const Option* o = FindOption(options, name);
        if (!o) {
            error = "unknown option \"" + name + "\"";
            return false;
        }
        if (o->value.empty()) {
            if (eq != std::string::npos) {
                error = name + " takes no value";
                return false;
            }
            out.options.emplace_back(name, "");
        } else if (eq != std::string::npos) {
            // Split at the first "=" only: "--report=a=b" gives "a=b". "--report=" gives an empty
            // value, which the handler has to judge.
            out.options.emplace_back(name, a.substr(eq + 1));
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, even with a leading dash, and ++i
            // keeps it from being parsed again.
            out.options.emplace_back(name, args[++i]);
        } else {
            error = name + " needs a value (" + std::string(o->value) + ")";
            return false;
        }
    }
    return true;
}

std::string FormatOptions(std::span<const Option> options) {
    std::string text;
    for (const Option& o : options) {
        std::string head = "  " + std::string(o.name);
        if (!o.value.empty()) head += " " + std::string(o.value);
        // Help starts at column 24, or one space after a longer head: "  --seed N" is 10
        // characters and gets 14 spaces.
        head.resize(std::max<std::size_t>(head.size() + 1, 24), ' ');
        text += head + std::string(o.help) + "\n";
    }
    return text;
}

std::string VerbUsage(const Verb& verb) {
    std::string text(verb.usage);
    if (!verb.options.empty()) text += "options:\n" + FormatOptions(verb.options);
    return text;
}

int UsageError(const Verb& verb, std::string_view message) {
    const std::string who = verb.name.empty() ? "castlewatch" : "castlewatch " + std::string(verb.name);
    std::fprintf(stderr, "%s: %.*s\n%s", who.c_str(), static_cast<int>(message.size()), message.data(),
                 VerbUsage(verb).c_str());
    return kExitUsage;
}

// The whole text must be the number: "12x" stops before the end and is refused, as are "+5", " 5"
// and a value too big for long long. After "12x" `out` still holds 12.
bool ParseWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

// `out` changes only on success; infinity and NaN are refused.
bool ParseNumber(const std::string& text, double& out) {
    double v = 0;
    if (!eng::ParseDouble(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}
