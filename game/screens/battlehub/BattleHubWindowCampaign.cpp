// The battle hub's campaign page: the chapter cells, the stage list of the
// selected chapter, the selected stage's details and its start.
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/CampaignProgressModel.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/ChapterRow.h"
#include "game/data/rows/StageRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/screens/battlehub/BattleHubPages.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/campaign/CampaignWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Below this tutorial step the campaign goes on with the army alone and the
// tutorial's stage marker shows.
constexpr int32_t kTutorialArmyStep = 140;
// Joins earned and possible stars: 12 stars out of 30 read "12 / 30".
constexpr std::string_view kStarsSeparator = " / ";
// The chapter cells' children.
constexpr std::string_view kChapterName = "Name";
constexpr std::string_view kChapterStars = "Stars";
constexpr std::string_view kChapterProgress = "Progress";
constexpr std::string_view kChapterLock = "Lock";
constexpr std::string_view kChapterStatus = "Status";
constexpr std::string_view kChapterExtra = "Extra";
// The name label's two colours: locked, open; the status of a chapter done.
constexpr engine::Color kLockedNameColour{0.55f, 0.55f, 0.55f, 1.0f};
constexpr engine::Color kOpenNameColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDoneStatusColour{0.69f, 0.95f, 1.0f, 1.0f};
using Cell = BattleHubPages;
// Index into the vector StageCellParts returns; usable only after that vector has been checked for
// being empty.
constexpr size_t kCellMarker = Cell::kCellMarker;

// An unset reference is skipped, so callers may pass window parts that were never bound without
// testing them first.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Overload for plain pointers, such as a cell's child component or an entry of the cell parts;
// null does nothing.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// A stage without its row keeps the title it has.
void ShowStageTitle(Label2D* label, int32_t chapterId, int32_t stage) {
  const auto row = GameDataRegistry::Instance().GetStageRow(chapterId, stage);
  if (label == nullptr || row == nullptr) return;
  // The localized text is a format string, and the number put into it is the row's stageNumber,
  // not the stage argument used for the lookup.
  label->SetText(SafeFormat::Format(Text(BattleHubWindow::kStageTitleText), row->stageNumber));
}

// While the tutorial runs below step 140 the army counts; after it the
// player needs anything to fight with.
bool MayGoOnToCampaign() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // At step 139 an army size of 0 refuses and 1 passes. From step 140 on, or once the tutorial is
  // done, the army size is not asked for and HasTroops alone decides.
  if (!tutorial.IsDone() && tutorial.GetStep() < kTutorialArmyStep) {
    return UnitStatsModel::Instance().GetArmySize() > 0;
  }
  return GameFlowController::HasTroops();
}

}  // namespace

// ---- prefab ----

