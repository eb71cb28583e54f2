#pragma once
// A row of the reinforcement window's own unit list: one of the player's
// unit types with its count; a row without an item is hidden.

#include <string_view>

#include "game/screens/clanwar/MatchFlowRowBinder.h"

namespace game {

class PressableElement2D;

class UnitCountRowBinder : public MatchFlowRowBinder {
 public:
  static constexpr std::string_view kIconChild = "Icon";
  static constexpr std::string_view kCountChild = "Count";

  void Bind(engine::Component* holder) override;
  // The item, or none to hide the row.
  void FillItem(const RowEntry* item);
  void OnButtonClicked();
  // Normal or disabled look while the window waits; the button keeps taking
  // clicks.
  void SetButtonLook(bool active);
  bool HasItem() const { return hasItem; }

  // A button or a toggle.
  engine::Ref<PressableElement2D> button;
  bool hasItem = false;
};

}  // namespace game
