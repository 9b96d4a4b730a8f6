/*
 * Hands each line to a replaceable sink, stderr by default, and counts the errors.
 */
#include "platform/engine/EngineLog.h"

#include <cstdio>

namespace zephyl::engine {

namespace {
const char* LevelName(EngineLog::Level level) {
    switch (level) {
        case EngineLog::Level::Info:
            return "info";
        case EngineLog::Level::Warning:
            return "warning";
        case EngineLog::Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

EngineLog::EngineLog()
    : sink_([](Level level, std::string_view line) {
          // A string_view need not end in a null byte, so its length is passed as the precision.
          std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                       line.data());
      }) {}

void EngineLog::Write(Level level, std::string_view line) {
    // Counted even when the sink is empty.
    if (level == Level::Error) ++errors_;
    if (sink_) sink_(level, line);
}

}  // namespace zephyl::engine
