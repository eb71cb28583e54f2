// The detail view's pages of the unit detail window: which page shows, the
// tabs that switch them, and their redraw after a server reply.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerProfile.h"
#include "game/flow/TutorialManager.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecord.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game {
namespace {

using namespace unit_detail;

// Switches the detail view between its pages and keeps tabs, markers and buttons in step with two
// shared fields, PageMode and SelectedRecord. A tab click stores the new page in PageMode and
// calls ShowDetailPage, which shows that page, refreshes it and ends with the markers.
// ShowDetailView leads in from the list, and RefreshDetailPages redraws the pages for the selected
// record and sends a squad member on the rank or item page back to the overview. PageMode has to
// be set before ShowDetailPage runs, as the choice of page and tab there reads it.
constexpr int32_t kOverviewPage = 0;
constexpr int32_t kSkillPage = 1;
// The pages a squad member cannot open: its rank and its items.
constexpr int32_t kRankPage = 2;
constexpr int32_t kItemPage = 3;
constexpr int32_t kVariantPage = 4;
constexpr int32_t kMainBuildingValue = 1;
// The statistic rows whose bonus marks the detail view hides as it opens.
constexpr std::array<size_t, 5> kMarkedStatRows = {0, 1, 4, 5, 6};


}  // namespace

void UnitDetailWindow::ShowDetailPage() {
  // Shown before the page is chosen, so that leaving the item page, which hides it, brings it
  // back.
  if (detailSideElement) detailSideElement->SetVisible(true);
  if (statusElementA) statusElementA->SetVisible(false);
  if (statusElementB) statusElementB->SetVisible(false);
  SelectCurrentTab();
  // All pages are set, not only the new one, so the page shown before goes off without being
  // remembered.
  for (const auto& [mode, page] : Pages) {
    if (page) page->SetVisible(mode == PageMode);
  }
  TutorialManager& tutorial = TutorialManager::Instance();
  switch (PageMode) {
    case kOverviewPage:
      ShowUnlockedPanel();
      RedrawCommander();
      break;
    case kSkillPage:
      FillSkillSlots();
      break;
    case kRankPage:
      RefreshRankPage();
      // The flag sits in the TutorialManager singleton, not in the window, so a window opened
      // again does not repeat the report and the guide.
      if (!tutorial.unitPageSeenA) {
        ServerApi::ReportCommanderTabSeen();
        ShowPageGuide();
        tutorial.unitPageSeenA = true;
      }
      break;
    case kItemPage:
      if (!tutorial.unitPageSeenB) {
        ServerApi::ReportItemTabSeen();
        ShowPageGuide();
        tutorial.unitPageSeenB = true;
      }
      RefreshDetailPages();
      if (detailSideElement) detailSideElement->SetVisible(false);
      break;
    case kVariantPage:
      OpenVariantPage();
      break;
    default:
      break;
  }
  RefreshPageMarkers();
}

void UnitDetailWindow::SelectCurrentTab() {
  for (const auto& [mode, tab] : PageTabs) {
    if (tab) tab->SetSelected(mode == PageMode);
  }
}

void UnitDetailWindow::OnPageTabClick(const UiEvent& event) {
  if (TrainingPanelMode != -1) return;
  if (trainingPanel && trainingPanel->IsVisible()) return;
  auto* tab = event.GetSenderAs<Button2D>();
  if (tab == nullptr) return;
  const int32_t page = tab->GetData<int32_t>("page");
  if (page == PageMode) return;
  // A click under an open guide changes no page; setting the selection again from PageMode keeps
  // the tabs showing the page that is open.
  if (IsGuideActive()) {
    SelectCurrentTab();
    return;
  }
  PageMode = page;
  ShowDetailPage();
}

// CloseGuide undoes this and has to cover the same two lists, or one of them would stay without
// dragging after the guide.
void UnitDetailWindow::ShowPageGuide() {
  if (GuideOverlay) GuideOverlay->SetActive(true);
  if (guidePicture) guidePicture->SetTexture(ResourceLoader::Instance().LoadCategory18Icon(kGuidePicture));
  // Neither list under the guide scrolls by touch while it shows.
  for (const engine::Ref<ListView2D>* list : {&rankList, &itemList}) {
    if (*list) (*list)->SetDragEnabled(false);
  }
}

void UnitDetailWindow::CloseGuide(const UiEvent&) {
  if (GuideOverlay) GuideOverlay->SetActive(false);
  for (const engine::Ref<ListView2D>* list : {&rankList, &itemList}) {
    if (*list) (*list)->SetDragEnabled(true);
  }
}

// A squad member gets none of the four markers. For others the rank page shows at most the top
// marker of the rank's three, while on the other pages those three go on or off together.
void UnitDetailWindow::RefreshPageMarkers() {
  if (!SelectedRecord) return;
  ProgressRecord& record = *SelectedRecord;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  const auto row = constants != nullptr
                       ? registry.FindLevelStatsRow(record.GetCounterA(), record.GetCounterB(), constants->LevelStatsId)
                       : nullptr;
  const bool topLevel = row && row->topStep;
  const auto show = [this](size_t marker, bool shown) {
    if (tabMarkers[marker]) tabMarkers[marker]->SetVisible(shown);
  };
  bool gradeMarker = false;
  if (record.IsSquadMember()) {
    show(kRankUpMarkerA, false);
    show(kRankUpMarkerB, false);
    show(kRankTopMarker, false);
  } else {
    if (PageMode == kRankPage) {
      show(kRankUpMarkerA, false);
      show(kRankUpMarkerB, false);
      show(kRankTopMarker, topLevel);
    } else {
      // At the top step with counter B at 3 and HighestRank at 5 all three show; at 5 none does,
      // though the rank page would still show its top marker.
      const bool rankUp = topLevel && constants != nullptr && record.GetCounterB() != constants->HighestRank;
      show(kRankUpMarkerA, rankUp);
      show(kRankUpMarkerB, rankUp);
      show(kRankTopMarker, rankUp);
    }
    if (PageMode != kOverviewPage && record.CanRankUp() &&
        PlayerProfile::Instance().GetValue(kMainBuildingValue) >= record.GetNextRankBuildingLevel()) {
      // The level has to equal the rank's cap: with a cap of 20, level 19 shows no marker and
      // level 20 does.
      gradeMarker = record.level == registry.GetCommanderRankLevelCap(record.rank);
    }
  }
  show(kGradeUpMarker, gradeMarker);
}

