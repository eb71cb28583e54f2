#pragma once
// The local server's buffs and the server notice, kept for the run, from
// content/localserver/features_a.json: the buff list with its tasks and
// points (350001), a buff's claim (350002), the points milestones (350003,
// 350004), a task's claim (350005) and refresh (350006), the latest notice
// id (270002) and the notice (270003). Buff times are given in the file as
// seconds before now; the milestones' points are the game constants'
// thresholds (game_constants.csv beside the file), as the client has them.
//
//   auto track = ServeFeaturesA(core, dataDir, clock);  // throws when the file does not read

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

inline constexpr const char* kFeaturesAFile = "features_a.json";
inline constexpr const char* kConstantsFile = "game_constants.csv";

struct FeaturesAState;

// The run's buffs, tasks, points and notice.
class LocalFeaturesA {
 public:
  static constexpr int32_t kCommands[] = {350001, 350002, 350003, 350004, 350005, 350006, 270002, 270003};

  // Reads `dataDir`/features_a.json; throws std::runtime_error naming the
  // file and the fault.
  LocalFeaturesA(const std::string& dataDir, std::function<int64_t()> now);
  ~LocalFeaturesA();

  // The reply element of one of kCommands, as the protocol core sends it.
  game::JsonData Reply(int32_t command, const game::JsonData& params);

  // For a test or the main job's tour, which stage a track as a player may
  // meet it: the points set, and a milestone (1 to 3) marked claimed or
  // not; each returns what it held before (a step out of range: false).
  int32_t SetPointsForSetup(int32_t points);
  bool SetMilestoneClaimedForSetup(int32_t step, bool claimed);
  // The points milestone `step` (1 to 3) needs; 0 out of range.
  int32_t MilestoneThreshold(int32_t step) const;

 private:
  std::unique_ptr<FeaturesAState> state_;
};

// Answers the commands above on `server` from now on, on the clock's Unix
// seconds; throws std::runtime_error naming the file and the fault.
std::shared_ptr<LocalFeaturesA> ServeFeaturesA(game::FakeGameServer& server, const std::string& dataDir,
                                               std::function<int64_t()> now);

}  // namespace localserver