void BattleHubWindow::BuildCampaignPage(PrefabBuilder& b, BattleHubWindow* w) {
  // The page is built hidden; OpenCampaignPage shows it once the troop check has passed.
  auto page = b.Element<Element2D>("CampaignPage", {0, 0}).Hidden().Bind(w->campaignPage);
  b.Into(page);
  b.Image("Spinner", {-480, 250}, {80, 80}).Bind(w->spinningModel);
  b.Button("Back", {-510, 290}, {60, 60}).Text("<").Bind(w->campaignBackButton);
  b.Button("Close", {510, 290}, {60, 60}).Text("X").Bind(w->campaignCloseButton);
  b.Button("Chapters", {-400, 290}, {120, 50}).Text("Chapters").Bind(w->chapterListButton);
  b.Button("CampaignMenu", {-250, 290}, {160, 50}).TextKey("hub_campaign_menu").Bind(w->campaignMenuButton);
  auto list = b.Element<Element2D>("ChapterList", {-330, 0}).Bind(w->chapterListPanel);
  b.Into(list);
  // Bind is handed a slot of each vector further down, so all the slots have to exist before the
  // loop indexes them.
  w->chapterCells.resize(kChapterCount);
  w->chapterButtons.resize(kChapterCount);
  w->chapterHighlights.resize(kChapterCount);
  for (int32_t i = 0; i < kChapterCount; ++i) {
    // Rows run downwards in steps of 85: the first sits at 220, the second at 135. With buttons 80
    // high this leaves a gap of 5.
    const float y = 220.0f - 85.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    b.Button("ChapterButton" + n, {0, y}, {380, 80}).Bind(w->chapterButtons[static_cast<size_t>(i)]);
    b.Image("ChapterHighlight" + n, {0, y}, {390, 86}).Bind(w->chapterHighlights[static_cast<size_t>(i)]);
    // The cell is a sibling of its button, not a child, so hiding one leaves the other on screen;
    // FillChapters switches both.
    auto cell = b.Element<Element2D>("Chapter" + n, {0, y}).Bind(w->chapterCells[static_cast<size_t>(i)]);
    b.Into(cell);
    // FillChapters finds these children by the same name constants. A child renamed on one side
    // only would no longer be found, and its part of the cell would silently stop updating.
    b.Label(std::string(kChapterName), {-60, 15}, {240, 26});
    b.Label(std::string(kChapterStars), {120, 15}, {100, 26});
    b.Bar(std::string(kChapterProgress), {0, -15}, {300, 12});
    b.Image(std::string(kChapterLock), {160, 0}, {32, 32});
    b.Label(std::string(kChapterStatus), {0, -30}, {300, 20});
    b.Image(std::string(kChapterExtra), {-170, 0}, {24, 24});
    b.Out();
  }
  b.Out();
  b.Image("ChapterListCover", {-330, 0}, {400, 560}).Hidden().Bind(w->chapterListCover);
  b.Label("ChapterName", {200, 260}, {400, 34}).Font(13).Bind(w->chapterNameLabel);
  b.List("Stages", {20, 220}, {},
         {.viewSize = {360, 420}, .cellSize = {360, BattleHubPages::kStageCellHeight},
          .cellPrefab = std::string(BattleHubPages::kStageCellPath), .hitsInView = true}).Bind(w->stageList);
  b.Label("StageTitle", {400, 150}, {300, 30}).Bind(w->stageTitleLabel);
  b.Label("StageReward1", {400, 100}, {200, 26}).Bind(w->stageRewardLabel1);
  b.Label("StageReward2", {400, 60}, {200, 26}).Bind(w->stageRewardLabel2);
  b.Button("StartStage", {400, -200}, {220, 70}).Text("Start").Bind(w->startStageButton);
  b.Image("NextStageMarker", {400, -130}, {60, 60}).Bind(w->nextStageMarker);
  b.Image("ChapterPageExtra", {200, -280}, {300, 40}).Bind(w->chapterPageExtra);
  b.Out();
}

// ---- wiring ----

void BattleHubWindow::WireCampaignPage() {
  BindClick(campaignCloseButton, this, &BattleHubWindow::OnCloseLobbyClicked);
  BindClick(campaignBackButton, this, &BattleHubWindow::BackToMainPage);
  BindClick(startStageButton, this, &BattleHubWindow::StartCampaignStage);
  // ShowChapterList ends by selecting the current chapter again, which can show the start button
  // through UpdateStartButton. The hiding handler bound next therefore has to run after this one.
  BindClick(chapterListButton, this, &BattleHubWindow::ShowChapterList);
  // With the chapters listed no stage is chosen: its start goes until one is.
  BindClick(chapterListButton, this, &BattleHubWindow::HideStartButton);
  BindClick(campaignMenuButton, this, &BattleHubWindow::OpenCampaignMenu);
  // Never past the prefab's buttons, whatever the model counts.
  const int32_t count = CampaignProgressModel::Instance().chapterCount;
  // The count is read once, so the model must already hold its chapters when the page is wired.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(chapterButtons.size()); ++i) {
    Button2D* button = chapterButtons[static_cast<size_t>(i)].Get();
    if (button == nullptr) continue;
    // The tag is the zero-based position; OnChapterClick adds 1 to get the chapter id, so button 0
    // opens chapter 1.
    button->SetData(kTagKey, i);
    button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BattleHubWindow::OnChapterClick));
  }
  // Selecting goes through Changed, which leads to SelectStage; the other two events do not alter
  // the selection.
  if (stageList) {
    stageList->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &BattleHubWindow::OnStageListSelect));
    stageList->AddListener(UiEventKind::ScrollStopped,
                           UiEventHandler::Bind(this, &BattleHubWindow::OnStageListScrollEnd));
    stageList->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &BattleHubWindow::OnStageListPressed));
  }
}

// ---- chapters ----

void BattleHubWindow::OpenCampaignPage(const UiEvent&) {
  // The refusal comes before any page is switched, so the player stays on the main page with only
  // a notice.
  if (!MayGoOnToCampaign()) {
    BattleHubPages::ShowNotice(kNoTroopsText);
    return;
  }
  SetShown(mainPage, false);
  SetShown(campaignPage, true);
  // Besides the cells, this selects the current chapter, which in turn fills the stage list, the
  // details and the start button.
  FillChapters();
  highlightPending = true;
}

