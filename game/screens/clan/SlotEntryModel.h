#pragma once
// The player's environment preset slots: a server list of numbered entries,
// each unlocked or still to be bought, and the price percent that scales every
// slot's price. What stands here is what the slot list reply writes.

#include <cstdint>
#include <string>

#include "game/base/ModelBase.h"

namespace game {

// One slot of the list reply: the slot row's values and what the reply says.
struct SlotEntry {
  int32_t id = 0;
  std::string firstText;
  std::string iconName;
  std::string thirdText;
  int32_t price = 0;
  int32_t pricePercent = 0;  // the list's price percent
  bool unlocked = false;
  bool secondFlag = false;
};

class SlotEntryModel : public ModelBase {
 public:
  static SlotEntryModel& Instance() { return InstanceOf<SlotEntryModel>(); }
  // The price percent outlives a new login; the list reply sets it.
  void Reset() override {}

  int32_t pricePercent = 0;
  // The first of the model's two counters: the environment preset number
  // of the player's base.
  int32_t counterA = 0;
  int32_t GetCounterA() const { return counterA; }

 private:
  friend class ModelBase;
  SlotEntryModel() = default;
};

}  // namespace game
