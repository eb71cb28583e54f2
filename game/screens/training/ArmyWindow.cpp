/*
 * Lets the player train a stored list of unit orders or edit, save, unlock and train up to three
 * army presets. Open runs Refresh, which snapshots the model's orders and shows the training page;
 * tab clicks go through SelectTab and ShowPage. Preset pages work on the member composition, which
 * BuildOrdersFromComposition copies over the model's orders, so the training page restores them
 * from the snapshot. Both training routes meet in PayAndTrain. Button visibility is state as well:
 * a visible save button means that an edit is open, and a visible locked tab means that a preset
 * is not owned.
 */
#include "game/screens/training/ArmyWindow.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/production/ProductionTextTableRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/MainSceneScreens.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/training/TrainingElements.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/net/messages/production/ProductionPremiumRequest.h"

namespace game {
namespace {

using training::SetInteractive;
using training::Shown;

// Reads back the unit index that BuildUnitPicker and RedrawComposition store on their buttons with
// SetData under the same key.
int32_t TagOf(const UiEvent& event) { return training::DataOf(event, ArmyWindow::kTagKey); }

constexpr int32_t kWindowRow = 153;
constexpr int32_t kCatalogueTab = 6;
constexpr const char* kArmyCellPath = "UI/Windows/ArmyCell";
constexpr const char* kPickerCellPath = "UI/Windows/ArmyPickerCell";
constexpr const char* kCompositionCellPath = "UI/Windows/ArmyCompositionCell";
constexpr engine::Vector2 kCellSize{96.0f, 110.0f};
// BuildPickerCell names the child icons with these strings and BuildUnitPicker finds them again by
// the same strings, so the order must stay resource 1, 2, 3.
constexpr std::string_view kCostIconNames[3] = {"Resource1", "Resource2", "Resource3"};
constexpr std::string_view kCostAmountName = "Amount";
// Indexed by resource number minus one, in step with kSpendDetails.
constexpr std::string_view kSpendEvents[3] = {"army_spend_resource1", "army_spend_resource2", "army_spend_resource3"};
constexpr std::string_view kSpendDetails[3] = {"resource1", "resource2", "resource3"};
constexpr std::string_view kSpendName = "army_train";
constexpr std::string_view kSpendCategory = "army";
constexpr std::string_view kSpendLabel = "train";
constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// Cell parts, in part order.
enum PickerPart : size_t { kFirstCost, kSecondCost, kPickerLevel, kPickerButton, kPickerOwned };
// The values are indexes into the cell's parts, so they must match the order in which
// BuildImageCountCell fills that vector. The remove button comes last because army cells are built
// without it.
enum CompositionPart : size_t { kCompositionIcon, kCompositionCount, kCompositionRemove };
enum ArmyPart : size_t { kArmyIcon, kArmyCount };

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An element that was not bound counts as not visible, so callers need no null check of their own.
template <class T>
bool Visible(const engine::Ref<T>& element) {
  return element && element->IsVisible();
}

void Colour(const engine::Ref<Label2D>& label, const engine::Color& c) {
  if (label) label->SetTextColor(c.r, c.g, c.b, c.a);
}
void Red(const engine::Ref<Label2D>& label) {
  if (label) label->SetTextColor(kRed[0], kRed[1], kRed[2], kRed[3]);
}

// Returns null when the cell is no ListItem2D, the index is past its parts, the part is empty or
// the component is absent. Callers therefore test the result and skip just that part of the cell.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

// A unit without a table row takes no space, so it never blocks a capacity check.
int32_t SpaceOf(TroopType unitType) {
  const auto row = GameDataRegistry::Instance().GetTroopRow(unitType);
  return row ? row->armySpace : 0;
}

// Any number other than 1 or 2 reads the third resource, so callers must keep r within 1 to 3.
// CostOf checks its kind for this reason before it calls here.
int32_t Resource(const ResourceBundle& bundle, int32_t r) {
  return r == 1 ? bundle.GetResource1() : (r == 2 ? bundle.GetResource2() : bundle.GetResource3());
}

// Only presets 2 and 3 have a price; any other number, or missing constants, gives 0.
int32_t Price(int32_t presetNumber) {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  if (constants == nullptr) return 0;
  return presetNumber == 2 ? constants->ProductionSlotValue : (presetNumber == 3 ? constants->ProductionSlotPrice : 0);
}

// Counts the entries for presets, including those whose unit list is still empty. An owned but
// empty preset is what makes ShowPreset offer the create button.
int32_t PresetsOwned() { return static_cast<int32_t>(UnitProductionModel::Instance().savedCompositions.size()); }

engine::GameObject* BuildImageCountCell(const char* name, engine::Transform* parent, bool withRemove) {
  PrefabBuilder b(name, parent);
  auto* cell = b.root()->AddComponent<ListItem2D>();
  auto icon = b.Image("Icon", {48, -40}, {72, 72});
  auto count = b.Label("Count", {48, -92}, {80, 20});
  cell->parts = {icon->gameObject(), count->gameObject()};
  if (withRemove) cell->parts.push_back(b.Button("Remove", {82, -12}, {28, 28}).Text("-")->gameObject());
  return b.root();
}

engine::GameObject* BuildArmyCell(engine::Transform* parent) { return BuildImageCountCell("ArmyCell", parent, false); }
engine::GameObject* BuildCompositionCell(engine::Transform* parent) {
  return BuildImageCountCell("ArmyCompositionCell", parent, true);
}

engine::GameObject* BuildPickerCell(engine::Transform* parent) {
  PrefabBuilder b("ArmyPickerCell", parent);
  auto* cell = b.root()->AddComponent<ListItem2D>();
  // All three resource icons are stacked on one spot and start hidden; BuildUnitPicker later shows
  // the one that matches the unit's cost. Into and Out must stay paired, or later parts would land
  // inside this block.
  const auto costBlock = [&](const char* blockName, float y) {
    auto block = b.Image(blockName, {48, y}, {90, 20});
    b.Into(block.get());
    for (size_t r = 0; r < 3; ++r) {
      b.Pictogram(std::string(kCostIconNames[r]), {-30, 0}, {18, 18}, IconSheet::ForResource(static_cast<int32_t>(r) + 1))
          .Hidden();
    }
    b.Label(std::string(kCostAmountName), {10, 0}, {60, 18});
    b.Out();
    return block->gameObject();
  };
  engine::GameObject* first = costBlock("FirstCost", -80);
  engine::GameObject* second = costBlock("SecondCost", -100);
  auto level = b.Label("Level", {20, -8}, {60, 18});
  auto button = b.Button("Unit", {48, -44}, {80, 64});
  auto owned = b.Label("Owned", {76, -8}, {40, 18});
  // The order here is the PickerPart order, since the cells are read back by index.
  cell->parts = {first, second, level->gameObject(), button->gameObject(), owned->gameObject()};
  return b.root();
}

// Sizes the view to a whole number of cells: 8 cells of 96 by 110 give a view of 768 by 110. The
// list is also bound to the window field passed in.
ListView2D* AddList(PrefabBuilder& b, const char* name, engine::Vector2 position, int32_t cells, const char* cellPath,
                    engine::Ref<ListView2D>& field) {
  const engine::Vector2 view{kCellSize.x * static_cast<float>(cells), kCellSize.y};
  b.List(name, position, view,
         {.viewSize = view, .cellSize = kCellSize, .cellPrefab = std::string(cellPath),
          .direction = ListView2D::kHorizontal})
      .Bind(field);
  return field.Get();
}

// Changes only the depth and leaves x and y as they are, so the lists can be moved in the prefab
// without touching the code that fills them.
void KeepDepth(const engine::Ref<ListView2D>& list, float z) {
  if (!list) return;
  const engine::Vector3 p = list->GetLocalPosition();
  list->SetLocalPosition(p.x, p.y, z);
}

}  // namespace

ArmyWindow::ArmyWindow() : ResourceInfoWindow(true) {}

// ---- prefab --------------------------------------------------------------------

engine::GameObject* ArmyWindow::BuildPrefab(engine::Transform* parent) {
  // The braced list compiles only while all the pairs have one type, so a new cell builder needs
  // the same signature as these.
  for (auto [path, builder] : {std::pair{kArmyCellPath, &BuildArmyCell}, std::pair{kPickerCellPath, &BuildPickerCell},
                               std::pair{kCompositionCellPath, &BuildCompositionCell}}) {
    // The window prefab can be built more than once, while a cell path needs registering only the
    // first time.
    if (!engine::Prefabs::Contains(path)) engine::Prefabs::Register(path, builder);
  }
  PrefabBuilder b("Army", parent);
  auto* w = b.Window<ArmyWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Backdrop", {0, 0}, {960, 640});
  b.Button("Close", {440, 290}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Button("Catalogue", {300, 290}, {120, 44}).Text("+").Bind(w->catalogueButton);
  b.LeadingIcon(b.Label("Army", {-360, 290}, {200, 30}).Bind(w->armyLabel), Icon::Unit);
  b.LeadingIcon(b.Label("Resource1", {-420, 250}, {100, 28}).Bind(w->resource1Label), Icon::Resource1);
  b.LeadingIcon(b.Label("Resource2", {-310, 250}, {100, 28}).Bind(w->resource2Label), Icon::Resource2);
  b.LeadingIcon(b.Label("Resource3", {-200, 250}, {100, 28}).Bind(w->resource3Label), Icon::Resource3);
  b.LeadingIcon(b.Label("CappedPoints", {-90, 250}, {100, 28}).Bind(w->cappedPointsLabel), Icon::CappedPoints);
  b.LeadingIcon(b.Label("CounterPoints", {20, 250}, {100, 28}).Bind(w->counterPointsLabel), Icon::CounterPoints);
  b.Image("BattleToggle", {90, 250}, {24, 24}).Bind(w->battleToggleMark);
  b.LeadingIcon(b.Label("Premium", {160, 250}, {100, 28}).Bind(w->premiumLabel), Icon::Premium);
  training::AddInfoCounters(b, w->infoCounters);
  // The tabs: a locked tab stands where its preset's tab would.
  b.Button("TrainingTab", {-380, 200}, {140, 44}).TextKey("army_tab_training").Bind(w->trainingTab);
  b.Button("Preset1Tab", {-230, 200}, {140, 44}).TextKey("army_tab_preset1").Bind(w->preset1Tab);
  b.Button("Preset2Tab", {-80, 200}, {140, 44}).TextKey("army_tab_preset2").Bind(w->preset2Tab);
  b.Button("Preset2LockedTab", {-80, 200}, {140, 44}).TextKey("army_tab_preset2").Bind(w->preset2LockedTab);
  b.LeadingIcon(b.Label("Preset2Price", {-80, 170}, {100, 20}).Bind(w->preset2PriceLabel), Icon::Premium);
  b.Button("Preset3Tab", {70, 200}, {140, 44}).TextKey("army_tab_preset3").Bind(w->preset3Tab);
  b.Button("Preset3LockedTab", {70, 200}, {140, 44}).TextKey("army_tab_preset3").Bind(w->preset3LockedTab);
  b.LeadingIcon(b.Label("Preset3Price", {70, 170}, {100, 20}).Bind(w->preset3PriceLabel), Icon::Premium);
  // The training page.
  b.Image("Training", {0, -40}, {940, 400}).Bind(w->trainingPanel);
  b.Into(w->trainingPanel.Get());
  b.LeadingIcon(b.Label("Space", {-300, 160}, {200, 28}).Bind(w->trainingSpaceLabel), Icon::Unit);
  for (size_t r = 0; r < 3; ++r) {
    // The labels stand 110 apart, at x = -100, 10 and 120 for resources 1, 2 and 3. The
    // compositions' cost labels below use a step of 100 from -40.
    b.LeadingIcon(b.Label("Cost" + std::to_string(r + 1), {-100.0f + 110.0f * static_cast<float>(r), 160}, {100, 28})
                      .Bind(w->trainingCostLabels[r]),
                  IconSheet::ForResource(static_cast<int32_t>(r) + 1));
  }
  AddList(b, "OwnedArmy", {-440, 120}, 8, kArmyCellPath, w->armyList);
  AddList(b, "Orders", {-440, -20}, 8, kArmyCellPath, w->ordersList);
  b.Button("TrainOrders", {330, -150}, {180, 56}).TextKey("army_train_orders").Bind(w->trainOrdersButton);
  b.Out();
  // The preset pages.
  b.Image("Presets", {0, -40}, {940, 400}).Hidden().Bind(w->presetPanel);
  b.Into(w->presetPanel.Get());
  AddList(b, "Composition", {-440, 140}, 8, kCompositionCellPath, w->compositionList);
  AddList(b, "Picker", {-440, 0}, 8, kPickerCellPath, w->unitPickerList);
  b.Image("ViewCover", {0, -55}, {900, 120}).Bind(w->viewCover);
  b.Image("Totals", {-200, -150}, {500, 40}).Bind(w->presetTotalsGroup);
  b.Into(w->presetTotalsGroup.Get());
  b.LeadingIcon(b.Label("Space", {-180, 0}, {140, 28}).Bind(w->compositionSpaceLabel), Icon::Unit);
  for (size_t r = 0; r < 3; ++r) {
    b.LeadingIcon(b.Label("Cost" + std::to_string(r + 1), {-40.0f + 100.0f * static_cast<float>(r), 0}, {90, 28})
                      .Bind(w->compositionCostLabels[r]),
                  IconSheet::ForResource(static_cast<int32_t>(r) + 1));
  }
  b.Out();
  // Create and Edit share one place, as do Save and TrainPreset. ShowPreset, EnterEditMode and
  // OnPresetSaved must therefore never leave both buttons of a pair visible.
  b.Button("Create", {330, -150}, {160, 50}).TextKey("army_preset_create").Bind(w->createButton);
  b.Button("Edit", {330, -150}, {160, 50}).TextKey("army_preset_edit").Bind(w->editButton);
  b.Button("Save", {150, -150}, {160, 50}).TextKey("army_preset_save").Hidden().Bind(w->saveButton);
  b.Button("TrainPreset", {150, -150}, {160, 50}).TextKey("army_preset_train").Bind(w->trainPresetButton);
  b.Button("Clear", {420, 140}, {60, 50}).TextKey("army_preset_clear").Hidden().Bind(w->clearButton);
  b.Out();
  w->resourceInfo.AddTo(b, true);
  return b.root();
}

// The army window goes back to the page it showed before its purchase when
// the premium shop is declined, and opens on the presets a reset refilled.
void ArmyWindow::GiveSceneSteps() {
  MainSceneScreens::premiumShopDeclined = [](Screen2DHandler* caller) {
    if (auto* army = dynamic_cast<ArmyWindow*>(caller)) army->RestorePage();
  };
  // The steps look the window up when they run instead of capturing a pointer to it. This one
  // creates the window if needed, while the unlock and save steps act only on a window that is
  // already open.
  ServerApi::SetScreenStep("RequestResetNotice", "ArmyWindow", [](ServerRequest&) {
    if (ArmyWindow* army = WindowManager::Instance().GetOrCreate<ArmyWindow>()) army->Open();
  });
  // A preset unlocked or saved shows in the open window.
  const auto open = [] {
    ArmyWindow* army = WindowManager::Instance().Get<ArmyWindow>();
    return army != nullptr && army->IsOpen() ? army : nullptr;
  };
  ServerApi::SetScreenStep("UnlockProductionQueue", "ArmyWindow", [open](ServerRequest& message) {
    ArmyWindow* army = open();
    // The cast relies on the step name: this handler must stay registered under the call that
    // sends a ProductionPremiumRequest. A result other than 1 changes nothing in the window.
    const auto& reply = static_cast<ProductionPremiumRequest&>(message);
    if (army == nullptr || reply.result != 1) return;
    // The tabs are refreshed first, so that the new preset's real tab has replaced the locked one
    // before it is selected. ShowPresetAndSelect then sets currentPage to the new preset, which
    // ends the pending purchase state.
    army->RefreshPresetTabs();
    army->ShowPresetAndSelect(reply.addedPreset);
    army->DrawWallet();
  });
  ServerApi::SetScreenStep("SaveProductionQueue", "ArmyWindow", [open](ServerRequest&) {
    if (ArmyWindow* army = open()) army->OnPresetSaved();
  });
}

void ArmyWindow::RegisterWindow() {
  GiveSceneSteps();
  WindowManager::Instance().AddRow<ArmyWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ArmyWindow::BuildPrefab);
}

// ---- show, refresh, close --------------------------------------------------------

void ArmyWindow::Show() {
  // The panel's tap asks first while an edit would be lost.
  Screen2DHandler::Show();
  GiveSceneSteps();
  resourceInfo.Wire(UiEventHandler::Bind(static_cast<ResourceInfoWindow*>(this), &ResourceInfoWindow::CloseResourceInfo),
                    UiEventHandler::Bind(this, &ArmyWindow::ConfirmBeforeResourceInfoTap), resourceInfoAction.Get());
  training::WireInfoCounters(*this, infoCounters);
  BindClick(closeButton, this, &ArmyWindow::OnCloseClicked);
  BindClick(catalogueButton, this, &ArmyWindow::OnCatalogueClicked);
  // One handler serves all six tabs; OnTabClicked tells them apart by the event's sender.
  const UiEventHandler tab = UiEventHandler::Bind(this, &ArmyWindow::OnTabClicked);
  for (const auto* t : {&trainingTab, &preset1Tab, &preset2Tab, &preset2LockedTab, &preset3Tab, &preset3LockedTab}) {
    BindClick(*t, tab);
  }
  BindClick(trainOrdersButton, this, &ArmyWindow::OnTrainOrdersClicked);
  // Create and Edit both just enter edit mode. They differ only in what composition holds at that
  // moment: nothing for Create, the parsed preset for Edit.
  BindClick(createButton, this, &ArmyWindow::OnEditClicked);
  BindClick(editButton, this, &ArmyWindow::OnEditClicked);
  BindClick(saveButton, this, &ArmyWindow::OnSaveClicked);
  BindClick(trainPresetButton, this, &ArmyWindow::OnTrainPresetClicked);
  BindClick(clearButton, this, &ArmyWindow::OnClearClicked);
}

void ArmyWindow::Open(bool flag) {
  ResourceInfoWindow::Open(flag);
  Refresh();
}

// Brings the window to its starting state on each opening: no edit, the training tab selected and
// freshly read units, prices and wallet. The camera and cover calls at the top are undone in
// Close, so the two methods must be changed together.
void ArmyWindow::Refresh() {
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  if (compositionSpaceLabel) capacityLabelColour = compositionSpaceLabel->GetTextColor();
  // Hidden early because its visibility is what HasUnsavedEdit and RedrawComposition take as the
  // sign of an open edit.
  Shown(saveButton, false);
  BuildUnitPicker();
  RefreshPresetTabs();
  if (preset2PriceLabel) preset2PriceLabel->SetText(std::to_string(Price(2)));
  if (preset3PriceLabel) preset3PriceLabel->SetText(std::to_string(Price(3)));
  SetTabsSelected(false);
  if (trainingTab) trainingTab->SetSelected(true);
  // Must come before ShowPage, because FillTrainingPage writes this snapshot back into the model.
  // An older snapshot would overwrite the current orders.
  ordersSnapshot = UnitProductionModel::Instance().retrainOrders;
  ShowPage(kTrainingCode);
  DrawWallet();
  resourceInfo.Hide();
}

void ArmyWindow::Close() { Close(false); }

void ArmyWindow::Close(bool flag) {
  // The message boxes opened here hold callbacks that act on this window's page, so none should
  // outlive it.
  PopupManager::Instance().CloseMessageBox();
  // The server's order list and cost replace what the pages put into the model.
  ServerApi::RequestStorageAmounts();
  // This also ends PaymentWaitRoutine, so a closed window cannot pay later when the resources come
  // in.
  StopAllCoroutines();
  ResetHold();
  ResourceInfoWindow::Close(flag);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
}

void ArmyWindow::DrawWallet() {
  training::DrawWalletBar({resource1Label, resource2Label, resource3Label, premiumLabel, battleToggleMark,
                           cappedPointsLabel, counterPointsLabel});
}

// ---- pages and tabs ---------------------------------------------------------------

void ArmyWindow::ShowPage(int32_t code) {
  // Codes are one higher than preset numbers: code 3 means preset 2. For a locked preset the page
  // stays as it is and a question or notice appears instead. The locked tabs' visibility decides
  // this, so RefreshPresetTabs has to run before a preset page is asked for.
  switch (code) {
    case kTrainingCode:
      Shown(trainingPanel, true);
      Shown(presetPanel, false);
      FillTrainingPage();
      currentPage = kTrainingPage;
      return;
    case 2:
      break;
    case 3:
      if (Visible(preset2LockedTab)) {
        const std::string body = SafeFormat::FormatArgs(Text(kBuyPresetTextId), {std::to_string(Price(2))});
        PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kTitleTextId), body,
                                                UiEventHandler([this](const UiEvent&) { OnUnlockConfirmed(); }),
                                                UiEventHandler([this](const UiEvent&) { OnUnlockDeclined(); }));
        return;
      }
      break;
    case 4:
      if (Visible(preset3LockedTab)) {
        // Presets are unlocked in order, so with one owned the third cannot be bought yet.
        if (PresetsOwned() == 1) {
          Notice(kTitleTextId, kPresetTwoFirstTextId);
        } else {
          const std::string body = SafeFormat::FormatArgs(Text(kBuyPresetTextId), {std::to_string(Price(3))});
          PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kTitleTextId), body,
                                                  UiEventHandler([this](const UiEvent&) { OnUnlockConfirmed(); }),
                                                  UiEventHandler([this](const UiEvent&) { OnUnlockDeclined(); }));
        }
        return;
      }
      break;
    // An unknown code leaves the current page untouched.
    default:
      return;
  }
  Shown(trainingPanel, false);
  Shown(presetPanel, true);
  // Reached only by a preset that is not locked. The panel is made visible first because
  // RedrawComposition returns early while it is hidden.
  ShowPreset(code - 1);
}

