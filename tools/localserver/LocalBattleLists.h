#pragma once
// The local server's battle lists, from content/localserver/battle_lists.json:
// the two sides of the friend battle list (210010), each a summary and its
// entries, and the states of the first side's battles (210015). The file
// gives each entry its age in seconds (`ago_seconds`); the reply carries
// its end time on the run's clock, so the rows read "an hour ago" whenever
// the run starts. A challenge posted from a row (210023) is counted; its
// reply gives the running count of challenges posted, which the battle list
// shows.
//
//   ServeBattleLists(server, dataDir, clock);  // throws when the file does not read

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalBattleLists {
 public:
  static constexpr const char* kFile = "battle_lists.json";
  static constexpr const char* kAgoKey = "ago_seconds";
  static constexpr const char* kListsKey = "lists";

  // Reads `dataDir`/battle_lists.json; throws std::runtime_error naming the
  // file and the fault.
  LocalBattleLists(const std::string& dataDir, std::function<int64_t()> now);
  // The file's object, its two sides' entries and its states checked; throws
  // as the constructor does. Its path is `path`.
  static game::JsonData ReadFile(const std::string& dataDir, std::string& path);

  game::JsonData Lists() const;
  game::JsonData States() const { return states_; }
  game::JsonData PostChallenge();

 private:
  std::function<int64_t()> now_;
  game::JsonData lists_;
  game::JsonData states_;
  std::atomic<int64_t> challenges_{0};
};

// Answers 210010, 210015 and 210023 on `server` from now on.
void ServeBattleLists(game::FakeGameServer& server, const std::string& dataDir, std::function<int64_t()> now);

}  // namespace localserver
