/*
 * Runs the screen on which a building's lane raises one of its units by a level. BuildPrefab
 * creates the elements and binds them to the window's fields; ShowBuilding then sets the lane,
 * fills the rows and picks a slot, and SelectSlot chooses between the panel for an idle unit and
 * the one for the unit being raised. Lane state lives in the shared UnitLevelIndex, so Update
 * polls it to notice an upgrade that ends. Each purchase reads its cost anew, passes a payment
 * check, changes the index and then redraws from it. Show must run before taps or cost colours
 * work, as it binds the handlers and reads the colours.
 */
#include "game/screens/training/UnitUpgradeWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/SoundPlayer.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DecimalText.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ElementLookup.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/VeskerUIAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7342;
// The three production building types a troop category names.
constexpr int32_t kCategoryBuildingTypes[] = {2, 3, 62};
// Category and label are shared by the resource and premium events; the event name and the
// prefixed unit id tell the purchases apart.
constexpr std::string_view kAnalyticsCategory = "unit_upgrade";
constexpr std::string_view kAnalyticsLabel = "unit_lane";
// This table and kResourcePrefixes run in parallel, in the order of the amounts array in
// OnUpgradeClicked. Index 1 pairs upgrade_resource2 with res2_, so a unit with index 4 is reported
// as res2_4. Reorder all three together.
constexpr std::string_view kResourceEvents[] = {"upgrade_resource1", "upgrade_resource2", "upgrade_resource3"};
constexpr std::string_view kResourcePrefixes[] = {"res1_", "res2_", "res3_"};
constexpr std::string_view kPremiumEvent = "upgrade_premium";
constexpr std::string_view kPremiumPrefix = "premium_";

std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
// The raw pointer form takes the results of ElementLookup, which are null when no child has the
// name. Together with the Ref form it lets callers show or hide an element without testing it
// first.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}
template <class T>
void SetText(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}
// Serves looked-up labels in the same way; a missing label is skipped, so one absent child does
// not stop the rest of a panel from being filled.
void SetText(Label2D* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}


// Enabled with its normal look, or disabled and greyed (the button's own
// enable and disable switch its look).
void SetButtonEnabled(PressableElement2D* button, bool enabled) {
  if (button != nullptr) enabled ? button->Enable() : button->Disable();
}

// A zero maximum gives 0 instead of a division by zero. The result is not clamped: 5 of 20 gives
// 0.25, but 22 of 20 gives 1.1.
float Fraction(float value, float maximum) { return maximum == 0.0f ? 0.0f : value / maximum; }

// The display name comes from a temporary UnitCountEntry with just its unit id set, so names here
// match what that model returns elsewhere.
std::string UnitName(TroopType type) {
  UnitCountEntry entry;
  entry.unitId = type;
  return entry.GetDisplayName();
}

}  // namespace

// ---- prefab ----

