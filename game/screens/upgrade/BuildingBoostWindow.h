#pragma once
// Sells a timed boost for the selected building for premium currency: four
// options on a tab strip, each a row of the building boost table with its
// length and price; the buy button asks for a confirmation, which tests the
// wallet and sends the purchase (360014). The paid lines are boosted all at
// once, priced by the main building's level; a garrison or a drop point by
// its own type and level.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/SafeFormat.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Building;
class Button2D;
class Label2D;
class TabView2D;
class UiEvent;
struct BuildingBoostRow;

class BuildingBoostWindow : public Screen2DHandler {
 public:
  static constexpr size_t kOptionCount = 4;
  // The paid lines' key starts with this instead of a building type; the
  // options' keys end in their number.
  static constexpr std::string_view kPaidLinePrefix = "0";
  // The purchase's target for every paid line at once.
  static constexpr int32_t kAllPaidLinesTarget = 1;

  static constexpr std::string_view kPrefabPath = "UI/Windows/BuildingBoost";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  // Every opening refreshes.
  void Open(bool flag) override;
  // The listeners, the texts back to their caption, the first option
  // selected and the options of the selected building.
  void Refresh();
  void ResetOptions();
  void FillOptions();
  void OnBuyClicked(const UiEvent&);
  void OnPurchaseConfirmed(const UiEvent&);
  void OnCloseClicked(const UiEvent&);
  // The table key of an option: the key base, the separator, the option.
  static std::string OptionKey(const std::string& keyBase, int32_t option);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> buyButton;
  engine::Ref<TabView2D> optionTabs;
  std::array<engine::Ref<Label2D>, kOptionCount> priceLabels;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> descriptionLabel;
  int32_t targetId = 0;
  std::array<std::shared_ptr<const BuildingBoostRow>, kOptionCount> optionRows;
  std::shared_ptr<const BuildingBoostRow> selectedRow;
  // The confirmation's arguments: the price, the kind's title, the days.
  std::array<FormatArg, 3> confirmArgs;

 private:
  static Building* SelectedBuilding();
};

}  // namespace game
