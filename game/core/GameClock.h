#pragma once
// The server's notion of "now" for every timer of the client. The sign-in
// reply hands the server's Unix time to SyncServerTime; from then on readings
// of the device's UTC clock are corrected by the difference, so countdowns
// agree with the server even when the device clock is wrong. A second
// reading follows the engine's real-time counter instead of the device clock
// (used for the end of the server day). Before the first sync the offsets
// are 0. Unix times are whole seconds or milliseconds, truncated toward zero.

#include <cstdint>
#include <string>

namespace game {

class GameClock {
 public:
  static void SyncServerTime(int32_t serverSeconds);
  static bool IsSynced();

  static int64_t NowMilliseconds();
  static int64_t NowSeconds();
  // The device's local wall-clock time read as if it were UTC, corrected.
  static int64_t NowSecondsLocal();
  static int64_t MillisecondsSince(int64_t millisecondStamp);
  // Whole seconds (toward zero) since a millisecond stamp, kept in 32 bits.
  static int32_t SecondsSince(int64_t millisecondStamp);
  static int64_t SecondsToMilliseconds(int32_t seconds) { return int64_t{seconds} * 1000; }

  // Server seconds at the sync plus the whole seconds of engine real time since.
  static int32_t ServerNowByRealtime();
  // Seconds until 23:59:00 of the local day of ServerNowByRealtime: 86340 at
  // 00:00:00, 0 down to -59 in the day's last minute.
  static int32_t SecondsToServerDayEnd();

  // The UTC calendar date of the moment: "Thursday, 01 January 1970" (long)
  // or "01/01/1970" (short). Empty outside the years 1 to 9999.
  static std::string FromUnixSeconds(int64_t unixSeconds, bool longForm);

  // A server time in seconds (the daily period's start), 64-bit so it passes 2038.
  static void SetMark(int64_t seconds);
  static int64_t GetMark();
  static int64_t GetMarkMilliseconds();
  static int32_t SecondsPerDay() { return 86400; }

  static void ResetToStart();
};

}  // namespace game
