/*
 * Writes a number of seconds as text in three forms: the two largest units in words, the same
 * without seconds, and a clock. The word forms split off the days first, then divide the remainder
 * into hours and minutes, taking the unit words from the string table. A count below ten gets a
 * spacer in front, except for days.
 */
#include "game/core/DurationFormatter.h"

#include "game/core/LocalizedStringTable.h"

namespace game {
namespace {

const std::string& Word(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

void AppendCount(std::string& out, int32_t n, int32_t wordId) {
  out.append(std::to_string(n)).append(Word(wordId));
}

}  // namespace

std::string DurationFormatter::Format(int32_t s) {
  if (s <= 0) return std::string(kZeroText).append(Word(kSecondWord));
  const int32_t r = s % 86400;
  const int32_t hours = r / 3600;
  const int32_t rest = r - hours * 3600;
  const int32_t minutes = rest / 60;
  const int32_t seconds = rest % 60;
  const bool hasHours = r >= 3600;

  std::string out;
  if (s >= 86400) {
    AppendCount(out, s / 86400, kDayWord);
    if (hasHours) out.append(kSpacer);
  }
  if (hasHours) {
    if (hours < 10) out.append(kSpacer);
    AppendCount(out, hours, kHourWord);
    if (s < 86400 && rest >= 60) out.append(kSpacer);
  }
  // Beside days only hours are shown: 86520 seconds, a day and two minutes, gives the day alone.
  if (s >= 86400) return out;
  if (rest >= 60) {
    if (minutes < 10) out.append(kSpacer);
    AppendCount(out, minutes, kMinuteWord);
    if (!hasHours && seconds > 0) out.append(kSpacer);
  }
  // 3725 seconds ends here as 1 hour and 2 minutes; its 5 seconds are dropped.
  if (hasHours || seconds == 0) return out;
  if (seconds <= 9) out.append(kSpacer);
  AppendCount(out, seconds, kSecondWord);
  return out;
}

std::string DurationFormatter::FormatMinutes(int32_t s) {
  if (s <= 0) return std::string(kZeroText).append(Word(kMinuteWord));
  const int32_t r = s % 86400;
  const int32_t hours = r / 3600;
  const int32_t rest = r - hours * 3600;
  // A remainder under a minute counts as 1, so 30 seconds does not vanish; longer ones round down,
  // 119 to 1.
  const int32_t minutes = rest >= 1 && rest <= 59 ? 1 : rest / 60;

  std::string out;
  if (s >= 86400) {
    AppendCount(out, s / 86400, kDayWord);
    if (r < 3600) return out;
    out.append(kSpacer);
  }
  if (r >= 3600) {
    if (hours < 10) out.append(kSpacer);
    AppendCount(out, hours, kHourWord);
    if (s < 86400 && minutes > 0) out.append(kSpacer);
  }
  if (s >= 86400 || minutes == 0) return out;
  if (minutes <= 9) out.append(kSpacer);
  AppendCount(out, minutes, kMinuteWord);
  return out;
}

std::string DurationFormatter::FormatClock(int32_t s) {
  std::string out;
  if (s >= 3600 || s <= -3600) {
    // 36000 is ten hours; fewer get a leading zero. 3725 then leaves 125, giving minutes 2 and
    // seconds 5, each padded too.
    if (s < 36000) out.append(kZeroText);
    out.append(std::to_string(s / 3600)).append(kClockSeparator);
  }
  s %= 3600;
  if (s < 600) out.append(kZeroText);
  out.append(std::to_string(s / 60)).append(kClockSeparator);
  const int32_t sec = s % 60;
  if (sec <= 9) out.append(kZeroText);
  out.append(std::to_string(sec));
  return out;
}

}  // namespace game