engine::GameObject* UnitUpgradeWindow::BuildPrefab(engine::Transform* parent) {
  // Bind stores each new element in a window field, while children without a Bind are found later
  // by their name constant. Into and Out must stay paired, since elements made between them become
  // children of that element.
  PrefabBuilder b("UnitUpgrade", parent);
  auto* w = b.Window<UnitUpgradeWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1000, 640});
  b.Button("Close", {460, 290}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Button("Catalogue", {-460, 290}, {60, 60}).Text("Shop").Bind(w->catalogueButton);
  b.Label("Title", {0, 290}, {500, 40}).Font(13).Bind(w->titleLabel);
  // The resource bar.
  b.Element<Element2D>("BattleToggle", {-440, 240}, {24, 24}).Bind(w->battleToggleMark);
  // The icons, names and label fields are three parallel arrays walked by one index, and
  // counterButtons follows the same order. Show binds handlers to counterButtons by position, so a
  // reordering here must be repeated there.
  constexpr Icon kWalletIcons[] = {Icon::Resource1, Icon::Resource2, Icon::Resource3, Icon::CappedPoints,
                                   Icon::CounterPoints};
  const char* counters[] = {"Resource1", "Resource2", "Resource3", "CappedPoints", "CounterPoints"};
  engine::Ref<Label2D>* labels[] = {&w->resource1Label, &w->resource2Label, &w->resource3Label, &w->cappedPointsLabel,
                                    &w->counterPointsLabel};
  for (size_t i = 0; i < 5; ++i) {
    // Counters stand 120 apart: index 0 is at -380, index 2 at -140 and index 4 at 100, which
    // leaves 240 for the premium amount.
    const float x = -380.0f + 120.0f * static_cast<float>(i);
    b.Button(std::string(counters[i]) + "Counter", {x, 240}, {110, 36}).Bind(w->counterButtons[i]);
    b.LeadingIcon(b.Label(std::string(counters[i]) + "Amount", {x, 240}, {100, 30}).Bind(*labels[i]), kWalletIcons[i]);
  }
  b.LeadingIcon(b.Label("PremiumAmount", {240, 240}, {100, 30}).Bind(w->premiumLabel), Icon::Premium);
  // The six unit rows.
  for (int32_t i = 0; i < kSlots; ++i) {
    // Rows go down in steps of 70: the first is at 170, the third at 30 and the sixth at -180.
    const float y = 170.0f - 70.0f * static_cast<float>(i);
    auto row =
        b.Element<Element2D>("Unit" + std::to_string(i + 1), {-380, y}).Bind(w->unitRows[static_cast<size_t>(i)]);
    b.Into(row);
    // A toggle: the selected row shows its on look.
    auto button = b.Toggle("Tap", {60, 0}, {200, 64});
    // The index stored on the toggle counts from 0, while slots count from 1; OnRowClicked adds
    // the 1 back.
    button->index = i;
    button.Bind(w->rowButtons[static_cast<size_t>(i)]);
    // On the row's button: the picture (its lock over it) on the left, the
    // upgradable mark in the right corner, the level or what unlocks the
    // unit (wrapped) between.
    LayoutArea cells = LayoutArea::Of({200, 64}, {60, 0}).Inset(4);
    const LayoutArea icon = cells.TakeLeft(56, 4);
    const LayoutArea mark = cells.TakeRight(24, 4).Anchored({24, 24}, 0, 1);
    b.Image(std::string(kRowIcon), icon.centre, {56, 56});
    // The level and the unlock text share the same centre. FillRows shows at most one of them, by
    // whether the unit is locked.
    b.Label(std::string(kRowLevel), cells.centre, {cells.size.x, 28}).Fit();
    b.Image(std::string(kRowLock), icon.centre, {32, 32});
    b.Label(std::string(kRowUnlock), cells.centre, cells.size).Fit(true);
    auto upgradable = b.Image(std::string(kRowUpgradable), mark.centre, mark.size);
    // The mark pulses while its unit is the one the lane raises.
    auto* clips = upgradable->gameObject()->AddComponent<engine::Animation>();
    // The pulse must not start by itself: RefreshRowMarks starts and stops it through the
    // VeskerUIAnimation added below, depending on which unit the lane raises.
    clips->SetPlayAutomatically(false);
    clips->SetClip(engine::AnimationClip::Create(std::string(kUpgradablePulse), kUpgradablePulseSeconds,
                                                 engine::WrapMode::Loop));
    clips->AddClip(clips->clip(), std::string(kUpgradablePulse));
    upgradable->gameObject()->AddComponent<VeskerUIAnimation>();
    b.Out();
  }
  // The detail panel.
  b.Image("UnitIcon", {-80, 170}, {96, 96}).Bind(w->unitIcon);
  b.Label("StateNotice", {120, 200}, {400, 30}).Bind(w->stateNoticeLabel);
  // Several texts here lie on the same spot: StateNotice with UpgradeTo, and MaxLevelName with
  // NameLine. The two detail methods hide the ones they don't use, so a new state has to do the
  // same or texts will overlap.
  b.Label("UpgradeTo", {120, 200}, {400, 30}).Bind(w->upgradeToLabel);
  b.Label("MaxLevelName", {120, 170}, {400, 30}).Bind(w->maxLevelNameLabel);
  b.Label("NameLine", {120, 170}, {400, 30}).Bind(w->nameLineLabel);
  b.Image("StartReady", {260, 200}, {24, 24}).Bind(w->startReadyMark);
  for (size_t i = 0; i < 2; ++i) {
    const float y = 100.0f - 60.0f * static_cast<float>(i);
    // The caption ends where its value begins: the two read as one line.
    b.Label("Caption" + std::to_string(i + 1), {-60, y}, {160, 28}).AlignInBox(2).Bind(w->statCaptions[i]);
    auto stat = b.Element<Element2D>("Stat" + std::to_string(i + 1), {120, y});
    b.Into(stat);
    b.Label("Value", {-30, 0}, {100, 28}).AlignInBox(0).Bind(w->statRows[i].value);
    // Both bars have the same place and size, so the gap between their ends shows the gain of the
    // next level. They must stay siblings of Value, because FillStats finds them by name beside
    // that label.
    b.Bar(std::string(kCurrentBar), {100, 0}, {160, 12});
    b.Bar(std::string(kNextBar), {100, 0}, {160, 12});
    b.Label("Increase", {280, 0}, {80, 28}).Bind(w->statRows[i].increase);
    b.Pictogram("IncreaseMark", {330, 0}, {20, 20}, Icon::Rise).Bind(w->statRows[i].increaseMark);
    b.Out();
  }
  // Builds one cost row: resource 1, a second resource chosen by name, and the duration. The two
  // panels made from it share one position and the same child names, so FillCosts can show either
  // one and fill it with the same code.
  const auto costPanel = [&b](std::string name, std::string_view second) {
    auto panel = b.Element<Element2D>(std::move(name), {120, -60});
    b.Into(panel);
    b.LeadingIcon(b.Label(std::string(kCostResource1), {-120, 0}, {100, 28}), Icon::Resource1);
    b.LeadingIcon(b.Label(std::string(second), {0, 0}, {100, 28}), second == kCostResource2 ? Icon::Resource2 : Icon::Resource3);
    b.LeadingIcon(b.Label(std::string(kCostDuration), {120, 0}, {120, 28}), Icon::Clock);
    b.Out();
    return panel;
  };
  costPanel("CostA", kCostResource2).Bind(w->resource2CostPanel);
  costPanel("CostB", kCostResource3).Bind(w->resource3CostPanel);
  // This label is never shown. It only carries the two text colours that Show copies for the
  // duration text.
  b.Label("ColourReference", {0, -300}, {10, 10}).Hidden().Bind(w->colourReferenceLabel);
  // The lane's running upgrade and the two actions.
  b.Element<Element2D>("LaneUnit", {120, -120}).Bind(w->laneUnitPanel);
  b.Label("Remaining", {120, -120}, {200, 28}).Bind(w->remainingTimeLabel);
  b.Bar("LaneProgress", {120, -150}, {240, 14}).Bind(w->laneProgressBar);
  auto upgrade = b.Element<Element2D>("UpgradePanel", {0, -230}).Bind(w->upgradeButtonPanel);
  b.Into(upgrade);
  b.Button("Upgrade", {0, 0}, {200, 64}).Text("Upgrade").Bind(w->upgradeButton);
  b.Out();
  auto premium = b.Element<Element2D>("PremiumPanel", {240, -230}).Bind(w->premiumButtonPanel);
  b.Into(premium);
  b.Button("Premium", {0, 0}, {200, 64}).Bind(w->premiumButton);
  // The caption is not bound to a field; the detail methods look it up by name below
  // premiumButtonPanel, so it must stay inside that panel.
  b.Label(std::string(kPremiumCaption), {0, 16}, {180, 26});
  b.LeadingIcon(b.Label("Price", {0, -16}, {120, 26}).Bind(w->premiumPriceLabel), Icon::Premium);
  b.Out();
  w->resourceInfo.AddTo(b, false);
  // Inside the panel, shown with it: the element that runs its action.
  b.Into(w->resourceInfo.panel.Get());
  auto action = b.Button("InfoAction", {0, -100}, {200, 48}).Text("Go");
  action.Bind(w->resourceInfoAction);
  action->colliderDepth = ResourceInfoPanel::kButtonColliderDepth;
  b.Out();
  return b.root();
}

