#pragma once
// The local server's buffs and the server notice, kept for the run, from
// content/localserver/features_a.json: the buff list with its tasks and
// points (350001), a buff's claim (350002), the points milestones (350003,
// 350004), a task's claim (350005) and refresh (350006), the latest notice
// id (270002) and the notice (270003). Buff times are given in the file as
// seconds before now.
//
//   ServeFeaturesA(core, dataDir, clock);  // throws when the file does not read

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

 private:
  std::unique_ptr<FeaturesAState> state_;
};

// Answers the commands above on `server` from now on, on the clock's Unix
// seconds; throws std::runtime_error naming the file and the fault.
void ServeFeaturesA(game::FakeGameServer& server, const std::string& dataDir, std::function<int64_t()> now);

}  // namespace localserver