void BattleHubWindow::OpenCampaignMenu(const UiEvent&) {
  // The battle menu of the home base: its chapters, the attack and the timed panel.
  if (CampaignWindow* menu = WindowManager::Instance().GetOrCreate<CampaignWindow>()) menu->Open();
}

// Combines two sources for each cell: the table row gives the name and stage count, the progress
// record gives the lock. It finishes by selecting the current chapter as if its button had been
// clicked.
void BattleHubWindow::FillChapters() {
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (int32_t i = 0; i < static_cast<int32_t>(chapterCells.size()); ++i) {
    const int32_t id = i + 1;
    // Ids start at 1 while cells start at 0. Positions at or past the model's chapter count get no
    // row, even if the tables have one.
    const auto row = i < campaign.chapterCount ? data.GetChapterRow(id) : nullptr;
    const CampaignProgressModel::ChapterRecord* record = campaign.chapters.find(id);
    Element2D* cell = chapterCells[static_cast<size_t>(i)].Get();
    // The prefab has room for more chapters than the campaign may have: a
    // place with no chapter shows nothing to press.
    const bool exists = row != nullptr && record != nullptr;
    const auto at = static_cast<size_t>(i);
    if (at < chapterButtons.size()) SetShown(chapterButtons[at], exists);
    SetShown(cell, exists);
    if (!exists || cell == nullptr) continue;
    const bool locked = record->locked;
    if (auto* name = cell->GetChildComponent<Label2D>(kChapterName)) {
      name->SetText(row->GetName());
      name->SetVisible(true);
      const engine::Color& c = locked ? kLockedNameColour : kOpenNameColour;
      name->SetTextColor(c.r, c.g, c.b, c.a);
    }
    const int32_t stars = campaign.GetChapterStars(id);
    // Each stage entry is worth up to three stars, so a chapter of 10 stages has 30.
    const int32_t possible = 3 * row->stageEntryCount;
    if (auto* starLabel = cell->GetChildComponent<Label2D>(kChapterStars)) {
      starLabel->SetText(std::to_string(stars) + std::string(kStarsSeparator) + std::to_string(possible));
      starLabel->SetVisible(!locked);
    }
    if (auto* bar = cell->GetChildComponent<ProgressBar2D>(kChapterProgress)) {
      // 12 of 30 stars fill the bar to 0.4. A chapter without stages shows 0 and avoids dividing
      // by zero.
      bar->SetValue(possible > 0 ? static_cast<float>(stars) / static_cast<float>(possible) : 0.0f);
      bar->SetVisible(!locked);
    }
    SetShown(cell->GetChildComponent<Element2D>(kChapterLock), locked);
    if (auto* status = cell->GetChildComponent<Label2D>(kChapterStatus)) {
      // With current chapter 3, chapters 1 and 2 get the done status, 3 shows none and 4 gets the
      // text for later chapters. A finished campaign marks every existing chapter as done.
      if (campaign.campaignFinished || id < campaign.currentChapter) {
        status->SetVisible(true);
        status->SetTextById(0);
        status->SetTextColor(kDoneStatusColour.r, kDoneStatusColour.g, kDoneStatusColour.b, kDoneStatusColour.a);
      } else if (id == campaign.currentChapter) {
        status->SetVisible(false);
      } else {
        status->SetVisible(true);
        status->SetText(SafeFormat::Format(Text(kChapterLaterText), row->column6));
      }
    }
    SetShown(cell->GetChildComponent<Element2D>(kChapterExtra), false);
  }
  // All highlights go off first; the selection at the end of this method may light one again.
  for (const engine::Ref<Element2D>& highlight : chapterHighlights) SetShown(highlight, false);
  const int32_t current = campaign.currentChapter - 1;
  // A current chapter outside the prefab's buttons leaves the cells filled but selects nothing.
  if (current < 0 || current >= static_cast<int32_t>(chapterButtons.size())) return;
  Button2D* button = chapterButtons[static_cast<size_t>(current)].Get();
  if (button == nullptr) return;
  // OnChapterClick learns the chapter from the button's tag alone, so the tag is set here too and
  // does not depend on the wiring having reached this button.
  button->SetData(kTagKey, current);
  // Called directly with a made-up click, so selection by code and by the player follow one path,
  // including the refusal of locked chapters.
  OnChapterClick(UiEvent(UiEventKind::Click, button));
}

