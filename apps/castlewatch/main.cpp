#include <cstdio>
#include <string>

#include "apps/castlewatch/Commands.h"

namespace {
struct Verb {
    const char* name;
    int (*run)(const Args&);
};
constexpr Verb kVerbs[] = {
    {"save", RunSaveCommand},
    {"stats", RunStatsCommand},
    {"screenshot", RunScreenshotCommand},
    {"play", RunPlayCommand},
    {"replay", RunReplayCommand},
};
}  // namespace

int main(int argc, char** argv) {
    Args args(argv + 1, argv + argc);
    if (!args.empty()) {
        for (const Verb& v : kVerbs) {
            if (args[0] == v.name) return v.run(Args(args.begin() + 1, args.end()));
        }
    }
    return RunGame(args);
}
