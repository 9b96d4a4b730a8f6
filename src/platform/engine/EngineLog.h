#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zephyl::engine {

// The engine's own log. App code that fails inside a contained call lands here
// as an error line; a few components write progress lines. Never pass a
// credential, a key or a message body.
class EngineLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    EngineLog();  // writes to stderr
    explicit EngineLog(Sink sink) : sink_(std::move(sink)) {}

    void Info(std::string_view line) { Write(Level::Info, line); }
    void Warning(std::string_view line) { Write(Level::Warning, line); }
    void Error(std::string_view line) { Write(Level::Error, line); }
    void Write(Level level, std::string_view line);
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    std::size_t ErrorCount() const { return errors_; }

private:
    Sink sink_;
    std::size_t errors_ = 0;
};

}  // namespace zephyl::engine