void ArmyWindow::SetTabsSelected(bool selected) {
  for (const auto* t : {&trainingTab, &preset1Tab, &preset2Tab, &preset2LockedTab, &preset3Tab, &preset3LockedTab}) {
    if (*t) (*t)->SetSelected(selected);
  }
}

// The highlight moves before ShowPage decides anything, so a locked tab is highlighted while its
// purchase question is open.
void ArmyWindow::SelectTab(const engine::Ref<Button2D>& tab, int32_t code) {
  SetTabsSelected(false);
  if (tab) tab->SetSelected(true);
  ShowPage(code);
}

void ArmyWindow::SelectTrainingTab() { SelectTab(trainingTab, 1); }
void ArmyWindow::SelectPreset1Tab() { SelectTab(preset1Tab, 2); }
void ArmyWindow::SelectPreset2Tab() { SelectTab(preset2Tab, 3); }
void ArmyWindow::SelectLockedPreset2Tab() { SelectTab(preset2LockedTab, 3); }
void ArmyWindow::SelectPreset3Tab() { SelectTab(preset3Tab, 4); }
void ArmyWindow::SelectLockedPreset3Tab() { SelectTab(preset3LockedTab, 4); }

// An edit is open while the save button shows; EnterEditMode shows it, and ShowPreset,
// OnPresetSaved, Refresh and FillTrainingPage hide it. The second case is a preset page that holds
// units but offers no training, and it counts only when the target page differs from the current
// one.
bool ArmyWindow::HasUnsavedEdit(int32_t page) const {
  return Visible(saveButton) ||
         (Visible(presetPanel) && !composition.empty() && !Visible(trainPresetButton) && currentPage != page);
}

