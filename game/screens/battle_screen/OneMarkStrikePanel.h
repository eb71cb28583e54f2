#pragma once
// A panel of the marked strike for one mark: confirm comes alive with the
// first mark. Its flag is its own and does not hold the view. Beside the
// opening flash it has a closing one: once its flag is set the flash fades
// in for 0.15 s of real time, then the view-switch overlay plays, the
// ability goes and the main camera shakes.

#include <cstdint>

#include "game/screens/battle_screen/MarkedStrikePanel.h"

namespace game {

class OneMarkStrikePanel : public MarkedStrikePanel {
 public:
  static constexpr const char* kPrefabName = "onemarkstrike";
  static constexpr float kClosingFlashSeconds = 0.15f;

  static bool busyFlag;
  bool closingFlash = false;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterPrefab();

  void Update() override;
  // The aiming view taken: the panel shown, deployment touches off, the
  // ability's camera in place of the main one.
  void TakeView();

 protected:
  bool& BusyFlag() override { return busyFlag; }
  bool BusyFlagHoldsView() const override { return false; }
  int32_t MarksToConfirm() const override { return 1; }
};

}  // namespace game
