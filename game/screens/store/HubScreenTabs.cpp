// The catalogue's tabs: selecting one, the short lock of the tab buttons
// after every change, the header counters, the tabs' count badges and the
// marks a waiting tutorial step puts on the tabs and the rows.
#include <array>
#include <string>

#include "engine/runtime/Coroutine.h"
#include "game/base/BaseView.h"
#include "game/models/ClanModel.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {
namespace {

// Moves the catalogue between its six tabs and keeps the tab strip in step. A click is matched to
// its button and goes to SelectTab, which stores the tab number, updates the buttons, rebuilds the
// content and saves the choice. Each button update also disables the strip and starts a coroutine
// that enables it again. Tutorial steps use the same buttons, badges and list cells to steer the
// player to one tab or row. Tab numbers run from 1 to 6, and 0 stands for no forced tab.
constexpr int32_t kClanTitleText = 2419;
constexpr int32_t kCatalogueTitleText = 2418;
// The tutorial counts as finished for the row marks from this step on.
constexpr int32_t kRowMarksLastStep = 149;
// The order the tab lock walks the buttons in.
constexpr std::array<int32_t, 6> kLockOrder{6, 1, 2, 5, 4, 3};

// A sum of zero or less hides the badge and leaves its old text in place, so the text is only
// current while the badge is visible.
void SetBadge(const engine::Ref<Label2D>& badge, int32_t sum) {
  if (!badge) return;
  badge->SetVisible(sum > 0);
  if (sum > 0) badge->SetText(std::to_string(sum));
}

void SetCount(const engine::Ref<Label2D>& label, int32_t count) {
  if (label) label->SetText(DeviceUtil::FormatCount(count));
}

// What may still be placed of the category's types, those marked as left
// out of tab 4 skipped when asked.
int32_t RemainingOfCategory(int32_t category, bool skipLeftOut) {
  int32_t sum = 0;
  for (const auto& row : GameDataRegistry::Instance().GetBuildingTypesOfCategory(category)) {
    if (skipLeftOut && row->displayCode == static_cast<int32_t>(HubScreen::CatalogueMark::LeftOut)) continue;
    sum += BaseView::Instance().GetRemainingAllowance(row->id);
  }
  return sum;
}

// Switches every tab button on again after the lock; a later change's lock
// runs its own.
engine::IEnumerator TabButtonUnlockRoutine(engine::Ref<HubScreen> window) {
  co_await engine::WaitForSeconds{HubScreen::kTabLockSeconds};
  // Tested after the wait, not before, because the window can go away while the coroutine is
  // suspended.
  if (!window) co_return;
  for (int32_t tab : kLockOrder) {
    if (Button2D* button = window->TabButton(tab)) button->Enable();
  }
}

}  // namespace

// Returns null both for a number outside 1 to 6 and for a button that isn't set, so callers must
// test the result.
Button2D* HubScreen::TabButton(int32_t tab) const {
  const engine::Ref<Button2D>* button = nullptr;
  switch (tab) {
    case 1: button = &tab1Button; break;
    case 2: button = &tab2Button; break;
    case 3: button = &tab3Button; break;
    case 4: button = &tab4Button; break;
    case 5: button = &tab5Button; break;
    case 6: button = &tab6Button; break;
    default: return nullptr;
  }
  return *button ? button->Get() : nullptr;
}

ItemCell2D* HubScreen::CellAt(int32_t index) const {
  if (!itemList || index < 0) return nullptr;
  // The cast gives null for a list item of another type. Only negative indexes are stopped here;
  // the upper end is left to the list.
  return dynamic_cast<ItemCell2D*>(itemList->GetItem(index));
}

