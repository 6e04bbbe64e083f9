#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The desktop build's command line: one table of verbs, each with its own option table, and a
// parser shared by all of them, so every verb answers --help, names an unknown option and
// exits with the same codes.
using Args = std::vector<std::string>;

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,  // the command ran and failed (bad file, write refused, level error)
    kExitUsage = 2,    // the command line itself was wrong
};

// One option of a verb. `value` names its argument in the help ("DIR"); empty for a flag.
struct Option {
    std::string_view name;  // "--data-dir"
    std::string_view value;
    std::string_view help;
};

// What the parser found: options in the order given, everything else as positional words.
// "--name=value" and "--name value" both work; "--" ends the options.
struct ParsedArgs {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> positional;

    bool Has(std::string_view name) const;
    // The last value given for `name`.
    std::optional<std::string> Get(std::string_view name) const;
};

// Parses `args` against `options`. False, with "unknown option \"--x\"" or "--x needs a
// value" in `error`, when the line does not fit the table.
bool ParseOptions(const Args& args, std::span<const Option> options, ParsedArgs& out, std::string& error);

// The option of that name in `options`, or null.
const Option* FindOption(std::span<const Option> options, std::string_view name);
// "-x" or "--name…": a word the parser reads as an option ("-" alone is a word).
bool IsOptionWord(const std::string& word);

// The options as help lines, one per option, aligned.
std::string FormatOptions(std::span<const Option> options);

// A verb: its name, a line for `castlewatch --help`, its usage lines (without the options,
// which come from `options`), and the handler that runs it with its words already parsed.
// Adding a verb is one entry in the table of Verbs.cpp.
struct Verb {
    std::string_view name;
    std::string_view summary;
    std::string_view usage;
    std::span<const Option> options;
    int (*run)(const ParsedArgs& args);
};

// The whole usage text of one verb, options included.
std::string VerbUsage(const Verb& verb);

// Prints "castlewatch VERB: message" and the verb's usage to stderr; returns kExitUsage.
int UsageError(const Verb& verb, std::string_view message);

// Parses whole numbers and plain numbers for the verbs; false on anything else.
bool ParseWhole(const std::string& text, long long& out);
bool ParseNumber(const std::string& text, double& out);

// The table and the dispatcher live with main() (Verbs.cpp).
// The verbs of the desktop build; the first entry, with an empty name, is the game itself.
std::span<const Verb> Verbs();
// The verb of that name (the game for "").
const Verb& FindVerb(std::string_view name);
// main(): picks the verb (options may come before or after it), answers --help, -h and
// --version, parses the verb's options and runs it.
int RunCommandLine(const Args& args);
