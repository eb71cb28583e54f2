#pragma once
// The window of a building's level: what the building does now (information
// mode) or what its next level brings, costs and takes (upgrade mode), with
// its model framed by its footprint. One building, or the group selected
// together with it, whose upgradable members upgrade at once. Created once
// and kept for the process; every opening goes through ShowBuilding or
// ShowGroup.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/data/ResourceBundle.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Transform;
}

namespace game {

class Button2D;
class CombatEntity;
class Element2D;
class Element3D;
class Label2D;
class ListView2D;
class PrefabBuilder;
class ProgressBar2D;
class UiEvent;

// The statistics a row can show (their captions are the window's
// StatCaptionIds). Codes 13 to 16 and 10 are drawn from the building or the
// army rather than from level rows.
enum class BuildingStatKind : int32_t {
  None = 0,
  Health = 1,          // every level row's common value
  Capacity1 = 3,       // storage capacity of resources 1, 2, 3
  Capacity2 = 4,
  Capacity3 = 5,
  Production1 = 6,     // production of resources 1, 2, 3
  Production2 = 7,
  Production3 = 8,
  ArmySpace = 9,
  ArmyFill = 10,       // army size over capacity
  Damage = 11,
  Stat12 = 12,         // the statistics the building statistics table gives
  ProducerFill = 13,   // a producer's made amount over its capacity
  StorageFill1 = 14,   // what a storage holds of resources 1, 2, 3
  StorageFill2 = 15,
  StorageFill3 = 16,
  Stat17 = 17,
  Stat18 = 18,
  Stat19 = 19,
  Stat20 = 20,
  Kind69Damage = 21,
  SecondFigure = 22,   // type 27's second decimal value
  Stat23 = 23,
  Stat24 = 24,
};

class BuildingLevelWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BuildingLevel";
  static constexpr std::string_view kUnlockCellPath = "UI/Windows/BuildingLevelUnlockCell";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildUnlockCellPrefab(engine::Transform* parent);
  static engine::GameObject* BuildStatRowPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Texts of the string table.
  static constexpr int32_t kLevelTextId = 7;            // "level {0}"
  static constexpr int32_t kNextLevelTextId = 14;       // "upgrade to level"
  static constexpr int32_t kPlayerLevelNeededId = 15;   // "player level {0} needed"
  static constexpr int32_t kMainLevelNeededId = 16;     // "main building level {0} needed"
  static constexpr int32_t kStorageFullTextId = 96;
  static constexpr int32_t kInstantConfirmTitleId = 570;
  static constexpr int32_t kInstantConfirmTextId = 155;
  static constexpr int32_t kTutorialPriceTextId = 4741;
  static constexpr int32_t kDiscountBadgeTextId = 2132;
  static constexpr int32_t kQueueBusyTextId = 4783;
  static constexpr int32_t kLaneBusyTextId = 4953;
  // While the tutorial step is in this range the instant price is a text.
  static constexpr int32_t kTutorialPriceFirstStep = 1;
  static constexpr int32_t kTutorialPriceLastStep = 129;
  // The main building's type, whose upgrade lists what it unlocks.
  static constexpr int32_t kMainBuildingType = 1;
  static constexpr int32_t kUnlockFirstType = 2;
  static constexpr int32_t kUnlockLastType = 69;
  // The types whose models show a display state, and the framing exceptions.
  static constexpr int32_t kWideCameraType = 69;
  static constexpr int32_t kTallCameraType = 63;
  static constexpr int32_t kTallCameraLevel = 5;
  // The display states the preview gives by type: the battle state of
  // types 4 and 14, a full stage display for 11, 12 and 61.
  static constexpr int32_t kStateShownType4 = 6;
  static constexpr int32_t kStateShownType14 = 7;
  // The unit types a kind-5 building's list counts.
  static constexpr int32_t kFirstUnitType = 1;
  static constexpr int32_t kLastUnitType = 18;
  // The state of the state-flow machine in which a kind-13 building may
  // switch to its upgrade.
  static constexpr int32_t kVisitorReadyState = 5;
  // The periodic row is drawn again once this many frames have passed.
  static constexpr int32_t kPeriodicFrames = 10;
  // The inventory groups of the bonus percentages by statistic.
  static constexpr int32_t kHealthBonusGroup = 14;
  // Fixed texts joined to numbers.
  static constexpr std::string_view kTitleSeparator = " ";
  static constexpr std::string_view kCaptionSuffix = ":";
  // Around type 69's reach in its captions.
  static constexpr std::string_view kReachPrefix = " (";
  static constexpr std::string_view kReachSuffix = ")";
  static constexpr std::string_view kIncreasePrefix = "+";
  static constexpr std::string_view kFractionSeparator = "/";
  static constexpr std::string_view kRunningTimerSuffix = " *";
  static constexpr std::string_view kGroupCountPrefix = "x";
  static constexpr const char* kGroupCostOwner = "building_group_cost";
  // Child names inside a statistic row and the cost panel.
  static constexpr std::string_view kCaptionChild = "Caption";
  static constexpr std::string_view kValueChild = "Value";
  static constexpr std::string_view kIncreaseChild = "Increase";
  static constexpr std::string_view kBonusChild = "Bonus";
  static constexpr std::string_view kInfoBarChild = "InfoBar";
  static constexpr std::string_view kCurrentBarChild = "CurrentBar";
  static constexpr std::string_view kNextBarChild = "NextBar";
  static constexpr std::string_view kDescriptionChild = "Description";
  // Caption text ids by BuildingStatKind code.
  static const std::array<int32_t, 25> StatCaptionIds;

