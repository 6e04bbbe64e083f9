#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The debug log. Lines go to stderr unless a sink is installed (tests capture them).
namespace Log {
using Sink = std::function<void(std::string_view line)>;
void Debug(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
// Installs a sink and returns the previous one; an empty sink restores stderr.
Sink SetSink(Sink sink);
}  // namespace Log

// Programmer mistakes: aborts with the message (through a replaceable handler).
void AssertFailed(const char* expr, const char* msg, const char* file, int line);
#define ENG_ASSERT(cond, msg) ((cond) ? (void)0 : ::eng::AssertFailed(#cond, msg, __FILE__, __LINE__))

}  // namespace eng