bool ArmyWindow::HasUnsavedEdit() const {
  return Visible(saveButton) || (Visible(presetPanel) && !composition.empty() && !Visible(trainPresetButton));
}

void ArmyWindow::OnTabClicked(const UiEvent& event) {
  const engine::Object* sender = event.GetSender();
  // A preset's real tab and its locked tab carry the same page number, since only one of them is
  // shown at a time.
  struct Row {
    const engine::Ref<Button2D>* tab;
    int32_t page;
    void (ArmyWindow::*select)();
  };
  const Row rows[] = {{&trainingTab, kTrainingPage, &ArmyWindow::SelectTrainingTab},
                      {&preset1Tab, 1, &ArmyWindow::SelectPreset1Tab},
                      {&preset2Tab, 2, &ArmyWindow::SelectPreset2Tab},
                      {&preset2LockedTab, 2, &ArmyWindow::SelectLockedPreset2Tab},
                      {&preset3Tab, 3, &ArmyWindow::SelectPreset3Tab},
                      {&preset3LockedTab, 3, &ArmyWindow::SelectLockedPreset3Tab}};
  for (const Row& row : rows) {
    if (!*row.tab || row.tab->Get() != sender) continue;
    // A second tap on the open preset does nothing, so it cannot discard an edit. The training tab
    // is exempt and fills its page again.
    if (row.page != kTrainingPage && currentPage == row.page) return;
    if (HasUnsavedEdit(row.page)) {
      // The member pointer is copied out because rows is a local array that is gone by the time
      // the player answers the box.
      const auto select = row.select;
      PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTitleTextId, kLeaveEditTextId,
                                                  UiEventHandler([this, select](const UiEvent&) { (this->*select)(); }),
                                                  UiEventHandler([this](const UiEvent&) { OnLeaveDeclined(); }));
      return;
    }
    // Checked before the selection, so the highlight stays on the current tab. Through SelectTab
    // the same notice would appear, but only after the highlight had moved.
    if (row.tab == &preset3LockedTab && PresetsOwned() == 1) {
      Notice(kTitleTextId, kPresetTwoFirstTextId);
      return;
    }
    (this->*row.select)();
    return;
  }
}

