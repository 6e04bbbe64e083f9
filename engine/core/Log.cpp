/*
 * Sends each log line to an installed sink or to stderr, and passes failed assertions to a
 * replaceable handler in a similar way. The sink, the debug switch and the handler are
 * function-local statics, so they are ready on first use, even during static initialisation.
 * LogCapture builds on SetSink, swapping its own sink in and the earlier one back.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& DebugShown() {
    static bool shown = false;
    return shown;
}
AssertHandler& CurrentAssertHandler() {
    static AssertHandler handler = nullptr;
    return handler;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "";
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

namespace Log {
void Write(Level level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(line);
        return;
    }
    if (level == Level::Debug && !DebugShown()) return;
    // A string_view need not end in a null character, so the precision bounds the read; printf
    // takes it as an int.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}
void Debug(std::string_view line) { Write(Level::Debug, line); }
void Warning(std::string_view line) { Write(Level::Warning, line); }
void Error(std::string_view line) { Write(Level::Error, line); }
void SetDebugShown(bool shown) { DebugShown() = shown; }
bool debugShown() { return DebugShown(); }
void ReadEnvironment() {
    const char* level = std::getenv("CW_LOG");
    if (level && std::string_view(level) == "debug") DebugShown() = true;
}
Sink SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}
}  // namespace Log

LogCapture::LogCapture() {
    // The lambda holds this, so nested captures must end in reverse order: the inner one's
    // previous_ is the outer one's lambda.
    previous_ = Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

// Matches a whole line exactly; part of a line is not enough.
bool LogCapture::Contains(std::string_view line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

void AssertFailed(const char* expr, const char* msg, const char* file, int line) {
    if (AssertHandler h = CurrentAssertHandler()) {
        // A handler that returns lets the code after the failed ENG_ASSERT go on running.
        h(expr, msg, file, line);
        return;
    }
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", msg, expr, file, line);
    std::abort();
}

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler old = CurrentAssertHandler();
    CurrentAssertHandler() = handler;
    return old;
}

}  // namespace eng