void HubScreen::SelectTab(int32_t tab) {
  specialPurchaseCell = {};
  FindNamedParts();
  if (clanLabel) {
    clanLabel->SetText(LocalizedStringTable::Instance().GetText(ClanModel::Instance().IsInClan() ? kClanTitleText
                                                                                                  : kCatalogueTitleText));
  }
  // The marker shows only while the store tab is selected and its setting is on, and each such
  // selection records the milestone.
  if (tab6Marker) {
    const bool marked = tab == kStoreTab && ClientSettings::Instance().storeMarkerOn;
    tab6Marker->SetVisible(marked);
    if (marked) AnalyticsListener::RecordMilestone(kStoreMarkerScope);
  }
  currentTab = tab;
  UpdateTabButtons(tab);
  savedScrollOffset = 0.0f;
  RefreshTabContent();
  // The setting counts from zero: tab 1 is saved as 0 and tab 6 as 5.
  ClientSettings::Instance().SetCatalogueTab(tab - 1);
}

// Selects the button whose number equals the tab and deselects the others; a number outside 1 to 6
// leaves none selected. Every call also starts a new lock.
void HubScreen::UpdateTabButtons(int32_t tab) {
  for (int32_t t : {3, 1, 2, 5, 6, 4}) {
    if (Button2D* button = TabButton(t)) button->SetSelected(t == tab);
  }
  LockTabButtons();
}

void HubScreen::LockTabButtons() {
  for (int32_t tab : kLockOrder) {
    if (Button2D* button = TabButton(tab)) button->Disable();
  }
  StartCoroutine(TabButtonUnlockRoutine(engine::Ref<HubScreen>(this)));
}

void HubScreen::OnTabClicked(const UiEvent& event) {
  const engine::Object* sender = event.GetSender();
  // A missing button makes TabButton return null, so without this check a null sender would match
  // the first missing tab and select it.
  if (sender == nullptr) return;
  for (int32_t tab = 1; tab <= kTabCount; ++tab) {
    if (TabButton(tab) == sender) {
      SelectTab(tab);
      return;
    }
  }
}

// Clears the earlier pointers and badges, then disables every tab button except the given one.
// Tabs 1 to 3 also get a pointer and a sound; tab 5, for example, gets neither, but the other five
// buttons are still disabled. The given tab's own button is not enabled here.
void HubScreen::HighlightTab(int32_t tab) {
  HideRef(tab3Pointer);
  HideRef(tab1Pointer);
  HideRef(tab2Pointer);
  for (const engine::Ref<Label2D>* badge : {&tabBadgeA, &tab3Badge, &tab1Badge, &tab2Badge, &tabBadgeB, &tab4Badge}) {
    HideRef(*badge);
  }
  const engine::Ref<Element2D>* pointer = tab == 1 ? &tab1Pointer : tab == 2 ? &tab2Pointer : tab == 3 ? &tab3Pointer : nullptr;
  if (pointer != nullptr) {
    if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayDefaultClip();
    if (*pointer) (*pointer)->SetVisible(true);
  }
  for (int32_t t = 1; t <= kTabCount; ++t) {
    if (t == tab) continue;
    if (Button2D* button = TabButton(t)) button->Disable();
  }
}

// ---- counters and badges ----

void HubScreen::RefreshCounters() {
  if (!SceneRefs::sceneController) return;
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetCount(resource1Label, wallet.GetResource1());
  SetCount(resource2Label, wallet.GetResource2());
  SetCount(resource3Label, wallet.GetResource3());
  SetCount(cappedPointsLabel, PlayerData::GetCappedPoints());
  if (counterPointsLabel) {
    // Clamping has to come before the read below, or the label could show a value outside the
    // limits.
    MainSceneController::ClampCounterPoints();
    SetCount(counterPointsLabel, PlayerData::GetCounterPoints());
  }
  SetCount(premiumLabel, wallet.GetPremium());
  if (battleToggleMark) battleToggleMark->SetVisible(PlayerData::GetBattleToggle());
}

void HubScreen::RefreshTabBadges() {
  SetBadge(tab3Badge, RemainingOfCategory(3, false));
  SetBadge(tab1Badge, RemainingOfCategory(1, false));
  SetBadge(tab2Badge, RemainingOfCategory(2, false));
  ClientSettings& settings = ClientSettings::Instance();
  if (settings.IsCatalogueSeen()) {
    HideRef(tab4Badge);
  } else {
    // Setting the flag here means that later calls take the branch above and hide this badge, for
    // as long as the flag stays set.
    settings.SetCatalogueSeen(true);
    SetBadge(tab4Badge, RemainingOfCategory(4, true));
  }
  HideRef(tabBadgeB);
  HideRef(tabBadgeA);
}

