#pragma once
// The army window: the army the player owns and whole compositions of units
// trained at once. Its training page shows the production model's order
// list as the server last gave it, with its army space against the free
// capacity and its cost, and trains it; its three preset pages show the
// saved compositions (presets 2 and 3 bought for premium), edited with a
// unit picker, saved on the server (150013) and trained as a whole. The
// reply to 150011 opens it. Kept for the process; every opening lands on
// the training page.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/OrderedMap.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TroopType.h"
#include "game/models/UnitProductionModel.h"
#include "game/screens/training/ResourceInfoWindow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class UiEvent;

class ArmyWindow : public ResourceInfoWindow {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Army";
  static constexpr int32_t kTitleTextId = 3;
  static constexpr int32_t kNoRoomTextId = 4336;
  static constexpr int32_t kLeaveEditTextId = 3391;
  static constexpr int32_t kNoOrdersTextId = 3392;
  static constexpr int32_t kClearTextId = 3393;
  static constexpr int32_t kBuyPresetTextId = 3376;
  static constexpr int32_t kPresetTwoFirstTextId = 3377;
  static constexpr int32_t kUnitLevelTextId = 1302;
  // currentPage: the training page, and a preset purchase under way.
  static constexpr int32_t kTrainingPage = -1;
  static constexpr int32_t kPurchasePending = -2;
  // Page codes of ShowPage.
  static constexpr int32_t kTrainingCode = 1;
  static constexpr float kHoldRepeatSeconds = 0.35f;
  static constexpr float kPaymentPollSeconds = 0.1f;
  static constexpr float kListDepth = -35.0f;
  static constexpr float kPickerDepth = -33.0f;
  static constexpr std::string_view kSeparator = "/";
  static constexpr std::string_view kHighlightPrefix = "[ff0000]";
  static constexpr std::string_view kHighlightSuffix = "[-]";
  static constexpr std::string_view kNoOwnedText = "-";
  static constexpr std::string_view kTagKey = "unit_type";
  // The production building types whose highest level unlocks the troops
  // of categories 1, 2 and 3.
  static constexpr std::array<int32_t, 3> kCategoryBuildingTypes = {2, 3, 62};

  ArmyWindow();

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();

  void Show() override;
  using ResourceInfoWindow::Open;
  void Open(bool flag) override;
  void Close() override;
  void Close(bool flag) override;
  void Update() override;

  // ---- pages and tabs ----
  void Refresh();
  void ShowPage(int32_t code);
  void SetTabsSelected(bool selected);
  void SelectTrainingTab();
  void SelectPreset1Tab();
  void SelectPreset2Tab();
  void SelectPreset3Tab();
  void SelectLockedPreset2Tab();
  void SelectLockedPreset3Tab();
  void ReselectPage();
  void OnLeaveDeclined();
  void OnUnlockDeclined() { ReselectPage(); }
  void RestorePage();
  void RefreshPresetTabs();
  void ShowPresetAndSelect(int32_t n);
  bool HasUnsavedEdit(int32_t page) const;
  bool HasUnsavedEdit() const;
  void DrawWallet();
  void CloseNow() { Close(); }
  void OpenCatalogue();

  // ---- the training page ----
  void FillTrainingPage();
  void PayAndTrainOrders();
  void StartPaymentWait();

  // ---- the preset pages ----
  void ShowPreset(int32_t n);
  void BuildOrdersFromComposition();
  void BuildUnitPicker();
  void RedrawComposition(bool editMode);
  void AddUnit(TroopType unitType);
  void RemoveUnit(TroopType unitType);
  void EnterEditMode();
  void ClearComposition();
  void OnPresetSaved();
  void ResetHold();
  void TrainPreset();
  // A preset's texts ("type_count") as a composition: a text that is not two
  // decimal numbers joined by the separator is skipped, a type given twice
  // is merged.
  static engine::OrderedMap<TroopType, int32_t> ParsePreset(const std::vector<std::string>& texts);
  // The cost of a composition: each unit's cost parts of kinds 1 to 3.
  static ResourceBundle CostOf(const engine::OrderedMap<TroopType, int32_t>& composition);

