#pragma once
// The confirmation requests: the listed entries by board id, the current
// entry, the summary's reward texts, and the timers and counters with the
// real time at which each arrived. The state reply (431001) writes it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/base/ModelBase.h"

namespace game {

struct ConfirmationEntry {
  int32_t type = 0;
  int32_t count = 0;
  std::string text1;
  std::string text2;
  int32_t order = 0;
  int32_t entryId = 0;
  int32_t timer = 0;
  int32_t answer = 0;
  int32_t boardId = 0;
  int32_t extra = 0;
};

// What a confirmation action yielded (431004). Item kind 101 carries the two texts.
struct ConfirmationRecord {
  static constexpr int32_t kTextKind = 101;
  int32_t itemId = 0;
  int32_t itemKind = 0;
  int32_t amount = 0;
  std::string text1;
  std::optional<std::string> text2;  // none until a kind-101 reply sets it
};

class ConfirmationRequestModel : public ModelBase {
 public:
  static ConfirmationRequestModel& Instance() { return InstanceOf<ConfirmationRequestModel>(); }
  void Reset() override {
    entries.clear();
    summaryTimer = summaryCountdown = summaryExtra = 0;
    summaryCountdownAt = 0.0f;
    rewardTexts.clear();
    current = ConfirmationEntry{};
    currentFlag = currentCountdown = 0;
    currentCountdownAt = 0.0f;
    currentSelector = 1;
    featureSwitch = false;
    counter1 = counter2 = counter3 = 0;
    counter2At = counter3At = 0.0f;
    pending = false;
  }

  std::map<int32_t, ConfirmationEntry> entries;
  // ---- summary ----
  int32_t summaryTimer = 0;
  int32_t summaryCountdown = 0;  // 0 from the server is kept as -2
  float summaryCountdownAt = 0.0f;
  int32_t summaryExtra = 0;
  std::vector<std::string> rewardTexts;  // "id_amount_building_count"
  // ---- current entry ----
  ConfirmationEntry current;
  int32_t currentFlag = 0;  // 1 when its number is -1
  int32_t currentCountdown = 0;
  float currentCountdownAt = 0.0f;
  int32_t currentSelector = 1;
  // On when the player-info reply (command 120001) carries 1 for it.
  bool featureSwitch = false;
  // ---- counters; the first is the cost of the paid action ----
  int32_t counter1 = 0;
  int32_t counter2 = 0;
  float counter2At = 0.0f;
  int32_t counter3 = 0;
  float counter3At = 0.0f;
  // An action is on its way: the window ignores its buttons until the reply
  // (or the message's drop) clears it.
  bool pending = false;

 private:
  friend class ModelBase;
  ConfirmationRequestModel() = default;
};

}  // namespace game