// Puts the highlight back on the page that is still open. With page 2 that is tabs[1], and if no
// edit is running the page is redrawn through ShowPage(3).
void ArmyWindow::OnLeaveDeclined() {
  SetTabsSelected(false);
  const engine::Ref<Button2D>* tabs[] = {&preset1Tab, &preset2Tab, &preset3Tab};
  if (currentPage == kTrainingPage) {
    if (trainingTab) trainingTab->SetSelected(true);
    return;
  }
  // Keeps the index below inside the three tabs; any other page value has no tab to select.
  if (currentPage < 1 || currentPage > 3) return;
  if (*tabs[currentPage - 1]) (*tabs[currentPage - 1])->SetSelected(true);
  if (Visible(saveButton)) return;  // the edit stays
  ShowPage(currentPage + 1);
}

// Like OnLeaveDeclined, but a preset page is always redrawn from the saved texts, so an open edit
// is lost. On the training page only the highlight is restored.
void ArmyWindow::ReselectPage() {
  SetTabsSelected(false);
  const engine::Ref<Button2D>* tabs[] = {&preset1Tab, &preset2Tab, &preset3Tab};
  if (currentPage == kTrainingPage) {
    if (trainingTab) trainingTab->SetSelected(true);
    return;
  }
  if (currentPage < 1 || currentPage > 3) return;
  if (*tabs[currentPage - 1]) (*tabs[currentPage - 1])->SetSelected(true);
  ShowPage(currentPage + 1);
}

// Undoes the pending state set by OnUnlockConfirmed, which stored the page in savedPage just
// before.
void ArmyWindow::RestorePage() {
  currentPage = savedPage;
  ReselectPage();
}