// The window row and the prefab builder are joined only by kPrefabPath, so both registrations must
// use the same path.
void UnitUpgradeWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<UnitUpgradeWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &UnitUpgradeWindow::BuildPrefab);
}

// ---- lanes and slots ----

TroopType UnitUpgradeWindow::UnitTypeOfSlot(int32_t laneNumber, int32_t slot) {
  // Slots 1 to 5 map to a run of consecutive ids, and the sixth is a special unit outside the
  // formula. In lane 2, slot 3 gives id 8 and slot 6 gives Heavy18. Slots out of range are
  // clamped, and a lane other than 1 to 3 gives the default TroopType.
  const int32_t s = std::clamp(slot, 1, kSlots);
  switch (laneNumber) {
    case 1:
      return s == kSlots ? TroopType::Burrower : TroopTypeOf(s);
    case 2:
      return s == kSlots ? TroopType::Heavy18 : TroopTypeOf(s + 5);
    case 3:
      return s == kSlots ? TroopType::DropIn : TroopTypeOf(s + 10);
    default:
      return TroopType{};
  }
}

// Reverses UnitTypeOfSlot by subtracting the lane's offset: id 8 in lane 2 becomes slot 3. Ids
// past the lane's run are clamped to the last slot, which is how Heavy18 lands on slot 6. The
// result is always a valid slot, even for a type that does not belong to the lane.
int32_t UnitUpgradeWindow::SlotOfUnitType(int32_t laneNumber, TroopType unitType) {
  const int32_t id = TroopIndex(unitType);
  const int32_t slot = laneNumber == 2 ? id - 5 : laneNumber == 3 ? id - 10 : id;
  return std::clamp(slot, 1, kSlots);
}

// A unit is locked while the best building of its category is below the level its row requires: a
// best level of 3 against a required 4 locks it, and 4 unlocks it. A type without a row, or with a
// category outside 1 to 3, counts as unlocked.
bool UnitUpgradeWindow::IsUnitLocked(TroopType unitType) {
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(unitType);
  if (!row) return false;
  const int32_t category = row->typeFlag;
  if (category < 1 || category > 3) return false;
  // Categories count from 1 and the table from 0. The range test above keeps this index inside the
  // three entries.
  const int32_t buildingType = kCategoryBuildingTypes[category - 1];
  return BaseView::Instance().GetHighestLevelOfType(buildingType) < row->GetRequiredBuildingLevel();
}

// ---- life cycle ----

void UnitUpgradeWindow::Show() {
  ResourceInfoWindow::Show();
  BindClick(closeButton, this, &UnitUpgradeWindow::OnCloseClicked);
  BindClick(catalogueButton, this, &UnitUpgradeWindow::OnCatalogueClicked);
  for (const engine::Ref<Toggle2D>& row : rowButtons) BindClick(row, this, &UnitUpgradeWindow::OnRowClicked);
  BindClick(upgradeButton, this, &UnitUpgradeWindow::OnUpgradeClicked);
  BindClick(premiumButton, this, &UnitUpgradeWindow::OnPremiumClicked);
  BindClick(counterButtons[0], this, &UnitUpgradeWindow::ShowResourceInfo1);
  BindClick(counterButtons[1], this, &UnitUpgradeWindow::ShowResourceInfo2);
  BindClick(counterButtons[2], this, &UnitUpgradeWindow::ShowResourceInfo3);
  BindClick(counterButtons[3], this, &UnitUpgradeWindow::ShowCappedPointsInfo);
  BindClick(counterButtons[4], this, &UnitUpgradeWindow::ShowCounterPointsInfo);
  // FillCosts colours the duration with these copies, so they have to be read before a detail
  // panel is drawn.
  if (colourReferenceLabel) {
    normalColour = colourReferenceLabel->GetTextColor();
    alternateColour = colourReferenceLabel->GetHighlightColor();
  }
}

// The main camera is switched off and the screen marked as covered while the window is open. Close
// undoes both, so every way out of the window has to go through Close.
void UnitUpgradeWindow::Open() {
  ResourceInfoWindow::Open();
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  DrawWallet();
  SetShown(maxLevelNameLabel, false);
}

// The camera and the cover are restored before the base class closes the window.
void UnitUpgradeWindow::Close(bool flag) {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  ResourceInfoWindow::Close(flag);
}

void UnitUpgradeWindow::OnCloseClicked(const UiEvent&) { Close(false); }

// The window closes before the hub opens, so the camera and cover state are restored first. If no
// hub can be had, the window still closes.
void UnitUpgradeWindow::OnCatalogueClicked(const UiEvent&) {
  Close(false);
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kCatalogueTab);
}

// Entry point for a building. The lane must be set before FillRows and SelectSlot, as both turn
// slots into unit types through it. A building that is not an UpgradeLaneBuilding, or a null one,
// gives lane 0, which has no units.
void UnitUpgradeWindow::ShowBuilding(Building* building) {
  shown = building;
  auto* laneBuilding = dynamic_cast<UpgradeLaneBuilding*>(building);
  lane = laneBuilding != nullptr ? laneBuilding->GetLane() : 0;
  if (titleLabel && building != nullptr) {
    const std::string levelText = SafeFormat::Format(Text(kBuildingLevelTextId), building->GetLevel());
    const std::shared_ptr<const BuildingTypeRow>& typeRow = building->GetTypeRow();
    // The name is kept apart from the title because ShowUnitDetail puts it in the notice that the
    // building's level is too low.
    buildingName = typeRow ? typeRow->GetName() : std::string();
    titleLabel->SetText(buildingName + std::string(kSeparator) + levelText);
  }
  FillRows();
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  if (!index.IsLaneBusy(lane)) {
    // SelectSlot clamps 0 to slot 1, so an idle lane starts on its first unit. A busy lane starts
    // on the unit it is raising.
    SelectSlot(0);
  } else {
    SelectSlot(SlotOfUnitType(lane, index.GetLaneUnit(lane)));
  }
}

