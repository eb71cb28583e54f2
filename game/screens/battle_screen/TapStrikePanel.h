#pragma once
// The panel of the tap strike while its mark is placed: the marked strike's
// panel with a fixed counter text, confirm alive with the one mark and its
// own cancel question. Its flag holds the view as the marked strike's does.

#include <cstdint>

#include "game/screens/battle_screen/MarkedStrikePanel.h"

namespace game {

class TapStrikePanel : public MarkedStrikePanel {
 public:
  static constexpr int32_t kCounterTextId = 873;
  static constexpr int32_t kCancelMessageTextId = 875;

  static bool busyFlag;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterPrefab();

  // The same switch as the marked strike's counter, without a count.
  void UpdateMarks(int32_t marks) { UpdateCounter(marks); }

 protected:
  bool& BusyFlag() override { return busyFlag; }
  int32_t MarksToConfirm() const override { return 1; }
  int32_t CancelMessageTextId() const override { return kCancelMessageTextId; }
  void ShowInitialCounter() override;
  void ShowMarksLeft(int32_t /*marks*/) override {}
  void ClearAbilityMarkers() override;
};

}  // namespace game