// Swaps each locked tab with its real one by the number of presets owned. With two owned, for
// example, preset 2 shows its real tab and the locked third becomes tappable. A count outside 1 to
// 3 leaves the tabs as they were.
void ArmyWindow::RefreshPresetTabs() {
  switch (PresetsOwned()) {
    case 1:
      Shown(preset2Tab, false);
      Shown(preset3Tab, false);
      Shown(preset2LockedTab, true);
      Shown(preset3LockedTab, true);
      SetInteractive(preset3LockedTab, false);
      break;
    case 2:
      Shown(preset2LockedTab, false);
      Shown(preset2Tab, true);
      SetInteractive(preset3LockedTab, true);
      Shown(preset3LockedTab, true);
      Shown(preset3Tab, false);
      break;
    case 3:
      Shown(preset2LockedTab, false);
      Shown(preset2Tab, true);
      Shown(preset3LockedTab, false);
      Shown(preset3Tab, true);
      break;
    default:
      break;
  }
}

// Goes past ShowPage on purpose of its callers' state: the preset is already owned, so no purchase
// question may appear. Only presets 2 and 3 get a highlight, being the ones that can be unlocked.
void ArmyWindow::ShowPresetAndSelect(int32_t n) {
  Shown(trainingPanel, false);
  Shown(presetPanel, true);
  ShowPreset(n);
  SetTabsSelected(false);
  if (n == 2 && preset2Tab) preset2Tab->SetSelected(true);
  if (n == 3 && preset3Tab) preset3Tab->SetSelected(true);
}

void ArmyWindow::OnCloseClicked(const UiEvent&) {
  if (HasUnsavedEdit()) {
    // No handler is given for the other answer, so declining simply leaves the edit open.
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTitleTextId, kLeaveEditTextId,
                                                UiEventHandler([this](const UiEvent&) { CloseNow(); }));
    return;
  }
  Close();
}

void ArmyWindow::OnCatalogueClicked(const UiEvent&) {
  if (HasUnsavedEdit(kTrainingPage)) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTitleTextId, kLeaveEditTextId,
                                                UiEventHandler([this](const UiEvent&) { OpenCatalogue(); }),
                                                UiEventHandler([this](const UiEvent&) { OnLeaveDeclined(); }));
    return;
  }
  OpenCatalogue();
}

void ArmyWindow::OpenCatalogue() {
  // This window closes first, so its camera and cover changes are undone before the hub opens.
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kCatalogueTab);
}

void ArmyWindow::ConfirmBeforeResourceInfoTap(const UiEvent& event) {
  if (!HasUnsavedEdit(kTrainingPage)) {
    OnResourceInfoTapped(event);
    return;
  }
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTitleTextId, kLeaveEditTextId,
                                              UiEventHandler([this](const UiEvent& e) { OnResourceInfoTapped(e); }),
                                              UiEventHandler([this](const UiEvent&) { OnLeaveDeclined(); }));
}

void ArmyWindow::Notice(int32_t titleId, int32_t textId) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, titleId, textId);
}

// ---- the training page --------------------------------------------------------------

void ArmyWindow::FillTrainingPage() {
  Shown(saveButton, false);
  UnitProductionModel& model = UnitProductionModel::Instance();
  // Visiting a preset page replaces the model's orders with that preset's units. Without this line
  // the training page would show and pay for the wrong list.
  model.retrainOrders = ordersSnapshot;
  int64_t space = 0;
  for (const UnitProductionOrder& order : model.retrainOrders) space += int64_t{order.count} * SpaceOf(order.unitType);
  const UnitStatsModel& army = UnitStatsModel::Instance();
  // The result is negative when the army is over capacity; then even an empty order list fails the
  // check below. With capacity 200, army 180 and orders needing 25, the label shows 25 against 20,
  // turns red and the button is disabled.
  const int32_t free = army.GetArmyCapacity() - army.GetArmySize();
  if (trainingSpaceLabel) trainingSpaceLabel->SetText(std::to_string(space) + std::string(kSeparator) + std::to_string(free));
  for (int32_t r = 1; r <= 3; ++r) {
    const engine::Ref<Label2D>& label = trainingCostLabels[static_cast<size_t>(r - 1)];
    if (label) label->SetText(std::to_string(Resource(model.retrainCost, r)));
  }
  SetInteractive(trainOrdersButton, true);
  if (free < space) {
    SetInteractive(trainOrdersButton, false);
    Red(trainingSpaceLabel);
  } else {
    Colour(trainingSpaceLabel, capacityLabelColour);
  }
  if (model.retrainOrders.empty()) SetInteractive(trainOrdersButton, false);
  // The preset panel is hidden by now, so this call gets no further than the army size label at
  // the top of RedrawComposition.
  RedrawComposition(true);
  const auto fill = [](const engine::Ref<ListView2D>& list, const std::vector<std::pair<const UnitCountEntry*, int32_t>>& cells) {
    if (!list) return;
    list->Clear();
    const std::vector<Element2D*> made = list->AddItems(static_cast<int32_t>(cells.size()));
    // Both bounds are checked because the list may hand back a different number of cells than was
    // asked for.
    for (size_t i = 0; i < made.size() && i < cells.size(); ++i) {
      if (auto* icon = Part<Label2D>(made[i], kArmyIcon); icon != nullptr && cells[i].first != nullptr) {
        IconSheet::ShowOr(icon, cells[i].first->LoadPortrait(),
                          IconSheet::ForTroop(GameDataRegistry::Instance().GetTroopRow(cells[i].first->unitId).get()));
      }
      if (auto* count = Part<Label2D>(made[i], kArmyCount)) count->SetText(std::to_string(cells[i].second));
    }
  };
  std::vector<std::pair<const UnitCountEntry*, int32_t>> owned, orders;
  for (const auto& [type, entry] : army.GetEntries()) {
    if (entry.count >= 1) owned.emplace_back(&entry, entry.count);
  }
  // An order for a unit without an army entry gives a null first element; fill then leaves out the
  // icon but still writes the count.
  for (const UnitProductionOrder& order : model.retrainOrders) orders.emplace_back(army.FindEntry(order.unitType), order.count);
  fill(armyList, owned);
  fill(ordersList, orders);
  KeepDepth(armyList, kListDepth);
  KeepDepth(ordersList, kListDepth);
  // A shortage only colours the amount. The train button stays usable, because PayAndTrain passes
  // the cost to a payment request that can start a wait for the missing resources.
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  for (int32_t r = 1; r <= 3; ++r) {
    const engine::Ref<Label2D>& label = trainingCostLabels[static_cast<size_t>(r - 1)];
    if (Resource(wallet, r) < Resource(model.retrainCost, r)) {
      Red(label);
    } else {
      Colour(label, capacityLabelColour);
    }
  }
}

void ArmyWindow::OnTrainOrdersClicked(const UiEvent&) {
  UnitProductionModel& model = UnitProductionModel::Instance();
  if (!model.HasCapacityForOrders()) {
    Notice(kTitleTextId, kNoRoomTextId);
  } else if (model.retrainOrders.empty()) {
    Notice(kTitleTextId, kNoOrdersTextId);
  } else {
    PayAndTrainOrders();
  }
}

void ArmyWindow::PayAndTrainOrders() { PayAndTrain(UnitProductionModel::Instance().retrainCost); }

