#pragma once
// The game's logging facade. The shipped client writes nothing: every entry
// returns at once unless development output is switched on (SetEnabled), and
// the category entries (Trace, TutorialStep, LogTiming, LogColoured) also need
// their build switch in BuildConfig. With output on, lines go to the engine
// log (engine::Debug).
//
// Secrets never reach the log: code that holds a signing suffix, a session
// token or a password registers it with AddSecret, and every occurrence is
// masked out of each line before it is written.
//
// Errors that must always be seen (a string table without texts) go to
// engine::Debug directly, not through this facade.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class DebugLog {
 public:
  static void Log(std::string_view text);
  static void Debug(std::string_view text);
  static void Detail(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(const std::exception& error);
  // Writes the text as an error when the condition is false.
  static void Assert(bool condition, std::string_view text);
  // Always false: no caller may stop the client on a log entry.
  static bool IsBreakEnabled() { return false; }

  // With BuildConfig::TraceLogSwitch: the text as an Error entry.
  static void Trace(std::string_view text);
  // With BuildConfig::TutorialLogSwitch: the text with the tutorial's current
  // step and state, as an Error entry.
  static void TutorialStep(std::string_view text);
  // With BuildConfig::TimingLogSwitch: the text after a timing prefix.
  static void LogTiming(std::string_view text);
  // With BuildConfig::ColourLogSwitch: the text with its colour components
  // (0..1 each, written as 0..255).
  static void LogColoured(std::string_view text, float red, float green, float blue);

  // Development output; off by default.
  static void SetEnabled(bool enabled);
  static bool enabled();

  // A text masked out of every line written from now on; empty texts are ignored.
  static void AddSecret(std::string_view secret);
  static void RemoveSecret(std::string_view secret);


  // The masked form of a line (what Write hands the engine log).
  static std::string Mask(std::string_view text);

  static void ResetToStart();
};

}  // namespace game
