#pragma once
// The popup that shortens or finishes the running work of one building for
// premium currency: three fixed steps from the game constants, or all the
// time left, each priced by the time-skip price table and the running
// discount buff, and a free skip through the marketing offer while the
// player has free skips left. The action bar opens it for the selected
// building. Created once and kept; every visit ends by closing it.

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

class Building;
class Button2D;
class Element2D;
class InteractiveElement2D;
class Label2D;
class TabView2D;
class UiEvent;

class TimeSkipWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TimeSkip";
  // Tabs 0 to 2 are the fixed steps, this one all the time left.
  static constexpr int32_t kAllTimeTab = 3;
  static constexpr int32_t kTabCount = 4;
  // The steps are refreshed on every frame whose counter had reached this.
  static constexpr int32_t kRefreshFrames = 11;
  // Where the buy group stands beside the free-skip group, and alone.
  static constexpr float kBuyBesideFreeSkipX = 3.0f;
  static constexpr float kBuyAloneX = -118.0f;
  static constexpr std::string_view kEventPrefix = "time_skip_";
  static constexpr std::string_view kEventSeparator = "_";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  // The framework's opening: the listeners are added (once).
  void Open() override;
  // After the opening: the building whose work is skipped.
  void Open(Building* building);
  void Update() override;

  // The three fixed durations of the game constants, in seconds.
  static std::array<int32_t, 3> StepSeconds();
  // The premium price of skipping that many seconds, before the discount.
  static int32_t CostOf(int32_t seconds);
  // The price after the running discount; nothing to pay stays nothing.
  static int32_t Discounted(int32_t cost);

  // The tab texts, the fixed tabs that no longer fit disabled (those that
  // fit enabled again: the window serves one building after another), and
  // the price of the whole time while that tab is chosen. No building left:
  // the window closes.
  void RefreshSteps();
  void RefreshCost();
  void OnStepChanged(const UiEvent&);
  void OnBuyClicked(const UiEvent&);
  void OnFreeSkipClicked(const UiEvent&);
  void OnCloseClicked(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> buyButton;
  // The buy button's container, moved sideways when the free skip shows.
  engine::Ref<Element2D> buyGroup;
  engine::Ref<InteractiveElement2D> freeSkipButton;
  // The free-skip button's container, visible only while it is offered.
  engine::Ref<Element2D> freeSkipGroup;
  engine::Ref<Element2D> discountMark;
  engine::Ref<Label2D> discountedCostLabel;
  engine::Ref<TabView2D> stepTabs;
  engine::Ref<Label2D> freeSkipCountLabel;

  engine::Ref<Building> target;
  int32_t refreshFrameCounter = 0;
  int32_t fullCost = 0;
  int32_t chargedCost = 0;

 private:
  // The target, when its object still stands.
  Building* Target() const;
  static void MoveToX(const engine::Ref<Element2D>& element, float x);
};

}  // namespace game