// Returns true only when the payment request went through at once. Otherwise nothing is tracked
// and the window stays open, and the callback may start a wait that calls this method again.
bool ArmyWindow::PayAndTrain(const ResourceBundle& cost) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // Stored before the request, because the callback starts PaymentWaitRoutine, which reads the
  // cost from here.
  waitedCost_ = cost;
  if (scene == nullptr || !scene->RequestPaymentAllResources(&cost, this, [this] { StartPaymentWait(); }, -1)) return false;
  // Each resource that was spent sends three events. A cost of 100, 0 and 50 sends six, as the
  // zero amount is skipped.
  for (int32_t r = 1; r <= 3; ++r) {
    const int32_t amount = Resource(cost, r);
    if (amount <= 0) continue;
    AnalyticsBridge::TrackValueEvent(kSpendEvents[r - 1], kSpendCategory, kSpendLabel, amount, kSpendDetails[r - 1]);
    AnalyticsBridge::TrackValueEvent(kSpendName, kSpendCategory, kSpendLabel, amount, kSpendDetails[r - 1]);
    AnalyticsBridge::TrackEvent(kSpendName, kSpendLabel, kSpendCategory, amount, kSpendDetails[r - 1]);
  }
  // For the training page, cost refers to the model's own retrainCost, so it is read above before
  // the model revalidates its orders.
  UnitProductionModel::Instance().RevalidateOrders();
  Close();
  return true;
}

void ArmyWindow::StartPaymentWait() { StartCoroutine(PaymentWaitRoutine(kPaymentPollSeconds)); }

// Checks at each interval whether the wallet covers the stored cost, then pays once and ends. It
// has no time limit of its own; Close is what stops a wait that is never met.
engine::IEnumerator ArmyWindow::PaymentWaitRoutine(float delay) {
  for (;;) {
    co_await engine::WaitForSeconds{delay};
    // The cost being paid: the preset's when a preset is trained, not the
    // training page's.
    const ResourceBundle cost = waitedCost_;
    if (MainSceneController::CanAfford(&cost)) {
      PayAndTrain(cost);
      co_return;
    }
  }
}

// ---- the preset pages ---------------------------------------------------------------

engine::OrderedMap<TroopType, int32_t> ArmyWindow::ParsePreset(const std::vector<std::string>& texts) {
  // Turns texts made of a unit number, the separator and a count into a map. Entries 4 with 25 and
  // 4 with 5 become one entry of 30. Malformed texts are skipped one by one, so a bad entry does
  // not lose the rest of the preset.
  engine::OrderedMap<TroopType, int32_t> out;
  const char separator = ProductionTextTableRequest::kSeparator.front();
  for (const std::string& text : texts) {
    const size_t cut = text.find(separator);
    // Drops texts with no separator, with nothing before it or with nothing after it.
    if (cut == std::string::npos || cut == 0 || cut + 1 >= text.size()) continue;
    int32_t type = 0, count = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto a = std::from_chars(begin, begin + cut, type);
    const auto b = std::from_chars(begin + cut + 1, end, count);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointers are compared too: a count of "12x" is refused. It also accepts a minus sign, hence
    // the check for negative counts.
    if (a.ec != std::errc() || a.ptr != begin + cut || b.ec != std::errc() || b.ptr != end || count < 0) continue;
    if (int32_t* known = out.find(TroopTypeOf(type))) {
      *known += count;
    } else {
      out.insert_or_assign(TroopTypeOf(type), count);
    }
  }
  return out;
}

ResourceBundle ArmyWindow::CostOf(const engine::OrderedMap<TroopType, int32_t>& units) {
  ResourceBundle cost{0, 0, 0, 0};
  const auto add = [&cost](int32_t kind, int64_t amount) {
    if (kind < 1 || kind > 3) return;
    // The sum is made in 64 bits and then clamped: 50,000 units at 60,000 each come to
    // 3,000,000,000, which is stored as 2,147,483,647 instead of wrapping round.
    cost.SetByType(kind, static_cast<int32_t>(std::clamp<int64_t>(Resource(cost, kind) + amount, 0, INT32_MAX)));
  };
  for (const auto& [type, count] : units) {
    if (count == 0) continue;
    // A unit can have two costs, each with its own resource kind. If both name the same kind, the
    // amounts add up in one total.
    const int32_t first = UnitStatsModel::GetStatAtCurrentLevel(type);
    const int32_t second = UnitStatsModel::GetStat2AtCurrentLevel(type);
    if (first > 0) add(UnitStatsModel::GetRowValueA(type), int64_t{count} * first);
    if (second >= 1) add(UnitStatsModel::GetRowValueB(type), int64_t{count} * second);
  }
  return cost;
}

// Three outcomes: a preset that is not owned shows no buttons and leaves currentPage alone, an
// owned empty one offers Create, and a filled one offers Edit and TrainPreset. The cover stays up
// in each case, so picker taps are ignored until editing starts.
void ArmyWindow::ShowPreset(int32_t n) {
  composition = {};
  const std::vector<std::string>* texts = UnitProductionModel::Instance().savedCompositions.find(n);
  if (texts != nullptr) currentPage = n;
  Shown(viewCover, true);
  for (const auto* e : {&createButton, &editButton, &saveButton, &trainPresetButton, &clearButton}) Shown(*e, false);
  Shown(presetTotalsGroup, false);
  if (texts == nullptr || texts->empty()) {
    // This branch returns before RedrawComposition, so the cells of the previous preset have to be
    // removed here.
    if (compositionList) compositionList->Clear();
    if (texts != nullptr) Shown(createButton, true);
    return;
  }
  Shown(editButton, true);
  Shown(trainPresetButton, true);
  Shown(presetTotalsGroup, true);
  composition = ParsePreset(*texts);
  BuildOrdersFromComposition();
  RedrawComposition(false);
}

// Overwrites the model's order list, whose earlier content survives only in ordersSnapshot.
void ArmyWindow::BuildOrdersFromComposition() {
  std::vector<UnitProductionOrder>& orders = UnitProductionModel::Instance().retrainOrders;
  orders.clear();
  for (const auto& [type, count] : composition) orders.push_back({type, count});
}