void BattleHubWindow::OnChapterClick(const UiEvent& event) {
  auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr) return;
  const int32_t tag = button->GetData<int32_t>(kTagKey);
  const int32_t id = tag + 1;
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const CampaignProgressModel::ChapterRecord* record = campaign.chapters.find(id);
  // Returning before anything is changed keeps the previous chapter, its highlight and its stages
  // when a locked or unknown one is clicked.
  if (record == nullptr || record->locked) return;
  HighlightChapterButton(tag);
  // Another chapter starts at stage 1, while clicking the same one keeps the chosen stage. The
  // comparison needs the old currentChapter, so it must stay ahead of the assignment below.
  if (id != campaign.currentChapter) campaign.currentStage = 1;
  campaign.currentChapter = id;
  // A negative index means no chapter was selected yet. It has to be read before the index is
  // overwritten.
  const bool first = selectedChapterIndex < 0;
  selectedChapterIndex = tag;
  // The first selection leaves the highlights as they are. Later ones light exactly the clicked
  // position and switch off the rest, provided that position has a highlight bound.
  if (!first && tag < static_cast<int32_t>(chapterHighlights.size()) && chapterHighlights[static_cast<size_t>(tag)]) {
    for (size_t k = 0; k < chapterHighlights.size(); ++k) {
      SetShown(chapterHighlights[k], static_cast<int32_t>(k) == tag);
    }
  }
  if (chapterNameLabel) {
    if (const auto row = GameDataRegistry::Instance().GetChapterRow(id)) chapterNameLabel->SetText(row->GetName());
  }
  ShowChapterStages();
}

// Compares tags rather than positions in the vector, so it relies on the tags set in
// WireCampaignPage and FillChapters.
void BattleHubWindow::HighlightChapterButton(int32_t index) {
  for (const engine::Ref<Button2D>& button : chapterButtons) {
    if (button) button->SetPressedLook(button->GetData<int32_t>(kTagKey) == index);
  }
}

// ---- stages ----

void BattleHubWindow::ShowChapterStages() {
  // The list is rebuilt before the stage is selected, because the highlight is applied to cells
  // that must already be there.
  FillStageList();
  const int32_t stage = CampaignProgressModel::Instance().currentStage;
  // Stages 1 to 4 show the list from its start; stage 5 scrolls to item 1 and stage 9 to item 5,
  // keeping some earlier stages in view.
  if (stageList) stageList->ScrollToItem(stage >= 5 ? stage - 4 : 0, false);
  SelectStage(stage);
}

std::vector<Element2D*> BattleHubWindow::StageCellParts(int32_t position) const {
  return BattleHubPages::StageCellParts(stageList.Get(), position);
}

void BattleHubWindow::FillStageList() {
  if (!stageList) {
    UpdateNextStageMarker();
    return;
  }
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const auto chapter = GameDataRegistry::Instance().GetChapterRow(campaign.currentChapter);
  // A chapter without a row counts as having no stages, which leaves only the spacers in the list.
  const int32_t stages = chapter != nullptr ? chapter->stageEntryCount : 0;
  // Spacers are hidden items before and after the stages. With 10 stages, 1 leading and 2 trailing
  // spacers there are 13 items: positions 0, 11 and 12 are hidden and position 1 is stage 1.
  const int32_t count = stages + stageListLeadSpacers + stageListTrailSpacers;
  stageList->Clear();
  stageList->AddItems(count);
  for (int32_t i = 0; i < count; ++i) {
    Element2D* cell = stageList->GetItem(i);
    if (cell == nullptr) continue;
    if (i < stageListLeadSpacers || i >= count - stageListTrailSpacers) {
      cell->SetVisible(false);
      continue;
    }
    const std::vector<Element2D*> parts = StageCellParts(i);
    if (parts.empty()) continue;
    // Turns a list position into a stage number counted from 1; UpdateNextStageMarker and
    // OnStageListSelect use the same offset and must change with it.
    BattleHubPages::FillStageCell(parts, i - stageListLeadSpacers + 1);
  }
  // One of the markers is part of a stage cell, so it can only be set after the cells have been
  // rebuilt.
  UpdateNextStageMarker();
}

void BattleHubWindow::SelectStage(int32_t stage) {
  // The model is written first because the details, the start button and the marker below all read
  // the stage from it rather than from the argument.
  CampaignProgressModel::Instance().currentStage = stage;
  HighlightStageCell(stage);
  ShowStageDetails();
  UpdateStartButton();
  UpdateNextStageMarker();
}

void BattleHubWindow::HighlightStageCell(int32_t stage) {
  BattleHubPages::HighlightStageCell(stageList.Get(), stage, stageListLeadSpacers);
}

