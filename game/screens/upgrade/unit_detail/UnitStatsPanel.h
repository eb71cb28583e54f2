#pragma once
// The commander panel of the unit detail window. What stands is what the
// commander calls' replies do to it: the look of its two action buttons while
// an upgrade is out, and taking its commander's record again after a
// level-up. Any element the prefab leaves empty is skipped; its elements come
// with the detail window's, pending(UnitDetailWindow::BuildPrefab).

#include <array>
#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class Button2D;
class Label2D;
class ProgressRecord;

class UnitStatsPanel : public Screen2DHandler {
 public:
  // The disabled look of both action buttons, or their normal look.
  void ShowActionButtonsDisabled(bool disabled);
  // The commander's record again from the roster, and the panel redrawn.
  void ReloadRecord();

  int32_t commanderId = 0;
  std::shared_ptr<ProgressRecord> record;
  bool actionButtonsLookDisabled = false;
  std::array<engine::Ref<Button2D>, 2> actionButtons;
  engine::Ref<Label2D> levelLabel;
};

}  // namespace game