// What the player sees on tab 4 after every open: the placeable special
// buildings, once the statistics counter says one was ever built.
void HubScreen::RefreshCatalogueBadge() {
  const int32_t sum = RemainingOfCategory(4, true);
  const bool shown = sum > 0 && BattleStatsModel::Instance().GetValue(kTab4BadgeStatKey) > 0;
  // Passing 0 hides the badge: with 3 placeable but a statistic of 0, the sum is dropped and
  // nothing shows.
  SetBadge(tab4Badge, shown ? sum : 0);
}

// ---- the tutorial's marks ----

int32_t HubScreen::GetTutorialTab() {
  // The pointers are hidden before any early return, so one from a previous step can't stay
  // visible when this step forces no tab.
  HideRef(tab3Pointer);
  HideRef(tab1Pointer);
  HideRef(tab2Pointer);
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsAwaitingAction()) return 0;
  const TutorialStepRow* step = tutorial.GetCurrentStepRow();
  if (step == nullptr || step->values.empty()) return 0;
  // The step's target building type decides whether its first tab is forced.
  if (step->column2 <= 0) return 0;
  // The first value is the tab number: with values 2 and 5 and a column2 of 7, tab 2 is
  // highlighted and returned.
  const int32_t tab = step->values.front();
  HighlightTab(tab);
  return tab;
}

// Picks between marking one row and marking none as the target. A waiting step with a target of 1
// or more marks that type's row. A waiting step without a target, or a step with a target that
// isn't waiting, passes -1 instead, but only up to the last marking step.
void HubScreen::FocusTutorialEntry() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  const TutorialStepRow* step = tutorial.GetCurrentStepRow();
  if (step == nullptr) return;
  const int32_t target = step->column2;
  if (tutorial.IsAwaitingAction()) {
    if (step->values.empty()) return;
    if (target >= 1) {
      MarkTutorialRows(target);
      return;
    }
  } else if (target < 1) {
    return;
  }
  // The limit is inclusive: step 149 still marks the rows, step 150 doesn't.
  if (tutorial.GetStep() > kRowMarksLastStep) return;
  MarkTutorialRows(-1);
}

void HubScreen::MarkTutorialRows(int32_t targetType) {
  // Badge elements 3, 2, 1 and 5 of the tab strip.
  HideRef(tab2Badge);
  HideRef(tab1Badge);
  HideRef(tab3Badge);
  HideRef(tab4Badge);
  // The entries are loaded before the emptiness test and the loop, since both read tabEntries.
  LoadTabEntries();
  if (!itemList) return;
  if (tabEntries.empty()) {
    HideRef(detailPanel);
    return;
  }
  const auto& cells = itemList->GetItemList();
  // Cells and entries are paired by index, so both must be in the same order. The loop ends with
  // the shorter list: 5 cells and 3 entries handle indexes 0 to 2.
  for (size_t i = 0; i < cells.size() && i < tabEntries.size(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[i].Get());
    const BuildingTypeRow& entry = *tabEntries[i];
    // An entry without a level 1 row is passed over, leaving its cell neither marked nor disabled.
    if (cell == nullptr || !GameDataRegistry::Instance().GetBuildingLevelRow(entry.id, 1)) continue;
    if (entry.id == targetType) {
      cell->SetElementVisible(11, false);
      cell->SetElementVisible(18, true);
      cell->SetElementVisible(28, true);
      if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->PlayDefaultClip();
    } else {
      // Rows other than the target lose both the button state and touch input. With a target of -1
      // this branch takes every row whose id isn't -1.
      cell->Disable();
      cell->DisableTouch();
      cell->SetElementVisible(20, false);
      cell->SetElementVisible(24, true);
      cell->SetElementVisible(27, true);
    }
  }
}

}  // namespace game
