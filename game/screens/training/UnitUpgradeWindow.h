#pragma once
// The window of a unit upgrade building (building types 5, 6 and 63, lanes
// 1, 2 and 3 of UnitLevelIndex): the six unit types the lane raises, the
// selected type's statistics, costs and time, the lane's running upgrade
// with its time left, and the upgrade and premium actions: a start paid in
// resources, a free finish within the player's free-finish limit, a
// speed-up or an instant upgrade for premium currency. Created once and
// kept; the resource bar carries the resource info panel
// (ResourceInfoWindow). Opened by the action bar on the selected building.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TroopType.h"
#include "game/screens/training/ResourceInfoWindow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Toggle2D;
class Element2D;
class Label2D;
class ProgressBar2D;
class UiEvent;

class UnitUpgradeWindow : public ResourceInfoWindow {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/UnitUpgrade";
  static constexpr int32_t kSlots = 6;
  static constexpr int32_t kLevelPrefixTextId = 1302;
  static constexpr int32_t kBuildingLevelTextId = 7;
  static constexpr std::array<int32_t, 3> kUnlockTextIds = {17, 18, 19};
  static constexpr int32_t kMaxLevelTextId = 4324;
  static constexpr int32_t kBuildingTooLowTextId = 4226;
  static constexpr int32_t kUpgradeToTextId = 4227;
  static constexpr int32_t kRunningTextId = 4228;
  static constexpr int32_t kFirstCaptionId = 4321;
  static constexpr int32_t kSecondCaptionId = 4320;
  static constexpr int32_t kType8SecondCaptionId = 4322;
  static constexpr std::array<int32_t, 2> kType16CaptionIds = {2456, 2457};
  static constexpr int32_t kPremiumCaptionId = 1569;
  static constexpr int32_t kFreeCaptionId = 2166;
  static constexpr int32_t kConfirmTitleId = 570;
  static constexpr int32_t kConfirmTextId = 155;
  static constexpr int32_t kOverCapacityTextId = 96;
  static constexpr int32_t kFreeFinishSound = 123;
  static constexpr int32_t kPremiumSound = 66;
  static constexpr int32_t kCatalogueTab = 6;
  static constexpr std::string_view kSeparator = " - ";
  static constexpr std::string_view kIncreasePrefix = "+";
  static constexpr std::string_view kFreeText = "Free";
  // A row object's named children.
  static constexpr std::string_view kRowIcon = "Icon";
  static constexpr std::string_view kRowLevel = "Level";
  static constexpr std::string_view kRowLock = "Lock";
  static constexpr std::string_view kRowUnlock = "Unlock";
  static constexpr std::string_view kRowUpgradable = "Upgradable";
  static constexpr std::string_view kUpgradablePulse = "Pulse";
  static constexpr float kUpgradablePulseSeconds = 1.0f;
  // The two bars beside a statistic's value label.
  static constexpr std::string_view kCurrentBar = "CurrentBar";
  static constexpr std::string_view kNextBar = "NextBar";
  // The two cost panels' named children.
  static constexpr std::string_view kCostResource1 = "Resource1";
  static constexpr std::string_view kCostResource2 = "Resource2";
  static constexpr std::string_view kCostResource3 = "Resource3";
  static constexpr std::string_view kCostDuration = "Duration";
  static constexpr std::string_view kPremiumCaption = "Caption";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  UnitUpgradeWindow() : ResourceInfoWindow(false) {}

  void Show() override;
  void Open() override;
  using ResourceInfoWindow::Open;
  using ResourceInfoWindow::Close;
  void Close(bool flag) override;
  void Update() override;

  // Binds the window to an upgrade building and selects the lane's running
  // unit, else slot 1.
  void ShowBuilding(Building* building);

