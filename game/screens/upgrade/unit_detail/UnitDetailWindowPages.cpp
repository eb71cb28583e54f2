// The detail view's pages of the unit detail window: which page shows, the
// tabs that switch them, and their redraw after a server reply.

#include <string>

#include "engine/object/GameObject.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecord.h"
#include "game/screens/upgrade/unit_detail/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {
namespace {

// The pages a squad member cannot open: its rank and its items.
constexpr int32_t kRankPage = 2;
// These values are compared with PageMode and also serve as keys into PageTabs.
constexpr int32_t kItemPage = 3;

}  // namespace

// Draws the page that PageMode names, so callers set PageMode first. Each tab and page is compared
// with it, which leaves the matching one selected and visible and turns the others off. The side
// element is shown at the start and hidden again at the end for the item page alone.
void UnitDetailWindow::ShowDetailPage() {
  if (detailSideElement) detailSideElement->SetVisible(true);
  if (statusElementA) statusElementA->SetVisible(false);
  if (statusElementB) statusElementB->SetVisible(false);
  for (const auto& [mode, tab] : PageTabs) {
    if (tab) tab->SetSelected(mode == PageMode);
  }
  for (const auto& [mode, page] : Pages) {
    if (page) page->SetVisible(mode == PageMode);
  }
  if (PageMode == 0) ShowUnlockedPanel();
  // pending(UnitDetailWindow::FillSkillSlots)
  // pending(UnitDetailWindow::RefreshRankPage) pending(UnitDetailWindow::RefreshItemPage)
  // pending(UnitDetailWindow::OpenVariantPage) pending(UnitDetailWindow::RefreshPageMarkers)
  if (PageMode == kItemPage && detailSideElement) detailSideElement->SetVisible(false);
}

void UnitDetailWindow::OnPageTabClick(const UiEvent& event) {
  // A page switch is refused while TrainingPanelMode is anything but -1 or the training panel is
  // visible.
  if (TrainingPanelMode != -1) return;
  if (trainingPanel && trainingPanel->IsVisible()) return;
  auto* tab = event.GetSenderAs<Button2D>();
  if (tab == nullptr) return;
  // The page number travels with the button as its "page" data, so one handler serves all the
  // tabs.
  const int32_t page = tab->GetData<int32_t>("page");
  if (page == PageMode) return;
  // While the guide is active the page stays as it is, and the tabs' selected look is set back to
  // the current page in case the tap changed it.
  if (IsGuideActive()) {
    for (const auto& [mode, button] : PageTabs) {
      if (button) button->SetSelected(mode == PageMode);
    }
    return;
  }
  PageMode = page;
  ShowDetailPage();
}

void UnitDetailWindow::RefreshDetailPages() {
  if (!SelectedRecord) return;
  const bool squadMember = SelectedRecord->IsSquadMember();
  if (squadMember && rankBadge) rankBadge->SetVisible(false);
  for (int32_t mode : {kItemPage, kRankPage}) {
    // find gives null for a mode without an entry, and the entry itself may hold an empty
    // reference; both are skipped.
    const engine::Ref<Button2D>* tab = PageTabs.find(mode);
    if (tab == nullptr || !*tab) continue;
    // The button's disabled state takes its input and gives the dimmed look.
    if (squadMember) {
      (*tab)->Disable();
    } else {
      (*tab)->Enable();
    }
  }
  if (squadMember) {
    // A squad member standing on page 2 or 3 is moved to page 0 before the redraw, since those two
    // tabs have just been disabled.
    if (PageMode == kRankPage || PageMode == kItemPage) PageMode = 0;
    ShowDetailPage();
    return;
  }
  RedrawCommander();
  // pending(UnitDetailWindow::RefreshRankPage)
  // pending(UnitDetailWindow::RefreshItemPage) pending(UnitDetailWindow::RefreshPageMarkers)
}

void UnitDetailWindow::ShowRankBadge() {
  ProgressRecord* record = SelectedRecord.get();
  // The null test comes first, so the two calls after it run only on a real record. A locked
  // commander and a squad member both go without a badge.
  if (record == nullptr || record->UpdateState() == ProgressRecord::kStateLocked || record->IsSquadMember()) {
    if (rankBadge) rankBadge->SetVisible(false);
    return;
  }
  if (rankBadge) rankBadge->SetVisible(true);
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  if (constants == nullptr) return;
  // Without a row the badge keeps what it showed.
  const auto row = registry.FindLevelStatsRow(record->GetCounterA(), record->GetCounterB(), constants->LevelStatsId);
  if (!row) return;
  if (rankBadgeIcon) rankBadgeIcon->SetTexture(ResourceLoader::Instance().LoadNumberedIcon(row->id));
  if (rankBadgeLabel) {
    // A row at step 3 shows the caption followed by 3; a top-step row shows the fixed top-rank
    // text in place of its number.
    const std::string level = row->topStep ? std::string(kTopRankLevelText) : std::to_string(row->step);
    rankBadgeLabel->SetText(LocalizedStringTable::Instance().GetText(kRankCellLevelText) + level);
  }
}

void UnitDetailWindow::HideUpgradeRow() {
  for (const engine::Ref<Element2D>& part : upgradeRow) {
    if (part) part->SetVisible(false);
  }
}

void UnitDetailWindow::HideNavigationArrows() {
  if (previousArrow) previousArrow->SetVisible(false);
  if (nextArrow) nextArrow->SetVisible(false);
}

}  // namespace game