  // ---- listeners ----
  void OnCloseClicked(const UiEvent& event);
  void OnCatalogueClicked(const UiEvent& event);
  void OnTabClicked(const UiEvent& event);
  void OnTrainOrdersClicked(const UiEvent& event);
  void OnEditClicked(const UiEvent& event);
  void OnSaveClicked(const UiEvent& event);
  void OnTrainPresetClicked(const UiEvent& event);
  void OnClearClicked(const UiEvent& event);
  void OnPickerCellClicked(const UiEvent& event);
  void OnPickerCellHeld(const UiEvent& event);
  void OnPickerCellReleased(const UiEvent& event);
  void OnRemoveClicked(const UiEvent& event);
  void OnRemoveHeld(const UiEvent& event);
  void OnRemoveReleased(const UiEvent& event);
  void ConfirmBeforeResourceInfoTap(const UiEvent& event);
  void OnUnlockConfirmed();

  // ---- elements ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> catalogueButton;
  engine::Ref<Label2D> armyLabel;
  engine::Ref<Label2D> resource1Label;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<Label2D> resource3Label;
  engine::Ref<Label2D> cappedPointsLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Button2D> trainingTab;
  engine::Ref<Button2D> preset1Tab;
  engine::Ref<Button2D> preset2Tab;
  engine::Ref<Button2D> preset2LockedTab;
  engine::Ref<Button2D> preset3Tab;
  engine::Ref<Button2D> preset3LockedTab;
  engine::Ref<Label2D> preset2PriceLabel;
  engine::Ref<Label2D> preset3PriceLabel;
  engine::Ref<Element2D> trainingPanel;
  engine::Ref<Element2D> presetPanel;
  engine::Ref<Label2D> trainingSpaceLabel;
  std::array<engine::Ref<Label2D>, 3> trainingCostLabels;
  engine::Ref<ListView2D> armyList;
  engine::Ref<ListView2D> ordersList;
  engine::Ref<Button2D> trainOrdersButton;
  engine::Ref<ListView2D> compositionList;
  engine::Ref<ListView2D> unitPickerList;
  engine::Ref<Element2D> presetTotalsGroup;
  engine::Ref<Label2D> compositionSpaceLabel;
  std::array<engine::Ref<Label2D>, 3> compositionCostLabels;
  engine::Ref<Button2D> createButton;
  engine::Ref<Button2D> saveButton;
  engine::Ref<Button2D> trainPresetButton;
  engine::Ref<Button2D> editButton;
  engine::Ref<Element2D> viewCover;
  engine::Ref<Button2D> clearButton;
  // The wallet bar's counters that open the resource info panel.
  std::array<engine::Ref<Button2D>, 5> infoCounters;

  // ---- state ----
  int32_t holdAddUnitId = -1;
  int32_t holdRemoveUnitId = -1;
  float lastRepeatTime = 0.0f;
  engine::Color capacityLabelColour{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<UnitProductionOrder> ordersSnapshot;
  int32_t savedPage = kTrainingPage;
  int32_t currentPage = kTrainingPage;
  bool compositionFits = true;
  engine::OrderedMap<TroopType, int32_t> composition;

 private:
  engine::IEnumerator PaymentWaitRoutine(float delay);
  // Pays `cost` (through the shortfall offer when short) and commits the
  // orders; false when the payment is not made now.
  bool PayAndTrain(const ResourceBundle& cost);
  void SelectTab(const engine::Ref<Button2D>& tab, int32_t code);
  void Notice(int32_t titleId, int32_t textId);

  // The cost whose payment a shortfall purchase waits for: the training
  // page's order cost or the preset's.
  ResourceBundle waitedCost_{0, 0, 0, 0};
};

}  // namespace game