  BuildingLevelWindow();

  void Awake() override;
  // The base's step of the window, given as the program loads.
  static void GiveBaseSteps();
  void Show() override;
  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  // Every opening: the panels and cost hidden, the periodic row stopped;
  // the main camera is off while the model shows.
  void Open(bool flag) override;
  void Update() override;
  // The quiet close.
  void Close() override;
  // Every close turns the main camera back on.
  void Close(bool flag) override;

  // Information mode (true) or upgrade mode (false).
  void ShowBuilding(Building* building, bool infoMode);
  // The selection group's members (the window shows their lowest-level
  // member). BaseView::UpgradeSelection fills it again after a group upgrade.
  void ShowGroup(const std::vector<engine::Ref<engine::GameObject>>& members, bool infoMode);

  void OnCloseClick(const UiEvent&);
  void OnToggleModeClick(const UiEvent&);
  void OnUpgradeClick(const UiEvent&);
  void OnInstantUpgradeClick(const UiEvent&);

  // The upgrade steps; each is also the retry of the check that held it.
  void UpgradeBuilding();
  void UpgradeGroup();
  void ConfirmInstantUpgrade();
  void ConfirmGroupInstantUpgrade();
  // The confirmations' callbacks.
  void InstantUpgradeBuilding();
  void InstantUpgradeGroup();

  // Premium prices before the discount.
  int32_t GetInstantPrice() const;
  int32_t GetGroupInstantPrice() const;
  static int32_t GetResourcePremiumPrice(int32_t resource1, int32_t resource2);

  Building* FindLowestLevelMember() const;
  Building* FindFirstUpgradableMember() const;
  bool SelectFirstUpgradableMember();

  // ---- state ----
  engine::Ref<Building> shown;
  bool infoMode = true;
  std::vector<engine::Ref<engine::GameObject>> group;
  bool groupShown = false;
  std::array<BuildingStatKind, 4> statKinds{};
  std::array<int32_t, 4> currentValues{};
  std::array<int32_t, 4> allowedMaxValues{};
  std::array<int32_t, 4> nextValues{};
  int32_t statCount = 0;
  ResourceBundle groupCost;
  ResourceBundle groupDisplayCost;
  int32_t groupCount = 0;
  bool periodicRowActive = false;
  int32_t periodicRowIndex = 0;
  engine::Ref<Element2D> periodicRowElement;
  int32_t frameCounter = 0;

  // ---- elements ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> closeButton2;
  engine::Ref<Element3D> modelView;
  engine::Ref<Label2D> titleLabel;
  std::array<engine::Ref<Element2D>, 4> statRows;
  engine::Ref<Element2D> costRoot;
  engine::Ref<Button2D> upgradeButton;
  engine::Ref<Button2D> instantButton;
  engine::Ref<Element2D> instantPartA;
  engine::Ref<Element2D> instantPartB;
  engine::Ref<Label2D> instantPriceLabel;
  engine::Ref<Element2D> discountMark;
  engine::Ref<Label2D> discountedPriceLabel;
  engine::Ref<Label2D> discountBadge;
  engine::Ref<Element2D> costPanel;
  engine::Ref<Label2D> cost1Label;
  engine::Ref<Label2D> cost2Label;
  engine::Ref<Element2D> cost2Icon;
  engine::Ref<Label2D> cost3Label;
  engine::Ref<Element2D> cost3Icon;
  engine::Ref<Label2D> buildTimeLabel;
  engine::Ref<Label2D> requirementLabel;
  engine::Ref<Element2D> standardArea;
  engine::Ref<Element2D> unlockArea;
  engine::Ref<Element2D> unlockCompanion;
  engine::Ref<ListView2D> unlockList;
  engine::Ref<ListView2D> unitList;
  engine::Ref<Label2D> groupCountLabel;
  engine::Ref<Element2D> tutorialPointer;
  engine::Ref<Element2D> panelA;
  engine::Ref<Element2D> panelB;
  engine::Ref<Element2D> panelC;
  engine::Ref<Element2D> modeToggle;
  engine::Ref<Button2D> modeToggleButton;
  engine::Ref<Element2D> infoHeader;
  engine::Ref<Element2D> upgradeHeader;