// Does its work on the first frame and then on every tenth: the counter restarts at 1, is raised
// to 2 at once, and passes 10 ten frames after the last run. This spares the lookups and text
// changes on the frames between.
void UnitUpgradeWindow::Update() {
  if (frameCounter == 0 || frameCounter > 10) {
    frameCounter = 1;
    const UnitLevelIndex& index = UnitLevelIndex::Instance();
    if (index.IsLaneBusy(lane)) {
      // Remembers that the lane was seen busy, so the branch below runs once when it turns idle
      // and redraws the unit at its new level.
      laneWasBusy = true;
      // Time and bar belong to the lane's unit, so nothing is refreshed here while the player
      // looks at another one.
      if (selectedUnitType == index.GetLaneUnit(lane)) {
        RefreshLaneProgress();
        RefreshRowMarks();
      }
    } else if (laneWasBusy) {
      laneWasBusy = false;
      ShowUnitDetail();
      RefreshRowMarks();
    }
  }
  ++frameCounter;
}

// A locked unit can't be selected: the old selection stays and its highlight is redrawn. Otherwise
// slot and type are stored together, before the detail methods read the type. Callers also use
// this with the current slot to redraw the panel after the lane has changed.
void UnitUpgradeWindow::SelectSlot(int32_t n) {
  const int32_t slot = std::clamp(n, 1, kSlots);
  const TroopType type = UnitTypeOfSlot(lane, slot);
  if (IsUnitLocked(type)) {
    HighlightRow(selectedSlot - 1);
    return;
  }
  selectedSlot = slot;
  selectedUnitType = type;
  HighlightRow(slot - 1);
  // The unit the lane holds gets the panel with the running time; any other unit gets the one with
  // the next level's offer.
  if (selectedUnitType == UnitLevelIndex::Instance().GetLaneUnit(lane)) {
    ShowLaneUnitDetail();
  } else {
    ShowUnitDetail();
  }
}

// Takes an index counted from 0 and sets every toggle, so exactly the matching row is on. An index
// that matches no row turns them all off.
void UnitUpgradeWindow::HighlightRow(int32_t index) {
  for (size_t i = 0; i < rowButtons.size(); ++i) {
    if (rowButtons[i]) rowButtons[i]->SetSelected(static_cast<int32_t>(i) == index);
  }
}

void UnitUpgradeWindow::OnRowClicked(const UiEvent& event) {
  // The tap flipped the toggle; the selection redraws every row's look.
  if (const auto* button = event.GetSenderAs<Toggle2D>()) SelectSlot(button->index + 1);
}

// Redraws all rows from the current lane, levels and locks. Level and lock exclude each other: a
// locked row shows its lock and what unlocks it, an open one its level. Missing rows or children
// are skipped.
void UnitUpgradeWindow::FillRows() {
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  for (int32_t i = 0; i < kSlots; ++i) {
    Element2D* row = unitRows[static_cast<size_t>(i)].Get();
    if (row == nullptr) continue;
    const TroopType type = UnitTypeOfSlot(lane, i + 1);
    const bool locked = IsUnitLocked(type);
    UnitCountEntry entry;
    entry.unitId = type;
    if (auto* icon = ElementLookup::Below<Label2D>(row, kRowIcon)) icon->SetTexture(entry.LoadIcon());
    if (auto* level = ElementLookup::Below<Label2D>(row, kRowLevel)) {
      level->SetText(Text(kLevelPrefixTextId) + std::to_string(index.GetLevel(type)));
      level->SetVisible(!locked);
    }
    SetShown(ElementLookup::Below<Element2D>(row, kRowLock), locked);
    if (auto* unlock = ElementLookup::Below<Label2D>(row, kRowUnlock)) {
      const std::shared_ptr<const TroopRow> troop = GameDataRegistry::Instance().GetTroopRow(type);
      // The lane test protects the index into kUnlockTextIds, which is the lane minus 1; lane 0
      // must not reach it. The troop row is needed for the building level in the text.
      const bool shownText = locked && troop && lane >= 1 && lane <= 3;
      unlock->SetVisible(shownText);
      if (shownText) {
        unlock->SetText(SafeFormat::Format(Text(kUnlockTextIds[static_cast<size_t>(lane - 1)]),
                                           troop->GetRequiredBuildingLevel()));
      }
    }
    SetShown(ElementLookup::Below<Element2D>(row, kRowUpgradable), index.GetUpgradeBlocker(type) == UpgradeBlocker::None);
    // The row takes taps through its button: a locked type's row takes none.
    SetButtonEnabled(rowButtons[static_cast<size_t>(i)].Get(), !locked);
  }
}

// Updates just the upgradable marks and their pulse, which makes it cheap enough for Update;
// FillRows sets the marks' visibility but leaves the pulse alone. Only the lane's own unit pulses.
void UnitUpgradeWindow::RefreshRowMarks() {
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  for (int32_t i = 0; i < kSlots; ++i) {
    auto* mark = ElementLookup::Below<Element2D>(unitRows[static_cast<size_t>(i)].Get(), kRowUpgradable);
    if (mark == nullptr) continue;
    const TroopType type = UnitTypeOfSlot(lane, i + 1);
    if (index.GetUpgradeBlocker(type) != UpgradeBlocker::None) {
      mark->SetVisible(false);
      continue;
    }
    mark->SetVisible(true);
    auto* motion = mark->GetComponent<VeskerUIAnimation>();
    if (motion == nullptr) continue;
    if (type == index.GetLaneUnit(lane)) {
      motion->PlayDefault();
    } else if (motion->IsPlaying()) {
      // Stopped, the mark is shown anew in its still look.
      motion->Stop();
      mark->SetVisible(false);
      mark->SetVisible(true);
    }
  }
}

