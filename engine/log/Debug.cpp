/*
 * Routes each log call through Write into one process-wide sink, which starts as a stderr writer.
 * LogCapture diverts that same sink into its own list. Captures nest like a stack: each puts back
 * the sink it displaced, so they must be destroyed in reverse order of creation.
 */
#include "engine/log/Debug.h"

#include <cstdio>

#include "engine/text/OutsideText.h"

namespace engine {
namespace {

void WriteToStderr(LogType type, std::string_view message) {
  const char* prefix = "";
  switch (type) {
    case LogType::Log: prefix = ""; break;
    case LogType::Warning: prefix = "warning: "; break;
    case LogType::Error: prefix = "error: "; break;
    case LogType::Exception: prefix = "exception: "; break;
  }
  // A line of its own, whatever it quotes, and nothing a terminal acts on.
  const std::string line = TerminalSafe(message);
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.c_str());
}

// The function-local static is built on first use, so logging during static initialisation still
// finds a sink.
Debug::Sink& CurrentSink() {
  static Debug::Sink sink = WriteToStderr;
  return sink;
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::LogException(std::string_view context, std::string_view what) {
  std::string text(context);
  text += ": ";
  text += what;
  Write(LogType::Exception, text);
}

Debug::Sink Debug::SetSink(Sink sink) {
  // A moved-from std::function is in an unspecified state, so the next line must refill it before
  // anything logs.
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Debug::Write(LogType type, std::string_view message) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (const Sink& sink = CurrentSink()) sink(type, message);
}

LogCapture::LogCapture() {
  // The lambda keeps this, so the object must stay at one address until its destructor removes the
  // sink.
  previous_ = Debug::SetSink([this](LogType type, std::string_view text) {
    lines_.push_back({type, std::string(text)});
  });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const Line& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

size_t LogCapture::Count(LogType type) const {
  size_t n = 0;
  for (const Line& line : lines_) n += line.type == type ? 1 : 0;
  return n;
}

}  // namespace engine
