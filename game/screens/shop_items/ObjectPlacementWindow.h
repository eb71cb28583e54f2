#pragma once
// The player's item window on the home base. What stands is the least the
// base's other windows need of it: whether it is open (while it is, the
// action bar's default action and the menus stay passive), its prefab with
// the close button, and its row in the window table (made once and kept).
// Its lists come with pending(ObjectPlacementWindow::FillCategoryList).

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
class Element2D;
class Label2D;
class UiEvent;

class ObjectPlacementWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ObjectPlacement";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Its row and prefab, and the redraw the scene switcher runs while an item
  // is placed.
  static void RegisterWindow();
  // The window registered and open; null otherwise.
  static ObjectPlacementWindow* GetOpen();

  void Show() override;
  // Redraws the window's current list (empty until its lists are built,
  // pending(ObjectPlacementWindow::FillCategoryList): the notice shows).
  void Refresh();

  // The wallet panel's six amounts (each label skipped when absent); the
  // counter points are clamped first.
  void RefreshWalletLabels();
  // The panel's amounts, in this order; the HUD restarts a gain effect of
  // an amount that grew.
  enum WalletAmount : size_t { kResource1, kResource2, kResource3, kCappedPoints, kCounterPoints, kPremium, kAmounts };
  std::array<engine::Ref<Label2D>, kAmounts> walletLabels;
  std::array<engine::Ref<Element2D>, kAmounts> gainEffects;

  engine::Ref<Button2D> closeButton;
  // Visible while the current list is empty.
  engine::Ref<Label2D> emptyNotice;
  int32_t refreshes = 0;

 private:
  void OnClose(const UiEvent&) { Close(); }
};

}  // namespace game
