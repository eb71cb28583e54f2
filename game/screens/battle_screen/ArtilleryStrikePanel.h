#pragma once
// The panel of the artillery strike while it is aimed: the marked strike's
// panel with its own counter text and cancel question, a count of one zone
// and no confirm element. While it shows it holds the ability view
// (aimingFlag), so an ability that ends meanwhile leaves the camera to it.

#include <cstdint>

#include "game/screens/battle_screen/MarkedStrikePanel.h"

namespace game {

class ArtilleryStrikePanel : public MarkedStrikePanel {
 public:
  static constexpr int32_t kCounterTextId = 874;
  static constexpr int32_t kCancelMessageTextId = 2115;
  static constexpr const char* kInitialCount = "1";

  // Set while the panel holds the aiming view.
  static bool aimingFlag;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability's panel name in the ability base's panel folder.
  static void RegisterPrefab();

 protected:
  bool& BusyFlag() override { return aimingFlag; }
  int32_t MarksToConfirm() const override { return -1; }
  int32_t CancelMessageTextId() const override { return kCancelMessageTextId; }
  void ShowInitialCounter() override;
  // The counter shows 1 - points.
  void ShowMarksLeft(int32_t points) override;
  void ClearAbilityMarkers() override;
};

}  // namespace game
