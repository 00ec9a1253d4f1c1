#pragma once
// Plain log lines to standard error and to every attached sink.
//
//   engine::Log::Info("Initalized Level: " + name);
//   auto sink = engine::Log::Attach([&](engine::LogLevel, std::string_view line) { ... });
//   engine::Log::Detach(sink);
//
// Tests attach a sink to read what was logged; RINGMERGE_LOG_QUIET=1 silences standard error.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = int;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static SinkId Attach(Sink sink);
    static void Detach(SinkId id);
    // Standard error output can be switched off (headless tools that print their own reports).
    static void SetStderrEnabled(bool enabled);
};

// Attaches a sink for the lifetime of the object; tests use it to collect lines.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : id_(Log::Attach(std::move(sink))) {}
    ~ScopedLogSink() { Log::Detach(id_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::SinkId id_;
};

}  // namespace engine