  // ---- the kind panels ----
  // The visitor building's feature panel: the current level's four
  // features under their category icons, or the next level's added ones
  // with their count.
  static constexpr std::string_view kFeatureCountSuffix = " new";
  static constexpr std::array<std::string_view, 4> kFeatureCategoryIcons = {"feat_cat_1", "feat_cat_2", "feat_cat_3",
                                                                            "feat_cat_4"};
  static void BuildFeaturePanel(PrefabBuilder& b, BuildingLevelWindow* w);
  // The combat figures of defences, garrisons and paid lines, and the
  // commander post's figure with its bonus (panel B).
  static constexpr int32_t kFigureTextId = 41;        // "{0}" of the figure value
  static constexpr int32_t kTargetTextBase = 30;      // + the first category
  static constexpr int32_t kSecondTextBase = 36;      // + the second category
  static constexpr int32_t kCannonSecondTextId = 3364;
  static constexpr int32_t kCombatCaptionTextId = 1576;
  static constexpr int32_t kCannonCaptionTextId = 4381;
  static constexpr int32_t kCannonType = 69;
  static constexpr int32_t kCommanderSlotBonusGroup = 12;
  static constexpr std::string_view kCombatCaptionChild = "Caption";
  static constexpr std::string_view kCombatBonusChild = "Bonus";
  static void BuildCombatLabels(PrefabBuilder& b, BuildingLevelWindow* w);
  void ShowCombatInfo();
  void ShowCombatInfoForKind11();
  void ShowCommanderSlotInfo();
  engine::Ref<Label2D> combatFigureLabel;
  engine::Ref<Label2D> combatTargetLabel;
  engine::Ref<Label2D> combatSecondLabel;
  // percentage / 100 x value, rounded up.
  static int32_t BonusOf(int32_t percentage, int32_t value);
  void ShowFeaturePanel(bool informationMode);
  engine::Ref<Element2D> featureTop;
  engine::Ref<Element2D> featureHeader;
  engine::Ref<Element2D> featureCurrentArea;
  std::array<engine::Ref<Label2D>, 4> featureCategoryIcons;
  std::array<engine::Ref<Label2D>, 4> featureIcons;
  std::array<engine::Ref<Label2D>, 4> featureLabels;
  engine::Ref<Element2D> featureList;
  std::array<engine::Ref<Element2D>, 2> addedFeatureRows;
  std::array<engine::Ref<Label2D>, 2> addedFeatureIcons;
  std::array<engine::Ref<Label2D>, 2> addedFeatureLabels;
  engine::Ref<Label2D> featureCountLabel;
  engine::Ref<Element2D> featureNewMark;
  engine::Ref<Label2D> featureExtraIcon;

  // ---- the squad list ----
  // The clan building whose list shows the own squad's commanders and units.
  static constexpr int32_t kSquadBuildingType = 8;
  // The own squad's commanders first, then its units summed by type in the
  // order first met (a type keeps the level of its first entry).
  void FillSquadList();

 private:
  void ShowHeaders();
  Element2D* ChoosePanel(bool groupForm) const;
  void FillStats(bool groupForm);
  void AddStat(BuildingStatKind kind, int32_t current, int32_t allowedMax, int32_t next);
  void ShowTitleAndStats(bool groupForm);
  void FrameModel();
  // The model's display state by building type (FrameModel's step after
  // the level).
  static void ShowDisplayState(CombatEntity& entity, int32_t type, int32_t level);
  void DrawStatRow(int32_t i, Element2D* row);
  void DrawGroupStatRow(int32_t i, Element2D* row);
  void ShowCostPanel(bool groupForm);
  void ShowInstantPrice(int32_t price);
  void FillUnlockList();
  void FillUnitCountList();
  void ShowInfoPanel(Element2D* panel);
  void ShowTutorialPointer();
  void SumGroupCost(ResourceBundle& bundle);
  std::vector<Building*> GroupBuildings() const;
  void HideUpgradeParts();
  bool HasGroup() const { return groupShown; }
  // The discounted instant price of one building or of the group.
  int32_t DiscountedPrice(bool groupForm) const;

  // ---- the kind panels ----
  // The commander stationed in the shown post: its summed statistic and its
  // items' bonus of the second kind, truncated; 0 without one.
  int32_t GetCommanderValue() const;
  // How far the shown garrison's standing health lies from its row's common
  // value; 0 without a garrison entry.
  int32_t GetPresetShift(int32_t currentCommon) const;
};

}  // namespace game
