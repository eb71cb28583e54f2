#pragma once
// The workshop window over ExchangeModel (command family 37). Two pages:
// the inventory page (crafted items, equip slots, bought cells and slot
// levels) and the forge page (recipes of three types); on both, two sets of
// material rows and the material panel, where one timed production runs at
// a time and may be finished at once for premium. Created once and kept;
// every opening lands on the inventory page. The model's replies call back
// into the open window.
//
// Every element the prefab may leave empty is tested before use.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/models/ExchangeModel.h"
#include "game/data/rows/ExchangeOfferRow.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ItemCell2D;
class ListView2D;
class Toggle2D;
class UiEvent;
struct ExchangeCatalogueRow;

class WorkshopWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Workshop";
  static constexpr std::string_view kInventoryCellPath = "UI/Windows/WorkshopInventoryCell";
  static constexpr std::string_view kRecipeRowPath = "UI/Windows/WorkshopRecipeRow";
  // The preference entry of the first visit (its presence alone counts).
  static constexpr std::string_view kFirstVisitKey = "workshop_first_visit";

  // Text ids.
  static constexpr int32_t kInventoryTitleText = 2193;
  static constexpr int32_t kForgeTitleText = 2194;
  static constexpr int32_t kForgeButtonText = 2195;
  static constexpr int32_t kDismantleTitle = 2196;
  static constexpr int32_t kTypeTexts[3] = {2197, 2198, 2199};
  static constexpr int32_t kCaptionText = 2201;
  static constexpr int32_t kDetailCaptionText = 2203;
  static constexpr int32_t kDismantleText = 2205;
  static constexpr int32_t kEquipTitle = 2208;
  static constexpr int32_t kEquipText = 2209;
  static constexpr int32_t kTakeOffTitle = 2210;
  static constexpr int32_t kTakeOffText = 2211;
  static constexpr int32_t kBuyCellTitle = 2212;
  static constexpr int32_t kBuyCellText = 2213;
  static constexpr int32_t kSameKindTitle = 2214;
  static constexpr int32_t kSameKindText = 2215;
  static constexpr int32_t kBuySlotTitle = 2321;
  static constexpr int32_t kBuySlotPremiumText = 2322;
  static constexpr int32_t kBuySlotPointsText = 2323;
  static constexpr int32_t kRecipeValueTexts[3] = {2324, 2325, 2326};
  static constexpr int32_t kLevelText = 1302;
  static constexpr int32_t kDetailOkText = 1305;
  static constexpr int32_t kPointsShortText = 1740;
  static constexpr int32_t kBuySlotCaptionText = 1998;
  static constexpr int32_t kFinishNowTitle = 3305;
  static constexpr int32_t kFinishNowText = 3309;
  static constexpr int32_t kNoMaterialText = 3952;
  static constexpr int32_t kNoticeTitle = 5034;
  static constexpr int32_t kNoticeText = 5033;
  // Below this many seconds left a finish-now goes without a confirmation.
  static constexpr int32_t kFinishWithoutBoxSeconds = 11;
  static constexpr float kCompletionSeconds = 3.0f;
  // The catalogue's tab the shop button opens.
  static constexpr int32_t kShopTab = 6;
  static constexpr size_t kSlotRowCount = 6;
  static constexpr size_t kSlotRowElements = 10;
  static constexpr int32_t kInventoryCellElements = 13;
  static constexpr int32_t kRecipeRowElements = 8;

  // The data keys of clickable elements: A an item id, B an item id, a
  // cell index or a price.
  static constexpr std::string_view kDataKeyA = "workshop_a";
  static constexpr std::string_view kDataKeyB = "workshop_b";

  // Child names of a material row, the material panel and the timer group.
  static constexpr std::string_view kRowIcon = "Icon";
  static constexpr std::string_view kRowCount = "Count";
  static constexpr std::string_view kRowMarker = "Marker";
  static constexpr std::string_view kRowButton = "Button";
  static constexpr std::string_view kRowRunning = "Running";
  static constexpr std::string_view kRowTime = "Time";
  static constexpr std::string_view kPanelConfirm = "Confirm";
  static constexpr std::string_view kPanelIcon = "MaterialIcon";
  static constexpr std::string_view kPanelCostA = "CostA";
  static constexpr std::string_view kPanelChoiceA = "ChoiceA";
  static constexpr std::string_view kPanelCostB = "CostB";
  static constexpr std::string_view kPanelChoiceB = "ChoiceB";
  static constexpr std::string_view kPanelNoRecipe = "NoRecipe";
  static constexpr std::string_view kTimerTime = "Time";
  static constexpr std::string_view kTimerCost = "Cost";
  static constexpr std::string_view kRecipeIdChild = "RecipeId";

  // One equip-slot row: its ten elements in order.
  struct SlotRow {
    engine::Ref<Element2D> holder;
    std::array<engine::Ref<Label2D>, kSlotRowElements> elements;
  };

  WorkshopWindow();

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildInventoryCellPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRecipeRowPrefab(engine::Transform* parent);
  static engine::GameObject* BuildMaterialRow(engine::Transform* parent, const std::string& name);
  static void RegisterWindow();
  // Back to a process that has not shown the notice yet (a new session).
  static void ForgetNoticeShown() { noticeShown = false; }

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Update() override;

  // ---- the window and its pages ----
  void Refresh();
  void ShowPage(bool inventory);
  // Counter points (held to their maximum first) and the wallet's premium.
  void RefreshWalletLabels();
  void ReturnToInventory();
  void ShowDetail(const ExchangeEntry& item);
  void OnCloseClicked(const UiEvent& event);
  void CloseWindow();
  void OnShopClicked(const UiEvent& event);
  void OnToForgeClicked(const UiEvent& event);
  void OnBackClicked(const UiEvent& event);
  void OnIntroClosed(const UiEvent& event);
  void ShowIntro();
  void OnDetailClosed(const UiEvent& event);
  void ArmNotice() { noticeArmed = true; }
  void CheckNotice();
  // Waits, hides the completion effect, lets the rows refresh again and,
  // with requestData, asks the server quietly for fresh data.
  engine::IEnumerator CreateSettleRoutine(float delay, bool requestData);
  // Text 2197, 2198 or 2199 for type 1, 2 or 3; empty for any other.
  static std::string GetTypeName(int32_t type);

  // ---- the inventory page ----
  void RebuildInventory();
  void RefreshEquipSlots();
  // Types 1, 2 and 3 in turn, each in the model's order; past the item
  // limit the item added last goes last, whatever its type.
  std::vector<ExchangeEntry> GetSortedItems() const;
  void FillInventoryCell(ItemCell2D& cell, const ExchangeEntry* item, int32_t index);
  void SaveInventoryScroll();
  void OnItemClicked(const UiEvent& event);
  void OnEquipConfirmed(const UiEvent& event);
  void OnEquippedSlotClicked(const UiEvent& event);
  void OnTakeOffConfirmed(const UiEvent& event);
  void OnDismantleClicked(const UiEvent& event);
  void OnDismantleConfirmed(const UiEvent& event);
  void OnDismantleCancelled(const UiEvent& event);
  void OnLockedCellClicked(const UiEvent& event);
  void OnBuyCellConfirmed(const UiEvent& event);
  void OnBuySlotPremiumClicked(const UiEvent& event);
  void OnBuySlotPremiumConfirmed(const UiEvent& event);
  void OnBuySlotPointsClicked(const UiEvent& event);
  void OnBuySlotPointsConfirmed(const UiEvent& event);
  void OnFreeCellClicked(const UiEvent& event);

  // ---- the forge page ----
  void OnTabClicked(const UiEvent& event);
  void UpdateTabToggles(int32_t tab);
  void RebuildRecipeList();
  void FillRecipeRow(ItemCell2D& cell, const ExchangeCatalogueRow& recipe);
  // Some material text of the recipe's material counts its amount.
  static bool HasMaterials(const ExchangeCatalogueRow& recipe);
  void OnForgeClicked(const UiEvent& event);
  void SelectTab(int32_t tab);
  void SelectFirstTab() { SelectTab(1); }

  // ---- the material production ----
  void RefreshMaterialRows();
  // The material texts in the forge recipes' order.
  static std::vector<std::string> GetMaterialTexts();
  void FillMaterialRow(Element2D* row, const std::string& materialText);
  void OnMaterialClicked(const UiEvent& event);
  void ShowMaterialPanel(int32_t materialId);
  void OnRecipeAToggled(const UiEvent& event);
  void OnRecipeBToggled(const UiEvent& event);
  void OnProduceClicked(const UiEvent& event);
  void OnFinishNowClicked(const UiEvent& event);
  void OnFinishNowConfirmed(const UiEvent& event);
  void OnFinishNowSucceeded();
  void OnMaterialPanelClosed(const UiEvent& event);
  void CollectProduct();
  // The running production's seconds left, truncated; below 1 when none.
  static int32_t RemainingSeconds();

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> detailCloseButton;
  engine::Ref<Button2D> detailOkButton;
  engine::Ref<Label2D> inventoryTitleLabel;
  engine::Ref<Element2D> inventoryGroupA;
  engine::Ref<ListView2D> inventoryList;
  engine::Ref<Element2D> forgeGroupA;
  engine::Ref<ListView2D> recipeList;
  engine::Ref<Toggle2D> typeTab1;
  engine::Ref<Toggle2D> typeTab2;
  engine::Ref<Toggle2D> typeTab3;
  engine::Ref<Element2D> detailPanel;
  engine::Ref<Label2D> detailCaptionLabel;
  engine::Ref<Label2D> detailStatsLabel;
  engine::Ref<Label2D> detailIcon;
  engine::Ref<Label2D> detailTypeLabel;
  engine::Ref<Element2D> sharedGroup;
  engine::Ref<Button2D> backButton;
  engine::Ref<Label2D> forgeTitleLabel;
  engine::Ref<Label2D> blankLabel;
  engine::Ref<Label2D> captionLabel;
  engine::Ref<Element2D> forgeGroupB;
  engine::Ref<Button2D> toForgeButton;
  engine::Ref<Button2D> introCloseButton;
  engine::Ref<Element2D> introPanel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Button2D> shopButton;
  engine::Ref<Element2D> inventoryGroupB;
  engine::Ref<Element2D> forgeGroupC;
  engine::Ref<Element2D> inventoryGroupC;
  std::array<SlotRow, kSlotRowCount> slotRows;
  engine::Ref<Element2D> materialPanel;
  std::vector<engine::Ref<Element2D>> materialRowsA;
  std::vector<engine::Ref<Element2D>> materialRowsB;
  engine::Ref<Toggle2D> recipeAToggle;
  engine::Ref<Toggle2D> recipeBToggle;
  engine::Ref<Button2D> produceButton;
  engine::Ref<Button2D> finishNowButton;
  engine::Ref<Button2D> materialPanelCloseButton;
  engine::Ref<Element2D> timerGroup;
  engine::Ref<Label2D> materialNameLabel;
  engine::Ref<Element2D> completionEffect;
  engine::Ref<Label2D> completionIconA;
  engine::Ref<Label2D> completionIconB;
  engine::Ref<Label2D> inventoryCountLabel;
  engine::Ref<Label2D> slotCountLabel;

  int32_t selectedTab = 1;
  int32_t mainBuildingLevel = 0;
  int32_t itemLimit = 0;
  float inventoryScroll = 0.0f;
  std::shared_ptr<const ExchangeOfferRow> recipeA;
  std::shared_ptr<const ExchangeOfferRow> recipeB;
  // The clicked element that opened the confirmation box on screen.
  engine::Ref<Element2D> pendingEvent;
  bool rowCompletionHandled = false;
  bool noticeArmed = false;
  bool noticeSuppressed = false;
  int32_t selectedMaterialId = -1;
  int32_t selectedRecipe = 0;  // 0 none, 1 recipe A, 2 recipe B
  bool panelCompletionHandled = false;
  bool materialRowsStale = false;
  bool materialPanelOpen = false;

  // The one-time notice was shown in this process.
  static inline bool noticeShown = false;

 private:
  // The exchange model's replies redraw the open window.
  void OnDestroy() override;
  int64_t exchangeListener_ = 0;
  void OnExchangeChange(ExchangeModel::Change change);
};

}  // namespace game
