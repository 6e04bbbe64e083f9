#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The debug log. Lines go to stderr unless a sink is installed (tests capture them).
// A sink receives the line exactly as logged, without a level prefix.
namespace Log {
enum class Level { Debug, Warning, Error };
using Sink = std::function<void(std::string_view line)>;
void Debug(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(Level level, std::string_view line);
// Installs a sink and returns the previous one; an empty sink restores stderr.
Sink SetSink(Sink sink);
// Whether debug lines reach stderr (a sink gets every line regardless). Off unless asked
// for: a player's terminal shows warnings and errors only.
void SetDebugShown(bool shown);
bool debugShown();
// Shows debug lines when CW_LOG is "debug".
void ReadEnvironment();
}  // namespace Log

// Collects every log line while it lives and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

// Programmer mistakes: aborts with the message (through a replaceable handler).
void AssertFailed(const char* expr, const char* msg, const char* file, int line);
using AssertHandler = void (*)(const char* expr, const char* msg, const char* file, int line);
// Installs a handler (nullptr restores the default, which logs and aborts); returns the old one.
AssertHandler SetAssertHandler(AssertHandler handler);
#define ENG_ASSERT(cond, msg) ((cond) ? (void)0 : ::eng::AssertFailed(#cond, msg, __FILE__, __LINE__))

}  // namespace eng