void ArmyWindow::BuildUnitPicker() {
  ListView2D* list = unitPickerList.Get();
  if (list == nullptr) return;
  list->Clear();
  // Units are grouped by typeFlag, so the picker runs through category 1, then 2, then 3, each in
  // rising unit number.
  std::array<std::vector<std::shared_ptr<const TroopRow>>, 3> byCategory;
  for (int32_t type = 1; type <= 18; ++type) {
    const auto row = GameDataRegistry::Instance().GetTroopRow(type);
    if (!row || row->typeFlag < 1 || row->typeFlag > 3) continue;
    // typeFlag 2, for instance, looks at the second building type. If its highest building is
    // level 5 and the unit requires level 6, the unit is left out of the picker.
    const int32_t level = BaseView::Instance().GetMaxBuildingLevel(kCategoryBuildingTypes[static_cast<size_t>(row->typeFlag - 1)]);
    if (level >= row->GetRequiredBuildingLevel()) byCategory[static_cast<size_t>(row->typeFlag - 1)].push_back(row);
  }
  const UiEventHandler click = UiEventHandler::Bind(this, &ArmyWindow::OnPickerCellClicked);
  const UiEventHandler held = UiEventHandler::Bind(this, &ArmyWindow::OnPickerCellHeld);
  const UiEventHandler released = UiEventHandler::Bind(this, &ArmyWindow::OnPickerCellReleased);
  const UnitStatsModel& army = UnitStatsModel::Instance();
  for (const auto& rows : byCategory) {
    for (const auto& row : rows) {
      const int32_t t = TroopIndex(row->id);
      const std::vector<Element2D*> made = list->AddItems(1);
      if (made.empty()) continue;
      Element2D* cell = made.front();
      if (auto* button = Part<Button2D>(cell, kPickerButton)) {
        button->SetTexture(ResourceLoader::Instance().LoadCategory3Icon(row->iconName));
        button->SetSelectable(false);
        button->SetData(kTagKey, t);
        button->AddListener(UiEventKind::Click, click);
        button->AddListener(UiEventKind::LongPress, held);
        button->AddListener(UiEventKind::LongPressEnd, released);
      }
      if (auto* level = Part<Label2D>(cell, kPickerLevel)) {
        level->SetText(Text(kUnitLevelTextId) + std::to_string(UnitLevelIndex::Instance().GetLevel(TroopTypeOf(t))));
      }
      if (auto* owned = Part<Label2D>(cell, kPickerOwned)) {
        const UnitCountEntry* entry = army.FindEntry(row->id);
        owned->SetText(entry != nullptr ? std::to_string(entry->count) : std::string(kNoOwnedText));
      }
      const std::pair<int32_t, int32_t> costs[2] = {
          {UnitStatsModel::GetRowValueA(row->id), UnitStatsModel::GetStatAtCurrentLevel(row->id)},
          {UnitStatsModel::GetRowValueB(row->id), UnitStatsModel::GetStat2AtCurrentLevel(row->id)}};
      for (size_t part = kFirstCost; part <= kSecondCost; ++part) {
        auto* block = Part<Element2D>(cell, part);
        if (block == nullptr) continue;
        const auto [kind, amount] = costs[part];
        for (int32_t k = 1; k <= 3; ++k) {
          if (auto* icon = block->GetChildComponent<Element2D>(kCostIconNames[static_cast<size_t>(k - 1)])) {
            // Leaves at most one of the three stacked icons visible, and none when the amount is
            // zero.
            icon->SetVisible(kind == k && amount >= 1);
          }
        }
        if (auto* label = block->GetChildComponent<Label2D>(kCostAmountName)) {
          label->SetText(std::to_string(amount));
          label->SetVisible(true);
        }
        // The first cost always shows, even as 0, while an unused second cost disappears with its
        // whole block.
        block->SetVisible(part == kFirstCost || amount != 0);
      }
    }
  }
  KeepDepth(unitPickerList, kPickerDepth);
}

// Redraws everything that depends on composition; AddUnit, RemoveUnit and the mode changes call it
// after changing state. editMode decides only whether the remove buttons show. Which buttons are
// usable follows from the save button's visibility, so that must be set before the call.
void ArmyWindow::RedrawComposition(bool editMode) {
  const UnitStatsModel& army = UnitStatsModel::Instance();
  const int32_t size = army.GetArmySize();
  const int32_t capacity = army.GetArmyCapacity();
  if (armyLabel) {
    const std::string shown = size > capacity ? std::string(kHighlightPrefix) + std::to_string(capacity) +
                                                    std::string(kHighlightSuffix)
                                              : std::to_string(capacity);
    armyLabel->SetText(std::to_string(size) + std::string(kSeparator) + shown);
  }
  Shown(presetTotalsGroup, true);
  if (!Visible(presetPanel) || !Visible(presetTotalsGroup)) return;
  int64_t space = 0;
  std::vector<TroopType> listed;
  for (const auto& [type, count] : composition) {
    // A zero entry can be left by AddUnit or RemoveUnit; it takes no space and gets no cell.
    if (count == 0) continue;
    listed.push_back(type);
    space += int64_t{count} * SpaceOf(type);
  }
  const ResourceBundle totals = CostOf(composition);
  if (compositionSpaceLabel) {
    compositionSpaceLabel->SetText(std::to_string(space) + std::string(kSeparator) + std::to_string(capacity));
  }
  Colour(compositionSpaceLabel, capacityLabelColour);
  SetInteractive(saveButton, true);
  // Kept for OnSaveClicked, which refuses to save while it is false.
  compositionFits = true;
  // An edit is measured against the full capacity, since a preset may be saved while the present
  // army fills the space.
  if (capacity < space) {
    Red(compositionSpaceLabel);
    SetInteractive(saveButton, false);
    compositionFits = false;
  }
  // An empty composition cannot be saved.
  if (space == 0) SetInteractive(saveButton, false);
  if (Visible(saveButton)) {
    Shown(clearButton, space > 0);
  } else {
    // Training needs room beside the present army. With capacity 200, army 150 and a preset of 80,
    // the preset could be saved, but here the label shows 80 against 50 in red and training is
    // disabled.
    SetInteractive(trainPresetButton, true);
    if (compositionSpaceLabel) {
      compositionSpaceLabel->SetText(std::to_string(space) + std::string(kSeparator) + std::to_string(capacity - size));
    }
    Colour(compositionSpaceLabel, capacityLabelColour);
    if (capacity - size < space) {
      Red(compositionSpaceLabel);
      SetInteractive(trainPresetButton, false);
    }
    Shown(clearButton, false);
  }
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  for (int32_t r = 1; r <= 3; ++r) {
    const engine::Ref<Label2D>& label = compositionCostLabels[static_cast<size_t>(r - 1)];
    if (!label) continue;
    label->SetText(std::to_string(Resource(totals, r)));
    Colour(label, capacityLabelColour);
    if (Resource(wallet, r) < Resource(totals, r)) Red(label);
  }
  ListView2D* list = compositionList.Get();
  if (list == nullptr) return;
  list->Clear();
  const UiEventHandler click = UiEventHandler::Bind(this, &ArmyWindow::OnRemoveClicked);
  const UiEventHandler held = UiEventHandler::Bind(this, &ArmyWindow::OnRemoveHeld);
  const UiEventHandler released = UiEventHandler::Bind(this, &ArmyWindow::OnRemoveReleased);
  for (const TroopType t : listed) {
    const std::vector<Element2D*> made = list->AddItems(1);
    if (made.empty()) continue;
    Element2D* cell = made.front();
    if (auto* remove = Part<Button2D>(cell, kCompositionRemove)) {
      remove->SetVisible(editMode);
      remove->SetSelectable(false);
      remove->SetData(kTagKey, TroopIndex(t));
      remove->AddListener(UiEventKind::Click, click);
      remove->AddListener(UiEventKind::LongPress, held);
      remove->AddListener(UiEventKind::LongPressEnd, released);
    }
    if (auto* icon = Part<Label2D>(cell, kCompositionIcon)) {
      if (const auto row = GameDataRegistry::Instance().GetTroopRow(t)) {
        IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory3Icon(row->iconName), IconSheet::ForTroop(row.get()));
      }
    }
    // The lookup can't miss: listed was filled from composition above, and nothing has changed it
    // since.
    if (auto* count = Part<Label2D>(cell, kCompositionCount)) count->SetText(std::to_string(*composition.find(t)));
  }
}

