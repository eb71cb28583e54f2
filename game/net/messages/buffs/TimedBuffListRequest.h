#pragma once
// Command 350001: the player's timed buffs, their task records and settings,
// for the buff model (its sender resets the model first). No parameters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One buff the server granted.
struct TimedBuffEntry {
  int32_t id = 0;
  int32_t type = 0;
  int32_t category = 0;
  int32_t percent = 0;
  int32_t value2 = 0;
  int32_t refId = 0;  // kept only for the types that name a row
  int32_t value3 = 0;
  std::string categoryText;
  float categoryNumber = 0.0f;
  std::string name;
  std::string description;
  std::vector<std::string> pairs;  // "id_count"
  int64_t startTime = 0;  // server seconds
  int64_t duration = 0;
  int64_t endTime = 0;
  bool active = false;
  bool flag2 = false;
  int64_t displayEnd = 0;
  int32_t categoryCount = 0;
  int32_t extraValue = 0;
};

// A task record's fifth value.
enum class BuffTaskState : int32_t {
  Open = 0,      // its reward can be taken once the progress reaches the target
  Claimed = -1,  // its reward is taken
};

// A task record: five values as the reply lists them (id, target count,
// progress, reward points, state); the fifth is a BuffTaskState code.
struct BuffTaskEntry {
  static constexpr size_t kStateValue = 4;
  int32_t values[5] = {};
  BuffTaskState State() const { return static_cast<BuffTaskState>(values[kStateValue]); }
  void SetState(BuffTaskState state) { values[kStateValue] = static_cast<int32_t>(state); }
};

class TimedBuffListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350001;

  explicit TimedBuffListRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object. The optional first number and
  // id list, then the optional settings (tasks, countdown, premium mode) and
  // the optional buff list. What was read before a failure stays, and the
  // model takes it as far as the reading got.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the sender ----
  int32_t displayHours = 0;  // hours a buff stays listed after its end

  // ---- read from the reply ----
  int32_t firstNumber = 0;
  std::vector<int32_t> buffIds;
  bool settingsReached = false;  // the model's task list starts anew
  std::vector<BuffTaskEntry> tasks;
  std::optional<float> countdownSeconds;
  std::optional<int32_t> premiumMode;
  std::vector<TimedBuffEntry> buffs;  // in reply order; the model keeps a held id's buff
};

}  // namespace game
