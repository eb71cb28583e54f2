#pragma once
// The clan window in which the player chooses one of three token kinds to
// give the clan: each tab shows the kind's icon and what the player's
// tokens of it give at the clan's rate. The choice (command 220028) starts
// the one-day cooldown the base action bar counts down on its clan badge
// button. Created once and kept for the run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class TabView2D;
class UiEvent;

class ClanBadgeWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ClanBadge";
  static constexpr int32_t kHeaderText = 3279;
  static constexpr int32_t kKindTexts[3] = {4217, 4218, 4219};
  // The tab view's x with two tabs and with three.
  static constexpr float kTwoTabsX = -420.0f;
  static constexpr float kThreeTabsX = -480.0f;
  static constexpr std::array<std::string_view, 3> kTokenIcons = {"clan_token_1", "clan_token_2", "clan_token_3"};

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // Text 4217, 4218 or 4219 for kinds 1 to 3; 4217 for any other.
  static const std::string& GetKindText(int32_t kind);

  // Every opening redraws.
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void OnConfirmClicked();

  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> headerLabel;
  engine::Ref<TabView2D> tabView;
  std::array<engine::Ref<Label2D>, 3> iconLabels;
  std::array<engine::Ref<Label2D>, 3> amountLabels;

 private:
  void OnConfirm(const UiEvent&) { OnConfirmClicked(); }
  void OnClose(const UiEvent&) { Close(false); }
};

}  // namespace game
