#pragma once
// The scene component of one mark on the own base. Tapping a mark collects
// every mark at once (UnitPlacementModel::CollectAll); each collected mark
// plays its effect, shows what it gave a moment later and goes.

#include <cstdint>

#include "game/base/Building.h"
#include "game/models/PlacedUnitRecord.h"

namespace game {

class PlacedUnitObject : public Building {
 public:
  // Battle entity states of a collected mark: both amounts, only the first,
  // only the second.
  static constexpr int32_t kStateBoth = 8;
  static constexpr int32_t kStateFirst = 9;
  static constexpr int32_t kStateSecond = 10;
  // Seconds between the collect effect and the gain texts, then the mark goes.
  static constexpr float kGainDelaySeconds = 1.0f;

  // The state that fits the amounts (none when both are below 1); the
  // colliders go off so the mark cannot be tapped again; the gain texts and
  // the removal follow after kGainDelaySeconds.
  void PlayCollectEffect();
  // The floating gain texts of amount 1 and 2 at the object, when amount 1
  // is at least 1.
  void ShowGainLabels();
  void DestroySelf();

  PlacedUnitRecord placedRecord;
};

}  // namespace game
