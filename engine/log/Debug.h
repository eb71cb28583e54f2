#pragma once
// The engine's log: where engine errors, caught exceptions and the game's
// logging facade end up. Output goes to a sink (stderr by default); tests swap
// it for a capture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

class Debug {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // A caught exception, with where it was caught (object name, callback).
  static void LogException(std::string_view context, std::string_view what);

  // Replaces the sink; returns the previous one. An empty sink drops output.
  static Sink SetSink(Sink sink);
  static void Write(LogType type, std::string_view message);
};

// Collects every log line while alive and restores the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogType type;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(LogType type) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Debug::Sink previous_;
};

}  // namespace engine