void BattleHubWindow::ShowStageDetails() {
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const auto row = GameDataRegistry::Instance().GetStageRow(campaign.currentChapter, campaign.currentStage);
  // Without a row the title and rewards of the previously shown stage stay in place.
  if (row == nullptr) return;
  ShowStageTitle(stageTitleLabel.Get(), campaign.currentChapter, campaign.currentStage);
  if (stageRewardLabel1) stageRewardLabel1->SetText(DeviceUtil::FormatCount(campaign.GetStageValue1(*row)));
  if (stageRewardLabel2) stageRewardLabel2->SetText(DeviceUtil::FormatCount(campaign.GetStageValue2(*row)));
}

void BattleHubWindow::UpdateStartButton() {
  // A locked stage can still be selected and its details read; it just offers no start.
  SetShown(startStageButton, !IsStageLocked(CampaignProgressModel::Instance().currentStage));
}

bool BattleHubWindow::IsStageLocked(int32_t stage) { return BattleHubPages::IsStageLocked(stage); }

// Works only while the tutorial is below step 140 and its step names the chapter on screen. In all
// other cases both markers are left as they were.
void BattleHubWindow::UpdateNextStageMarker() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.IsDone() || tutorial.GetStep() >= kTutorialArmyStep) return;
  const auto row = GameDataRegistry::Instance().GetTutorialStepRow(tutorial.GetStep());
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  if (row == nullptr || row->chapterId != campaign.currentChapter) return;
  // Stage number to list position: stage 3 behind 2 leading spacers is position 4.
  const std::vector<Element2D*> parts = StageCellParts(row->stageNumber + stageListLeadSpacers - 1);
  if (parts.empty()) return;
  const bool here = campaign.currentStage == row->stageNumber;
  // The two markers exclude each other: the one in the cell points at the wanted stage until it is
  // selected, then the one by the start button takes over.
  SetShown(parts[kCellMarker], !here);
  SetShown(nextStageMarker, here);
}

void BattleHubWindow::OnStageListSelect(const UiEvent&) {
  if (!stageList) return;
  const int32_t position = stageList->GetSelectedIndex();
  // With 1 leading spacer, position 4 is stage 4 and position 0 gives stage 0, which the range
  // check below rejects.
  const int32_t stage = position - stageListLeadSpacers + 1;
  // A spacer has no stage: the selection stays where it was.
  const auto chapter = GameDataRegistry::Instance().GetChapterRow(CampaignProgressModel::Instance().currentChapter);
  if (chapter == nullptr || stage < 1 || stage > chapter->stageEntryCount) return;
  SelectStage(stage);
  // Scrolls to an item as many places ahead of the selected one as there are leading spacers:
  // position 5 with 2 spacers scrolls to item 3.
  stageList->ScrollToItem(position - stageListLeadSpacers, true);
}

void BattleHubWindow::OnStageListScrollEnd(const UiEvent&) {
  // The offset is read and nothing follows from it.
}

void BattleHubWindow::OnStageListPressed(const UiEvent& event) {
  if (auto* pressed = event.GetSenderAs<Button2D>()) pressed->SetDisabledLook(true);
}

void BattleHubWindow::StartCampaignStage(const UiEvent&) {
  // Repeats the check made on opening the page, and does so before the stages are hidden, so a
  // refusal leaves the page usable.
  if (!MayGoOnToCampaign()) {
    BattleHubPages::ShowNotice(kNoTroopsText);
    return;
  }
  HideCampaignStages();
  // Chapter and stage are not passed along; SelectStage and OnChapterClick have already stored
  // them in CampaignProgressModel.
  GameFlowController::Instance().StartMode(GameMode::Campaign);
}

void BattleHubWindow::BackToMainPage(const UiEvent&) {
  SetShown(campaignPage, false);
  SetShown(mainPage, true);
}

void BattleHubWindow::ShowChapterList(const UiEvent&) {
  SetShown(chapterListCover, false);
  SetShown(chapterListPanel, true);
  // Also brings back the chapter cells that HideCampaignStages hid, as filling sets each cell's
  // visibility anew.
  FillChapters();
}

void BattleHubWindow::HideStartButton(const UiEvent&) { SetShown(startStageButton, false); }

// The lobby's battle starts call this as well, so it must cope with a campaign page that was never
// opened.
void BattleHubWindow::HideCampaignStages() {
  SetShown(stageList, false);
  for (const engine::Ref<Element2D>& cell : chapterCells) SetShown(cell, false);
}

}  // namespace game
