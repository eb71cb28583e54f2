#pragma once
// The timed store bonus: its state, end time, shown value and package row, as
// the state reply (290007) leaves them and 290008 closes them (state 3), and
// the bonus factors by store key that the store timers (250008) refresh.

#include <array>
#include <cstdint>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/core/ModelBase.h"

namespace game {

// The store bonus's states as the state reply sends them: it runs until its
// end time, then stands ready to claim; the claim closes it. Another number
// is kept and shows nothing.
enum class StoreBonusState : int32_t { None = 0, Running = 1, Ready = 2, Closed = 3 };

class StoreBonusModel : public ModelBase {
 public:
  static StoreBonusModel& Instance() { return InstanceOf<StoreBonusModel>(); }
  // The shown value, package and factors stay until the next reply.
  void Reset() override {
    state = StoreBonusState::None;
    endTime = 0;
    flag = false;
    text.clear();
  }

  // Asks for the state (290007), sent at once.
  void RequestStatus();
  // The store timers' nine factors in their reply order, keyed 2, 3, 7, 550,
  // 1200, 2600, 7000, 15000 and, for the ninth, 8; replaces the table.
  void SetFactors(const std::array<float, 9>& values);
  // Seconds from now to the end time while running; 0 otherwise, and from the
  // end time on.
  int32_t GetRemainingSeconds() const;

  StoreBonusState state = StoreBonusState::None;
  int64_t endTime = 0;  // server seconds
  int32_t value = 0;    // shown by the HUD as text
  int32_t packageId = 0;
  // Percentages by store key.
  engine::OrderedMap<int32_t, float> factors;
  // The HUD's computed bonus text, and its panel flag.
  std::string text;
  bool flag = false;

 private:
  friend class ModelBase;
  StoreBonusModel() = default;
};

}  // namespace game