// The new unit's space is counted before it is added, and reaching capacity exactly is allowed.
// With capacity 100 and 90 in use, a unit of 5 fits twice and the third, needing 105, brings up
// the notice.
void ArmyWindow::AddUnit(TroopType t) {
  if (composition.empty()) composition.insert_or_assign(t, 0);
  int64_t needed = SpaceOf(t);
  for (const auto& [u, c] : composition) {
    if (c != 0) needed += int64_t{c} * SpaceOf(u);
  }
  if (UnitStatsModel::Instance().GetArmyCapacity() < needed) {
    Notice(kTitleTextId, kNoRoomTextId);
    return;
  }
  if (int32_t* count = composition.find(t)) {
    *count += 1;
  } else {
    composition.insert_or_assign(t, 1);
  }
  RedrawComposition(true);
}

// The entry is erased when its count reaches zero. Removing a unit that isn't there leaves the
// counts alone, so a repeated hold can go on past the last one without going negative.
void ArmyWindow::RemoveUnit(TroopType t) {
  if (composition.empty()) composition.insert_or_assign(t, 0);
  if (int32_t* count = composition.find(t); count != nullptr && *count > 0) {
    if (--*count == 0) composition.erase(t);
  }
  RedrawComposition(true);
}

void ArmyWindow::Update() {
  // Picker and remove holds share one repeat time and one interval; a negative id means that no
  // hold is running.
  training::RepeatHolds(engine::Time::time(), lastRepeatTime, kHoldRepeatSeconds, holdAddUnitId,
                        [this](int32_t t) { AddUnit(TroopTypeOf(t)); }, holdRemoveUnitId,
                        [this](int32_t t) { RemoveUnit(TroopTypeOf(t)); });
}

void ArmyWindow::OnPickerCellClicked(const UiEvent& event) {
  if (Visible(viewCover)) return;
  // A click that arrives while the hold is still set belongs to the long press, which has already
  // added its units. It ends the hold and adds nothing more.
  if (holdAddUnitId >= 0) {
    holdAddUnitId = -1;
    return;
  }
  AddUnit(TroopTypeOf(TagOf(event)));
}

void ArmyWindow::OnPickerCellHeld(const UiEvent& event) {
  if (Visible(viewCover)) return;
  // The id is what Update repeats on. The first unit is added right away, without waiting for the
  // interval.
  holdAddUnitId = TagOf(event);
  AddUnit(TroopTypeOf(holdAddUnitId));
}

void ArmyWindow::OnPickerCellReleased(const UiEvent&) {
  if (!Visible(viewCover)) holdAddUnitId = -1;
}

void ArmyWindow::OnRemoveClicked(const UiEvent& event) {
  // Same rule as in the picker: a click during a hold only ends it.
  if (holdRemoveUnitId < 0) {
    RemoveUnit(TroopTypeOf(TagOf(event)));
  } else {
    holdRemoveUnitId = -1;
  }
}

void ArmyWindow::OnRemoveHeld(const UiEvent& event) {
  holdRemoveUnitId = TagOf(event);
  RemoveUnit(TroopTypeOf(holdRemoveUnitId));
}

void ArmyWindow::OnRemoveReleased(const UiEvent&) { holdRemoveUnitId = -1; }

// Called from Close, as a finger still down at that moment would otherwise leave an id set and the
// units would go on changing.
void ArmyWindow::ResetHold() {
  holdAddUnitId = holdRemoveUnitId = -1;
  lastRepeatTime = 0.0f;
}

void ArmyWindow::OnEditClicked(const UiEvent&) { EnterEditMode(); }

// The save button must be visible before RedrawComposition runs, as that is how it picks the edit
// checks. The clear button is hidden here, but the redraw shows it again if the composition takes
// any space.
void ArmyWindow::EnterEditMode() {
  for (const auto* e : {&createButton, &editButton, &trainPresetButton}) Shown(*e, false);
  Shown(viewCover, false);
  Shown(saveButton, true);
  Shown(presetTotalsGroup, true);
  Shown(clearButton, false);
  RedrawComposition(true);
}

void ArmyWindow::OnClearClicked(const UiEvent&) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTitleTextId, kClearTextId,
                                              UiEventHandler([this](const UiEvent&) { ClearComposition(); }));
}

// Empties only the working copy; the saved preset in the model is not touched. The redraw then
// disables the save button, since no space is used.
void ArmyWindow::ClearComposition() {
  composition = {};
  RedrawComposition(true);
}

// Leaves edit mode once the save call's screen step runs. The save button is hidden before the
// redraw, which then checks the free space for training. The composition is kept as edited and not
// parsed again.
void ArmyWindow::OnPresetSaved() {
  Shown(viewCover, true);
  Shown(createButton, false);
  Shown(editButton, true);
  Shown(trainPresetButton, true);
  Shown(saveButton, false);
  Shown(presetTotalsGroup, true);
  RedrawComposition(false);
}

// ---- save, train, purchase -------------------------------------------------------------

void ArmyWindow::OnSaveClicked(const UiEvent&) {
  if (!compositionFits) {
    Notice(kTitleTextId, kNoRoomTextId);
    return;
  }
  if (composition.empty()) return;
  // On a preset page currentPage is the preset number, so it serves directly as the key to save
  // under.
  ServerApi::SaveProductionQueue(currentPage, composition);
}

void ArmyWindow::OnTrainPresetClicked(const UiEvent&) { TrainPreset(); }

// The orders are built first because the capacity check is asked of the model, which has to hold
// this preset's units by then. If they don't fit, the list is emptied again, and the training page
// later refills it from its snapshot.
void ArmyWindow::TrainPreset() {
  BuildOrdersFromComposition();
  if (composition.empty()) return;
  UnitProductionModel& model = UnitProductionModel::Instance();
  if (!model.HasCapacityForOrders()) {
    model.retrainOrders.clear();
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kNoRoomTextId));
    return;
  }
  PayAndTrain(CostOf(composition));
}

void ArmyWindow::OnUnlockConfirmed() {
  // Saved before currentPage is overwritten, so that RestorePage can return to it if the premium
  // shop is declined.
  savedPage = currentPage;
  currentPage = kPurchasePending;
  const int32_t owned = PresetsOwned();
  // The next preset is the one being bought: with one owned this is the price of preset 2, with
  // two owned that of preset 3.
  const int32_t price = Price(owned + 1);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The unlock request goes out only if the premium check passes. Nothing is unlocked here; the
  // tabs change when the server's reply reaches the step set in GiveSceneSteps.
  if (scene != nullptr && scene->CheckPremiumAmount(price, this)) ServerApi::UnlockProductionQueue();
}

}  // namespace game
