#pragma once
// The local server's seven-day reward calendar, from
// content/localserver/features_e.json, kept for the run. The server's day
// changes every 86400 s of its clock from the run's first calendar
// request (not at midnight, so no run sees the calendar open in its
// middle by the hour it started at), and the calendar's day with it. The
// file gives the day the run starts on and the days whose reward was
// already taken, so a run that starts with today's reward taken shows no
// calendar at the boot. 360006 answers the current day (past 7 the
// calendar is over), the show suppress (1 once the current day is taken),
// and per day its reward, amount, kind (item or commander) and claim
// mark; 360008 takes the current day's reward once, and any other day
// not at all (its reply is not read). The reward itself goes no further:
// the client shows it, and the demo keeps no inventory.
//
//   auto calendar = ServeFeaturesE(server, dataDir, clock);  // throws when the file does not read

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalFeaturesE {
 public:
  static constexpr const char* kFile = "features_e.json";
  static constexpr int32_t kCommands[] = {360006, 360008};
  static constexpr int64_t kDaySeconds = 86400;

  // Reads `dataDir`/features_e.json; throws std::runtime_error naming the
  // file and the fault.
  LocalFeaturesE(const std::string& dataDir, std::function<int64_t()> now);
  ~LocalFeaturesE();

  // The reply payload of one of kCommands to the parameters the client sent.
  game::JsonData Reply(int32_t command, const game::JsonData& params);

  // ---- set-ups, for the main job's tour ----
  // The current day's reward taken or waiting; whether it was taken before.
  bool SetTodayTakenForSetup(bool taken);
  // The server's current day moved to `day` (the days count on from it as
  // before); the day it stood at.
  int64_t SetCurrentDayForSetup(int64_t day);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Answers kCommands on `server` from now on; the handlers share the state
// with the caller.
std::shared_ptr<LocalFeaturesE> ServeFeaturesE(game::FakeGameServer& server, const std::string& dataDir,
                                               std::function<int64_t()> now);

}  // namespace localserver