void UnitDetailWindow::RefreshDetailPages() {
  if (!SelectedRecord) return;
  const bool squadMember = SelectedRecord->IsSquadMember();
  if (squadMember && rankBadge) rankBadge->SetVisible(false);
  // Both tabs are set each time, in either direction, so going from a squad member to another
  // commander enables them again.
  for (int32_t mode : {kItemPage, kRankPage}) {
    const engine::Ref<Button2D>* tab = PageTabs.find(mode);
    if (tab == nullptr || !*tab) continue;
    // The button's disabled state takes its input and gives the dimmed look.
    unit_detail::SetEnabled(tab->Get(), !squadMember);
  }
  if (squadMember) {
    // PageMode has to leave the item page before ShowDetailPage is called: its item case calls
    // this method again, and with the mode unchanged the two would call each other without end.
    if (PageMode == kRankPage || PageMode == kItemPage) PageMode = kOverviewPage;
    ShowDetailPage();
    return;
  }
  RedrawCommander();
  RefreshRankPage();
  RefreshItemPage();
  RefreshPageMarkers();
}

void UnitDetailWindow::ShowDetailView() {
  if (!SelectedRecord) return;
  if (ListView) ListView->SetVisible(false);
  for (const engine::Ref<Element2D>& root : DetailView) {
    if (root) root->SetVisible(true);
  }
  if (PageMode == kVariantPage) OpenVariantPage();
  for (size_t row : kMarkedStatRows) {
    if (statRows[row].bonus) statRows[row].bonus->SetVisible(false);
  }
  if (openDetailsButton) openDetailsButton->SetVisible(true);
  ShowNavigationArrows();
  ShowCommanderModel();
  RefreshActionArea();
  RefreshDetailPages();
  SetSubTabs(subTabs[0].Get());
  ShowSubPage(0);
  // A button that is hidden by now stays hidden; RefreshActionArea above takes it off for a locked
  // record.
  if (Button2D* level = levelButton.Get(); level != nullptr && level->IsVisible()) {
    level->SetVisible(SelectedRecord->GetBusyRemainingSeconds() == 0);
    // A result below 1 counts as main building level 1.
    const int32_t mainLevel = std::max(1, BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding));
    const bool open = mainLevel >= kLevelUpMainLevel;
    if (open) {
      level->Enable();
    } else {
      level->Disable();
    }
    if (levelLockHint) levelLockHint->SetVisible(!open);
  }
  SetLabelText(nameLabel.Get(), SelectedRecord->IsSquadMember()
                                    ? std::optional<std::string>(SelectedRecord->GetName() + Text(kSquadNameText))
                                    : std::optional<std::string>(SelectedRecord->GetName()));
}

void UnitDetailWindow::ShowNavigationArrows() {
  if (previousArrow) previousArrow->SetVisible(true);
  if (nextArrow) nextArrow->SetVisible(true);
}

void UnitDetailWindow::RefreshActionArea() {
  if (!SelectedRecord) return;
  if (Element2D* overview = OverviewPanel.Get()) {
    overview->SetVisible(true);
    if (SelectedRecord->UpdateState() != ProgressRecord::kStateLocked) {
      // The overview is enabled first, so that the two lock hints, where visible, have the last
      // word on their buttons.
      overview->Enable();
      if (levelLockHint && levelLockHint->IsVisible() && levelButton) levelButton->Disable();
      if (gradeLockHint && gradeLockHint->IsVisible() && gradeButton) gradeButton->Disable();
      if (gradeCapHint) gradeCapHint->SetVisible(false);
      if (skillUpgradeButton) skillUpgradeButton->SetVisible(true);
    } else {
      overview->Disable();
      if (LockedPart) LockedPart->Enable();
      if (levelButton) levelButton->SetVisible(false);
      if (levelLockHint) levelLockHint->SetVisible(false);
      if (skillUpgradeButton) skillUpgradeButton->SetVisible(false);
    }
  }
  if (descriptionLabel) descriptionLabel->SetText(SelectedRecord->GetDescription());
}

// No text clears and hides the label, while an empty text only clears it. Giving a text later does
// not show a label hidden before, so the caller has to do that.
void UnitDetailWindow::SetLabelText(Label2D* label, const std::optional<std::string>& text) {
  if (label == nullptr) return;
  label->SetText(text.value_or(std::string()));
  if (!text) label->SetVisible(false);
}

void UnitDetailWindow::ShowRankBadge() {
  ProgressRecord* record = SelectedRecord.get();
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
    // The top step shows a fixed text in place of its number; a step of 3 below it gives the
    // prefix followed by 3.
    const std::string level = row->topStep ? std::string(kTopRankLevelText) : std::to_string(row->step);
    rankBadgeLabel->SetText(LocalizedStringTable::Instance().GetText(kRankCellLevelText) + level);
  }
}

// The prefab puts the upgrade time in the first part and the skip button in the second, so both go
// with the row.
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