// Shows time and bar while the lane is busy and hides both when it is idle, so callers may use it
// after a start as well as after a finish.
void UnitUpgradeWindow::RefreshLaneProgress() {
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  const bool busy = index.IsLaneBusy(lane);
  SetShown(remainingTimeLabel, busy);
  SetShown(laneProgressBar, busy);
  if (!busy) return;
  SetText(remainingTimeLabel, DurationFormatter::Format(index.GetLaneRemainingSeconds(lane)));
  // The index gives the part still to go, and the bar shows the part done: 0.25 remaining fills it
  // to 0.75.
  if (laneProgressBar) laneProgressBar->SetValue(1.0f - index.GetLaneRemainingFraction(lane));
}

// Amounts are copied into the labels, not tracked, so every action that changes the wallet has to
// call this again. Without a scene controller the labels keep their old text.
void UnitUpgradeWindow::DrawWallet() {
  if (!SceneRefs::sceneController) return;
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetText(resource1Label, DeviceUtil::FormatCount(wallet.GetResource1()));
  SetText(resource2Label, DeviceUtil::FormatCount(wallet.GetResource2()));
  SetText(resource3Label, DeviceUtil::FormatCount(wallet.GetResource3()));
  SetText(cappedPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCappedPoints()));
  SetText(counterPointsLabel, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
  SetText(premiumLabel, DeviceUtil::FormatCount(wallet.GetPremium()));
  SetShown(battleToggleMark, PlayerData::GetBattleToggle());
}

// ---- the detail panel ----

void UnitUpgradeWindow::FillStats(int32_t level) {
  // Fills captions, values, bars and increases for the selected type. The level passed in is the
  // current one, and the increments come from the row of the next level. Callers hide the increase
  // labels afterwards where they don't apply, since this method shows them again.
  const TroopType t = selectedUnitType;
  GameDataRegistry& data = GameDataRegistry::Instance();
  const std::shared_ptr<const UpgradeLevelRow> row = data.GetUpgradeLevelRow(TroopIndex(t), level + 1);
  const std::shared_ptr<const TroopRow> troop = data.GetTroopRow(t);
  // Captions.
  if (t == TroopType::DropIn) {
    SetText(statCaptions[0], Text(kType16CaptionIds[0]));
    SetText(statCaptions[1], Text(kType16CaptionIds[1]));
  } else {
    SetText(statCaptions[0], Text(kFirstCaptionId));
    // Only this type has a number in its second caption, the sum of two columns of its row;
    // without a row it falls back to the plain caption.
    if (t == TroopType::Heavy8 && troop) {
      SetText(statCaptions[1], SafeFormat::Format(Text(kType8SecondCaptionId),
                                                  DecimalText::FromFloat(troop->column31 + troop->column32)));
    } else {
      SetText(statCaptions[1], Text(kSecondCaptionId));
    }
  }
  // cur, next, max per statistic; type 16 reads its per-level tables.
  const auto write = [](const StatRow& stat, float curBar, float next, float maximum,
                        const std::string& valueText, const std::string& increaseText) {
    if (stat.value) {
      stat.value->SetVisible(true);
      stat.value->SetText(valueText);
      auto* current = ElementLookup::Beside<ProgressBar2D>(stat.value.Get(), kCurrentBar);
      if (current != nullptr) current->SetValue(Fraction(curBar, maximum));
      auto* nextBar = ElementLookup::Beside<ProgressBar2D>(stat.value.Get(), kNextBar);
      if (nextBar != nullptr) nextBar->SetValue(Fraction(next, maximum));
    }
    if (stat.increase) {
      stat.increase->SetVisible(true);
      stat.increase->SetText(std::string(kIncreasePrefix) + increaseText);
    }
  };
  if (t == TroopType::DropIn && troop) {
    const auto table = [&](const engine::OrderedMap<int32_t, int32_t>& values, int32_t maximum, const StatRow& stat) {
      const int32_t* at = values.find(level);
      // Missing entries have fallbacks: no current value counts as 1, and no next value repeats
      // the current one, so the increase is 0. With 4 now, 6 next and a maximum of 10, the bars
      // stand at 0.4 and 0.6, and the increase text gets 2.
      const int32_t cur = at != nullptr ? *at : 1;
      const int32_t* after = values.find(level + 1);
      const int32_t next = cur == maximum ? maximum : (after != nullptr ? *after : cur);
      write(stat, static_cast<float>(cur), static_cast<float>(next),
            static_cast<float>(maximum), std::to_string(cur), std::to_string(next - cur));
    };
    // The order is crossed on purpose of display: levelValues2 feeds the first row and
    // levelValues1 the second, each with its own last-level value as the maximum.
    table(troop->levelValues2, troop->lastLevelValue2, statRows[0]);
    table(troop->levelValues1, troop->lastLevelValue1, statRows[1]);
  } else {
    // Without a row for the next level, as at the top level, both increments are 0 and the two
    // bars end at the same place.
    const float firstIncrement = row ? row->primaryIncrement : 0.0f;
    const float secondIncrement = row ? row->decimalIncrement : 0.0f;
    const float first = UnitStatsModel::GetPrimaryStatAtCurrentLevel(t);
    // The bar uses the whole part while the text keeps the decimals: 12.7 with an increment of 2.5
    // sets the bars from 12 and 14.5, but the label is made from 12.7. The second statistic is cut
    // to a whole number for both.
    const float firstWhole = std::trunc(first);
    write(statRows[0], firstWhole, firstWhole + firstIncrement, UnitStatsModel::GetPrimaryStatAtMaxDisplayLevel(t),
          DecimalText::FromFloat(first), DecimalText::FromFloat(firstIncrement));
    const float second = std::trunc(UnitStatsModel::GetFloatStatAtCurrentLevel(t));
    write(statRows[1], second, second + secondIncrement, UnitStatsModel::GetFloatStatAtMaxDisplayLevel(t),
          std::to_string(static_cast<int32_t>(second)), DecimalText::FromFloat(secondIncrement));
  }
}

