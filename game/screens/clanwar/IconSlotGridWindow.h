#pragma once
// The clan's troop and commander picker, opened from the base action bar for
// the clan's free timed action or, in paid mode, for its paid one: one troop
// type and one commander picked from two grids of icon slots go to the
// server (220020), free at cost 0 or, after the player confirms the price,
// paid in premium. Each slot's id is the name of its parent object.
// Destroyed on close.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class Toggle2D;
class UiEvent;

class IconSlotGridWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/IconSlotGrid";
  static constexpr size_t kTroopSlots = 18;
  static constexpr size_t kCommanderSlots = 16;
  static constexpr int32_t kPaidTitleText = 4499;
  static constexpr int32_t kPaidText = 4498;
  // The slot's icon label beside it, under the same parent.
  static constexpr std::string_view kIconChild = "Icon";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: nothing selected, free mode, the slots' ids and icons.
  void Open(bool flag) override;
  void Release() override;

  void SetPaidMode() { paidMode = true; }
  void AssignSlotIds();
  void LoadSlotIcons();
  void ClearTroopSelection();
  void ClearCommanderSelection();
  void OnTroopSlotClicked(const UiEvent& event);
  void OnCommanderSlotClicked(const UiEvent& event);
  void OnConfirmClicked(const UiEvent& event);
  void ConfirmPaidRequest(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);
  // The premium price of the paid action.
  static int32_t PaidCost();

  engine::Ref<Button2D> closeButton1;
  engine::Ref<Button2D> closeButton2;
  std::array<engine::Ref<Toggle2D>, kTroopSlots> troopSlots;
  std::array<engine::Ref<Toggle2D>, kCommanderSlots> commanderSlots;
  engine::Ref<Button2D> confirmButton;
  std::array<int32_t, kTroopSlots> troopIds{};
  std::array<int32_t, kCommanderSlots> commanderIds{};
  int32_t selectedTroopId = -1;
  int32_t selectedCommanderId = -1;
  bool paidMode = false;
};

}  // namespace game
