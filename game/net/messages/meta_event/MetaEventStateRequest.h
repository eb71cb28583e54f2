#pragma once
// Command 460001: the state of the meta event: four counters, the event's entries with their progress, a list of
// player entries and a list of integers. No parameters.
//
// What the event window takes from each key (its state names):
//   meta_counter1 points (the clan's event points), meta_counter2 phase (1 running, 2 claim),
//   meta_counter3 countdown (seconds left in the phase), meta_counter4 task action cooldown (seconds);
//   meta_entries the tasks: meta_entry_id task id, value1 current count, value2 target count,
//     meta_last multiplier (1 without it); meta_progress "n" the n-th task's value;
//   meta_progress progress_value score (the player's own), progress_flag claimed;
//   meta_players the ranking: user_id, text2 name, value1 clan rank code, value2 score, value3 position;
//   meta_further gain (points since the player last looked); meta_ids completed tasks (1-based numbers).

#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One entry of the meta event.
struct MetaEventEntry {
  int32_t id = 0;
  int32_t second = 0;
  int32_t third = 0;
  int32_t last = 1;
  int32_t progress = 0;
};
// One player of the meta event's player list.
struct MetaEventPlayerEntry {
  std::string userId;
  std::string text;
  int32_t values[3] = {};
};

class MetaEventStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 460001;

  explicit MetaEventStateRequest(ServerRequestCallbackPtr callback);

  // False without a payload; a payload that is not an object is a decoding failure. Every key is optional; the
  // entries and players are appended in list order, and progress key n gives the progress of the n-th entry of
  // this reply (one it does not hold is a decoding failure).
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  int32_t counters[4] = {};
  std::vector<MetaEventEntry> entries;  // appended to
  int32_t progressValue = 0;
  bool progressFlag = false;
  std::vector<MetaEventPlayerEntry> players;  // appended to
  int32_t further = 0;
  std::vector<int32_t> ids;

  // ---- the clan event window ----
  // The id list key was present (an absent list is not an empty one).
  bool idsGiven = false;
};

}  // namespace game