// Reads the row of the level after the one passed in, so the caller gives the level the unit has
// now. The flag selects the second colour for the duration, used while the upgrade is running.
// Without a row nothing is changed.
void UnitUpgradeWindow::FillCosts(int32_t level, bool alternateDuration) {
  const std::shared_ptr<const UpgradeLevelRow> row =
      GameDataRegistry::Instance().GetUpgradeLevelRow(TroopIndex(selectedUnitType), level + 1);
  if (!row) return;
  const auto amount = [](const engine::Ref<Element2D>& panel, std::string_view name, int32_t value) {
    SetText(ElementLookup::Below<Label2D>(panel.Get(), name), std::to_string(value));
  };
  // One panel is shown at a time, and column10 wins if both columns are set. If neither is at
  // least 1, the visibility of both panels stays as it was.
  if (row->column10 >= 1) {
    SetShown(resource2CostPanel, true);
    SetShown(resource3CostPanel, false);
    amount(resource2CostPanel, kCostResource1, row->column9);
    amount(resource2CostPanel, kCostResource2, row->column10);
  } else if (row->column11 >= 1) {
    SetShown(resource3CostPanel, true);
    SetShown(resource2CostPanel, false);
    amount(resource3CostPanel, kCostResource1, row->column9);
    amount(resource3CostPanel, kCostResource3, row->column11);
  }
  // The duration goes into whichever panel is visible, so this must follow the switch above.
  const engine::Ref<Element2D>& panel = resource2CostPanel && resource2CostPanel->IsVisible() ? resource2CostPanel : resource3CostPanel;
  if (auto* duration = ElementLookup::Below<Label2D>(panel.Get(), kCostDuration)) {
    duration->SetText(DurationFormatter::Format(row->durationSeconds));
    const engine::Color& c = alternateDuration ? alternateColour : normalColour;
    duration->SetColor(c.r, c.g, c.b, c.a);
  }
}

// Draws the selected unit with its next level, or the reason it can't be raised. Everything
// optional is hidden first, and each state then shows only what it needs, so nothing is left over
// from the unit shown before.
void UnitUpgradeWindow::ShowUnitDetail() {
  FillRows();
  const TroopType t = selectedUnitType;
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t level = index.GetLevel(t);
  // At the top level there is no next row to ask for, so the unit's own row is tested instead. If
  // the row is missing, the method leaves before touching the panel.
  const bool atMax = level == data.GetUpgradeMaxLevel(TroopIndex(t));
  if (!data.GetUpgradeLevelRow(TroopIndex(t), atMax ? level : level + 1)) return;
  SetShown(startReadyMark, false);
  SetShown(laneUnitPanel, false);
  SetShown(upgradeToLabel, false);
  SetShown(maxLevelNameLabel, false);
  SetShown(stateNoticeLabel, false);
  SetShown(nameLineLabel, false);
  UnitCountEntry entry;
  entry.unitId = t;
  if (unitIcon) unitIcon->SetTexture(entry.LoadIcon());
  FillStats(level);
  // The top-level branch below hides these marks, so they have to be shown again for every other
  // unit.
  for (const StatRow& stat : statRows) SetShown(stat.increaseMark, true);
  const UpgradeBlocker state = index.GetUpgradeBlocker(t);
  const bool laneBusy = index.IsLaneBusy(lane);
  if (state == UpgradeBlocker::MaxLevel) {
    SetShown(stateNoticeLabel, true);
    SetText(stateNoticeLabel, Text(kMaxLevelTextId));
    for (const StatRow& stat : statRows) {
      SetShown(stat.increase, false);
      SetShown(stat.increaseMark, false);
    }
    SetShown(maxLevelNameLabel, true);
    SetText(maxLevelNameLabel, UnitName(t));
    SetShown(resource2CostPanel, false);
    SetShown(resource3CostPanel, false);
  } else if (state == UpgradeBlocker::BuildingTooLow) {
    SetShown(stateNoticeLabel, true);
    // The notice names the building and the level it needs for the unit's next level, not for its
    // current one.
    SetText(stateNoticeLabel, SafeFormat::Format2(Text(kBuildingTooLowTextId), buildingName,
                                                  UnitLevelIndex::GetRequiredBuildingLevel(t, level + 1)));
    for (const StatRow& stat : statRows) SetShown(stat.increase, false);
    SetShown(nameLineLabel, true);
    SetText(nameLineLabel, UnitName(t));
    SetShown(resource2CostPanel, false);
    SetShown(resource3CostPanel, false);
  } else {
    // Reached with no blocker, but also with any blocker other than the two above. In that case
    // the test that follows hides the costs filled here and both actions.
    SetShown(upgradeToLabel, true);
    SetText(upgradeToLabel, SafeFormat::Format2(Text(kUpgradeToTextId), UnitName(t), level + 1));
    if (!laneBusy) SetShown(startReadyMark, true);
    FillCosts(level, false);
  }
  if (state != UpgradeBlocker::None) {
    SetShown(upgradeButtonPanel, false);
    SetShown(premiumButtonPanel, false);
    SetShown(resource2CostPanel, false);
    SetShown(resource3CostPanel, false);
    return;
  }
  SetShown(upgradeButtonPanel, true);
  SetShown(premiumButtonPanel, true);
  SetText(premiumPriceLabel, std::to_string(GetInstantUpgradePrice()));
  // A lane busy with another unit: both actions wait for it.
  SetButtonEnabled(upgradeButton.Get(), !laneBusy);
  SetButtonEnabled(premiumButton.Get(), !laneBusy);
  SetText(ElementLookup::Below<Label2D>(premiumButtonPanel.Get(), kPremiumCaption), Text(kPremiumCaptionId));
}

