#pragma once
// The local server's clan event, kept for the run: its state comes from
// content/localserver/meta_event.json. The state (460001) is the clan's
// points, the phase and its countdown, the player's tasks and score, the
// ranking of the player's clan, and what was gained since the last state;
// a task action (460003) counts one towards a task in phase 1, once per
// cooldown, and a finished task adds its value to the score and the points;
// the claim (460002) gives the reward item once in phase 2 to a player with
// a score whose clan reached level 2. A player without a clan is refused.
//
//   LocalMetaEvent event(dataDir, clans, clock);  // throws when the file does not read
//   event.Serve(server);

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalClan;

class LocalMetaEvent {
 public:
  static constexpr const char* kFile = "meta_event.json";
  // The results the client tells apart.
  static constexpr int64_t kDone = 0;
  static constexpr int64_t kNoClan = -9;
  static constexpr int64_t kClaimLevelNotReached = -8;
  static constexpr int64_t kClaimedAlready = -7;
  static constexpr int64_t kClaimNoScore = -6;
  static constexpr int64_t kClaimNotOpen = -2;
  static constexpr int64_t kTaskNotOpen = -1;
  static constexpr int64_t kTaskDone = -2;
  static constexpr int64_t kTaskCooling = -3;
  static constexpr int64_t kTaskPhaseOver = -4;

  struct Task {
    int32_t id = 0;
    int32_t current = 0;
    int32_t target = 1;
    int32_t value = 0;
    int32_t multiplier = 1;
  };
  struct State {
    int32_t points = 0;
    int32_t phase = 1;
    int64_t phaseSeconds = 0;  // the phase's length from the run's first event command
    int64_t phaseEnds = -1;    // run clock seconds; -1 before the phase
    int32_t cooldown = 0;   // seconds between task actions
    int64_t cooldownEnds = 0;
    int32_t score = 0;
    bool claimed = false;
    // The first threshold the claim needs (the level-2 start) and the item it gives.
    int32_t claimThreshold = 0;
    std::string rewardItem;
    std::vector<Task> tasks;
    // The other members' scores by user id (0 for any not listed).
    std::map<std::string, int32_t> scores;
    int32_t gain = 0;
    std::vector<int32_t> completed;
  };

  // Reads `dataDir`/meta_event.json; throws std::runtime_error naming the
  // file and the fault when it is missing or not of that shape.
  LocalMetaEvent(const std::string& dataDir, const LocalClan& clans, std::function<int64_t()> now);

  void Serve(game::FakeGameServer& server);

  // The reply elements; `userId` is the asking player's.
  game::JsonData StateReply(const std::string& userId);
  game::JsonData TaskAction(const game::JsonData& params, const std::string& userId);
  game::JsonData Claim(const std::string& userId);
  State state() const;

 private:
  // The run clock now, starting the phase's countdown at the first call.
  int64_t NowLocked();
  const LocalClan& clans_;
  std::function<int64_t()> now_;
  mutable std::mutex mutex_;
  State state_;
};

}  // namespace localserver
