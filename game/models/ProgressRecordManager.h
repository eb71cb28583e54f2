#pragma once
// The commander roster's manager. What stands here is the roster's records
// by commander id and the roster's bonus period: its start and end
// (game-clock seconds), a third value, the values by variant and the unlock
// discounts by commander, and whether the period was loaded.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"
#include "game/models/ProgressRecord.h"

namespace game {

class ProgressRecordManager : public ModelBase {
 public:
  static ProgressRecordManager& Instance() { return InstanceOf<ProgressRecordManager>(); }
  void Reset() override {
    bonusStart = 0;
    bonusEnd = 0;
    bonusValueC = 0;
    variantValues.clear();
    unlockDiscounts.clear();
    bonusLoaded = false;
    records.clear();
    lastAddedId = 0;
  }

  // The roster's record of the commander, or null.
  std::shared_ptr<ProgressRecord> FindRecord(int32_t commanderId) const {
    const std::shared_ptr<ProgressRecord>* found = records.find(commanderId);
    return found != nullptr ? *found : nullptr;
  }

  int64_t bonusStart = 0;  // seconds; 64-bit so a time past 2038 fits
  int64_t bonusEnd = 0;
  int32_t bonusValueC = 0;  // 1: the roster shows the per-variant values
  engine::OrderedMap<int32_t, int32_t> variantValues;
  // Commander id to the percent taken off its unlock price.
  engine::OrderedMap<int32_t, int32_t> unlockDiscounts;
  bool bonusLoaded = false;
  engine::OrderedMap<int32_t, std::shared_ptr<ProgressRecord>> records;
  int32_t lastAddedId = 0;  // the roster marks it as new; 0 for none

  // The commander's localized name; empty without its row.
  static std::string GetUnitName(int32_t commanderId);

  // A commander joined the roster: its record (a held one is reused) is the
  // last added, and the server hears of it.
  void AddCommander(int32_t commanderId);

 private:
  friend class ModelBase;
  ProgressRecordManager() = default;
};

}  // namespace game