// Draws the unit being raised. The target level comes from the lane, and one less is passed to
// FillStats and FillCosts, since both add 1: a target of 5 passes 4 and reads the row of level 5.
// The upgrade button stays visible but disabled.
void UnitUpgradeWindow::ShowLaneUnitDetail() {
  const TroopType t = selectedUnitType;
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  const int32_t next = index.GetLaneTargetLevel(lane);
  if (!GameDataRegistry::Instance().GetUpgradeLevelRow(TroopIndex(t), next)) return;
  SetShown(laneUnitPanel, true);
  UnitCountEntry entry;
  entry.unitId = t;
  if (unitIcon) unitIcon->SetTexture(entry.LoadIcon());
  FillStats(next - 1);
  SetShown(nameLineLabel, true);
  SetText(nameLineLabel, SafeFormat::Format2(Text(kRunningTextId), UnitName(t), next));
  SetShown(premiumButtonPanel, true);
  SetButtonEnabled(premiumButton.Get(), true);
  if (premiumPriceLabel) {
    const int32_t remaining = index.GetLaneRemainingSeconds(lane);
    const PlayerData::Info& info = PlayerData::GetInfo();
    // Finishing is free when the feature is active and the time left is within the limit: with a
    // limit of 300, 300 seconds left is free and 301 has a price. OnPremiumClicked makes the same
    // test, so keep the two alike or the caption will promise something else than the tap does.
    const bool free = info.freeFinishActive > 0 && index.IsLaneBusy(lane) && info.freeFinishLimit >= remaining;
    auto* caption = ElementLookup::Below<Label2D>(premiumButtonPanel.Get(), kPremiumCaption);
    if (free) {
      premiumPriceLabel->SetText(std::string(kFreeText));
      SetText(caption, Text(kFreeCaptionId));
    } else {
      premiumPriceLabel->SetText(std::to_string(BootstrapService::Instance().GetTimeSkipCost(remaining)));
      SetText(caption, Text(kPremiumCaptionId));
    }
  }
  SetShown(stateNoticeLabel, false);
  SetShown(upgradeToLabel, false);
  SetShown(maxLevelNameLabel, false);
  SetShown(upgradeButtonPanel, true);
  SetButtonEnabled(upgradeButton.Get(), false);
  SetShown(startReadyMark, true);
  FillCosts(next - 1, true);
  // Comes last to show the time and bar at once, without waiting for the next run of Update.
  RefreshLaneProgress();
}

// ---- the actions ----

ResourceBundle UnitUpgradeWindow::NextLevelCost() const {
  // Stays all zero when the next level has no row, so callers always get a usable bundle. The
  // fourth amount is always 0.
  ResourceBundle cost(0, 0, 0, 0);
  const int32_t level = UnitLevelIndex::Instance().GetLevel(selectedUnitType);
  if (auto row = GameDataRegistry::Instance().GetUpgradeLevelRow(TroopIndex(selectedUnitType), level + 1)) {
    cost = ResourceBundle(row->column9, row->column10, row->column11, 0);
  }
  return cost;
}

// Adds the price of skipping the whole duration to the shortfall cost of each of the three
// resources. With 40 for the time and 5, 0 and 12 for the shortfalls the price is 57. It depends
// on the wallet and the unit's level, so it is worked out anew at each use.
int32_t UnitUpgradeWindow::GetInstantUpgradePrice() const {
  const ResourceBundle cost = NextLevelCost();
  const int32_t duration = UnitLevelIndex::Instance().GetNextLevelDuration(selectedUnitType);
  return BootstrapService::Instance().GetTimeSkipCost(duration) +
         MainSceneController::GetResource1ShortfallCost(cost.GetResource1()) +
         MainSceneController::GetResource2ShortfallCost(cost.GetResource2()) +
         MainSceneController::GetResource3ShortfallCost(cost.GetResource3());
}

// Repeats the upgrade tap from the start, so the cost is read and the payment requested again. The
// null sender does no harm, as OnUpgradeClicked ignores its event.
void UnitUpgradeWindow::OnPaymentCovered() { OnUpgradeClicked(UiEvent(UiEventKind::Click, nullptr)); }

// Starts an upgrade paid with resources. If RequestPayment returns false nothing is bought here;
// the callback handed to it can bring the player back through OnPaymentCovered.
void UnitUpgradeWindow::OnUpgradeClicked(const UiEvent&) {
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  const ResourceBundle cost = NextLevelCost();
  if (!controller->RequestPayment(&cost, this, [this] { OnPaymentCovered(); }, -1)) return;
  MainSceneController::ApplyWalletChange(cost);
  // The upgrade has to be started before ShowLaneUnitDetail, which reads the lane's target level
  // and time. The cost was taken beforehand and is still needed for the events below.
  UnitLevelIndex::Instance().StartUpgrade(selectedUnitType);
  DrawWallet();
  ShowLaneUnitDetail();
  // Set here as well as in Update, so that an upgrade that ends before Update next looks is still
  // noticed.
  laneWasBusy = true;
  const int32_t amounts[] = {cost.GetResource1(), cost.GetResource2(), cost.GetResource3()};
  for (size_t i = 0; i < 3; ++i) {
    // Resources that were not part of the price send no event.
    if (amounts[i] <= 0) continue;
    AnalyticsBridge::TrackEvent(kResourceEvents[i], kAnalyticsLabel, kAnalyticsCategory, amounts[i],
                                std::string(kResourcePrefixes[i]) + std::to_string(TroopIndex(selectedUnitType)));
  }
}

