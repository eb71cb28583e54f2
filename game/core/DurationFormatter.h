#pragma once
// Seconds as the text of a countdown. The unit forms show at most the two
// largest units that are not zero ("1d 5h", " 3h 20m", " 2m  5s"), with the
// unit words of the current language (text ids 4466 day, 4467 hour, 4468
// minute, 4469 second); the clock form shows "hh:mm:ss", or "mm:ss" below an
// hour. Numbers are plain decimal.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class DurationFormatter {
 public:
  static constexpr int32_t kDayWord = 4466;
  static constexpr int32_t kHourWord = 4467;
  static constexpr int32_t kMinuteWord = 4468;
  static constexpr int32_t kSecondWord = 4469;

  // Before the unit word of a zero duration, and before single-digit clock fields.
  static constexpr std::string_view kZeroText = "0";
  // Between two units, and before single-digit hour, minute and second counts.
  static constexpr std::string_view kSpacer = " ";
  static constexpr std::string_view kClockSeparator = ":";

  // Days and hours, hours and minutes, or minutes and seconds.
  static std::string Format(int32_t seconds);
  // The same without seconds; a part minute counts as one below the hour.
  static std::string FormatMinutes(int32_t seconds);
  // Negative inputs give negative fields.
  static std::string FormatClock(int32_t seconds);
};

}  // namespace game
