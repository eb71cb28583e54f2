/*
 * Keeps the game's server time and writes dates as text. SyncServerTime records the server's
 * seconds, the realtime at that moment and how far the device clock runs ahead. NowMilliseconds,
 * NowSeconds and NowSecondsLocal subtract that offset from the device clock, while
 * ServerNowByRealtime adds the realtime elapsed since the sync to the recorded seconds. Before a
 * sync the offsets are 0, so the first three give plain device time.
 */
#include "game/core/GameClock.h"

#include <cstdint>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// Offsets are device time minus server time: device 1000 and server 940 give 60, so a later device
// reading of 1010 means 950.
struct State {
  int32_t serverSecondsAtSync = 0;
  float realtimeAtSync = 0.0f;
  int64_t mark = 0;
  int64_t secondOffset = 0;
  int64_t millisecondOffset = 0;
  bool synced = false;
};

// Built on first use, so it is ready even when a static initializer elsewhere calls the clock.
State& state() {
  static State s;
  return s;
}

// Differences of outside values wrap instead of overflowing.
int64_t WrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }

int64_t DeviceUtcSeconds() { return engine::WallClock::UtcNowMillis() / 1000; }

// Rounds down where C++ division cuts toward zero: -1 / 86400 gives -1, the day before 1970-01-01.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(unsigned v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

}  // namespace

void GameClock::SyncServerTime(int32_t serverSeconds) {
  State& s = state();
  s.serverSecondsAtSync = serverSeconds;
  s.realtimeAtSync = engine::Time::realtimeSinceStartup();
  s.secondOffset = DeviceUtcSeconds() - serverSeconds;
  // Taken as a 32-bit value, as the server's clock offset always fits.
  s.millisecondOffset = SecondsToMilliseconds(static_cast<int32_t>(s.secondOffset));
  s.synced = true;
}

bool GameClock::IsSynced() { return state().synced; }

int64_t GameClock::NowMilliseconds() { return WrapSub(engine::WallClock::UtcNowMillis(), state().millisecondOffset); }

int64_t GameClock::NowSeconds() { return WrapSub(DeviceUtcSeconds(), state().secondOffset); }

int64_t GameClock::NowSecondsLocal() {
  return WrapSub(engine::WallClock::LocalNowMillis() / 1000, state().secondOffset);
}

int64_t GameClock::MillisecondsSince(int64_t millisecondStamp) { return WrapSub(NowMilliseconds(), millisecondStamp); }

int32_t GameClock::SecondsSince(int64_t millisecondStamp) {
  return static_cast<int32_t>(MillisecondsSince(millisecondStamp) / 1000);
}

int32_t GameClock::ServerNowByRealtime() {
  const State& s = state();
  int32_t elapsed = engine::SaturateToInt32(engine::Time::realtimeSinceStartup() - s.realtimeAtSync);
  return static_cast<int32_t>(static_cast<uint32_t>(s.serverSecondsAtSync) + static_cast<uint32_t>(elapsed));
}

int32_t GameClock::SecondsToServerDayEnd() {
  // Widened first so that adding the zone offset cannot overflow 32 bits.
  int64_t local = int64_t{ServerNowByRealtime()} + engine::WallClock::LocalOffsetSeconds();
  int64_t secondOfDay = local - FloorDiv(local, 86400) * 86400;
  // Gives 86340 at local midnight, 0 at 23:59:00 and -59 in the day's last second.
  return static_cast<int32_t>(86340 - secondOfDay);
}

std::string GameClock::FromUnixSeconds(int64_t unixSeconds, bool longForm) {
  // 0001-01-01 and 9999-12-31 23:59:59 in Unix seconds.
  if (unixSeconds < -62135596800 || unixSeconds > 253402300799) return {};
  const int64_t days = FloorDiv(unixSeconds, 86400);
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  const int64_t z = days + 719468;
  // Years here start on 1 March, which puts the leap day last, and 400 of them make an era of
  // 146097 days. For day 0, z is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1
  // January.
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const unsigned day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  // January and February end the March-based year, so they belong to the next calendar year: 369 +
  // 1600 + 1 = 1970.
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

  std::string yearText = std::to_string(year);
  if (yearText.size() < 4) yearText.insert(0, 4 - yearText.size(), '0');
  if (!longForm) return TwoDigits(month) + "/" + TwoDigits(day) + "/" + yearText;
  // Index 0 is Sunday: day 0 gives 4, and day 3 gives 3 - 7 + 4 = 0.
  const int64_t weekday = days - FloorDiv(days + 4, 7) * 7 + 4;  // 1970-01-01 was a Thursday
  return std::string(kDayNames[weekday]) + ", " + TwoDigits(day) + " " + kMonthNames[month - 1] + " " + yearText;
}

void GameClock::SetMark(int64_t seconds) { state().mark = seconds; }
int64_t GameClock::GetMark() { return state().mark; }
int64_t GameClock::GetMarkMilliseconds() {
  // Saturates rather than wraps on a hostile value.
  constexpr int64_t kLimit = INT64_MAX / 1000;
  const int64_t mark = state().mark;
  return mark > kLimit ? INT64_MAX : mark < -kLimit ? INT64_MIN : mark * 1000;
}

// Drops the sync and the mark together; IsSynced stays false until the next SyncServerTime.
void GameClock::ResetToStart() { state() = State{}; }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::GameClock, &GameClock::ResetToStart);
}  // namespace

}  // namespace game