void UnitUpgradeWindow::TrackPremium(int32_t price) const {
  AnalyticsBridge::TrackEvent(kPremiumEvent, kAnalyticsLabel, kAnalyticsCategory, price,
                              std::string(kPremiumPrefix) + std::to_string(TroopIndex(selectedUnitType)));
}

// Picks one of three actions from the lane's state at the moment of the tap: a free finish, a paid
// finish, or, with an idle lane, an instant purchase of the next level. The free case is tested
// first, so nothing is charged when it applies.
void UnitUpgradeWindow::OnPremiumClicked(const UiEvent&) {
  const UnitLevelIndex& index = UnitLevelIndex::Instance();
  const int32_t remaining = index.GetLaneRemainingSeconds(lane);
  const PlayerData::Info& info = PlayerData::GetInfo();
  const bool busy = index.IsLaneBusy(lane);
  if (info.freeFinishActive > 0 && busy && info.freeFinishLimit >= remaining) {
    FinishLaneFree();
  } else if (busy) {
    OfferSpeedUp();
  } else {
    OfferInstantUpgrade();
  }
}

// The lane is finished first because all the redraws read the index. SelectSlot comes last and
// picks the detail panel that suits the lane's new state.
void UnitUpgradeWindow::FinishLaneFree() {
  UnitLevelIndex::Instance().FinishLaneFree(lane);
  RefreshLaneProgress();
  FillRows();
  DrawWallet();
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kFreeFinishSound);
  SelectSlot(selectedSlot);
}

// Only checks the price and asks; nothing is spent until ConfirmSpeedUp runs from the message box.
void UnitUpgradeWindow::OfferSpeedUp() {
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  const int32_t price =
      BootstrapService::Instance().GetTimeSkipCost(UnitLevelIndex::Instance().GetLaneRemainingSeconds(lane));
  if (!controller->CheckPremiumAmount(price, this)) return;
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kConfirmTitleId), Text(kConfirmTextId),
                                                    UiEventHandler::Bind(this, &UnitUpgradeWindow::ConfirmSpeedUp),
                                                    UiEventHandler());
}

void UnitUpgradeWindow::ConfirmSpeedUp(const UiEvent&) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  MainSceneController* controller = SceneRefs::sceneController.Get();
  // The box may have stood a long time: a lane that finished meanwhile sends
  // nothing, and a price the premium no longer covers is not spent.
  if (controller == nullptr || !index.IsLaneBusy(lane)) {
    SelectSlot(selectedSlot);
    return;
  }
  // The price is worked out from the time left now, not taken from the box. If the box stood open
  // while the lane ran on, the time charged for is the shorter one.
  const int32_t price = BootstrapService::Instance().GetTimeSkipCost(index.GetLaneRemainingSeconds(lane));
  if (!controller->CheckPremiumAmount(price, this)) return;
  ResourceOps::SpendPremium(price);
  index.FinishLaneForPremium(price, lane);
  RefreshLaneProgress();
  FillRows();
  DrawWallet();
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kPremiumSound);
  TrackPremium(price);
  SelectSlot(selectedSlot);
}

// Offers the next level for premium without waiting. The premium amount is checked before the
// capacities, so a player who can't pay never sees the capacity notice.
void UnitUpgradeWindow::OfferInstantUpgrade() {
  MainSceneController* controller = SceneRefs::sceneController.Get();
  if (controller == nullptr) return;
  const ResourceBundle cost = NextLevelCost();
  const int32_t price = GetInstantUpgradePrice();
  if (!controller->CheckPremiumAmount(price, this)) return;
  // Each resource cost must fit the player's capacity, even though premium pays for it: a cost of
  // 1200 against a capacity of 1000 leads to the notice instead of the offer. A cost equal to the
  // capacity passes.
  if (cost.GetResource1() <= PlayerData::GetCapacity1() && cost.GetResource2() <= PlayerData::GetCapacity2() &&
      cost.GetResource3() <= PlayerData::GetCapacity3()) {
    if (!controller->CheckPremiumAmount(price, this)) return;
    PopupManager::Instance().ShowMessageBoxWithOption(
        price, Text(kConfirmTitleId), Text(kConfirmTextId),
        UiEventHandler::Bind(this, &UnitUpgradeWindow::ConfirmInstantUpgrade), UiEventHandler());
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kOverCapacityTextId));
}

// Buys the level once the player has agreed. The lane is taken from the unit's type, not from the
// window, and the range test keeps it valid as an index into LaneUnit.
void UnitUpgradeWindow::ConfirmInstantUpgrade(const UiEvent&) {
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  MainSceneController* controller = SceneRefs::sceneController.Get();
  const TroopType t = selectedUnitType;
  const int32_t laneOfType = UnitStatsModel::GetLaneOfType(t);
  // Tested again at the confirmation: a lane taken meanwhile, a unit at its
  // top level, or a price the premium no longer covers buys nothing.
  if (controller == nullptr || laneOfType < 1 || laneOfType > 3 || index.IsLaneBusy(laneOfType) ||
      index.GetUpgradeBlocker(t) != UpgradeBlocker::None) {
    SelectSlot(selectedSlot);
    return;
  }
  // Must be read before the purchase: afterwards the unit's level has changed, and the same call
  // would price the level after it.
  const int32_t price = GetInstantUpgradePrice();
  if (!controller->CheckPremiumAmount(price, this)) return;
  const size_t slot = static_cast<size_t>(laneOfType - 1);
  // BuyUpgradeInstantly is given only a price and a lane, so the unit is named through the lane's
  // entry. The entry is cleared right after, or the idle lane would still seem to hold this unit
  // in SelectSlot and RefreshRowMarks.
  index.LaneUnit[slot] = t;
  ResourceOps::SpendPremium(price);
  index.BuyUpgradeInstantly(price, laneOfType);
  index.LaneUnit[slot] = TroopType{};
  DrawWallet();
  ShowUnitDetail();
  RefreshLaneProgress();
  FillRows();
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kPremiumSound);
  TrackPremium(price);
}

}  // namespace game