  // The unit type of a slot (clamped to 1..6) in a lane; 0 for no lane.
  static TroopType UnitTypeOfSlot(int32_t lane, int32_t slot);
  // The slot of a lane's unit type, clamped to 1..6.
  static int32_t SlotOfUnitType(int32_t lane, TroopType unitType);
  // Its production building is below the troop's unlock level.
  static bool IsUnitLocked(TroopType unitType);

  void DrawWallet();
  void FillRows();
  void SelectSlot(int32_t slot);
  void HighlightRow(int32_t index);
  void RefreshLaneProgress();
  void RefreshRowMarks();
  void ShowUnitDetail();
  void ShowLaneUnitDetail();

  void OnCloseClicked(const UiEvent&);
  void OnCatalogueClicked(const UiEvent&);
  void OnRowClicked(const UiEvent&);
  void OnUpgradeClicked(const UiEvent&);
  void OnPremiumClicked(const UiEvent&);
  void OnPaymentCovered();
  void ConfirmSpeedUp(const UiEvent&);
  void ConfirmInstantUpgrade(const UiEvent&);
  void FinishLaneFree();
  void OfferSpeedUp();
  void OfferInstantUpgrade();
  int32_t GetInstantUpgradePrice() const;

  void ShowResourceInfo1(const UiEvent&) { resourceInfo.ShowResourceInfo(1); }
  void ShowResourceInfo2(const UiEvent&) { resourceInfo.ShowResourceInfo(2); }
  void ShowResourceInfo3(const UiEvent&) { resourceInfo.ShowResourceInfo(3); }

  // One statistic: its value label (the two bars beside it), its increase
  // label and mark.
  struct StatRow {
    engine::Ref<Label2D> value;
    engine::Ref<Label2D> increase;
    engine::Ref<Element2D> increaseMark;
  };

  engine::Ref<Label2D> resource1Label;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<Label2D> resource3Label;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Label2D> cappedPointsLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> catalogueButton;
  engine::Ref<Label2D> titleLabel;
  std::array<engine::Ref<Element2D>, kSlots> unitRows;
  std::array<engine::Ref<Toggle2D>, kSlots> rowButtons;
  engine::Ref<Element2D> laneUnitPanel;
  engine::Ref<Label2D> remainingTimeLabel;
  engine::Ref<ProgressBar2D> laneProgressBar;
  engine::Ref<Element2D> premiumButtonPanel;
  engine::Ref<Button2D> premiumButton;
  engine::Ref<Label2D> premiumPriceLabel;
  engine::Ref<Element2D> upgradeButtonPanel;
  engine::Ref<Button2D> upgradeButton;
  engine::Ref<Label2D> unitIcon;
  engine::Ref<Label2D> stateNoticeLabel;
  engine::Ref<Label2D> upgradeToLabel;
  engine::Ref<Label2D> maxLevelNameLabel;
  engine::Ref<Label2D> nameLineLabel;
  std::array<engine::Ref<Label2D>, 2> statCaptions;
  std::array<StatRow, 2> statRows;
  engine::Ref<Element2D> startReadyMark;
  engine::Ref<Element2D> resource2CostPanel;  // with resource 1
  engine::Ref<Element2D> resource3CostPanel;  // with resource 1
  engine::Ref<Label2D> colourReferenceLabel;
  std::array<engine::Ref<Button2D>, 5> counterButtons;  // resources 1-3, capped, counter points

  int32_t frameCounter = 0;
  // The building the window was opened on (an UpgradeLaneBuilding).
  engine::Ref<Building> shown;
  std::string buildingName;
  int32_t lane = 1;
  int32_t selectedSlot = 1;
  TroopType selectedUnitType = TroopTypeOf(1);
  bool laneWasBusy = false;
  engine::Color normalColour{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color alternateColour{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  // The next level's resource costs of the selected type; premium 0.
  ResourceBundle NextLevelCost() const;
  void FillCosts(int32_t level, bool alternateDuration);
  void FillStats(int32_t level);
  void TrackPremium(int32_t price) const;
};

}  // namespace game
