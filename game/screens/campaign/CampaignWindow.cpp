/*
 * Builds and runs a window with two pages in one prefab, a chapter grid and a stage list, plus an
 * attack launcher and a timed panel fed by server replies. A tapped chapter writes the current
 * chapter and stage into CampaignProgressModel; the stage page, the start button and the hints
 * read them back from there. Battles leave through GameFlowController, the campaign one at once,
 * the attack after a delay counted in Update. Replies find the window through WindowManager, so
 * RegisterWindow or Show has to hand over the reply steps before they can redraw the timed panel.
 */
#include "game/api/ServerApi.h"
#include "game/net/messages/battles/DailyRewardClaimRequest.h"
#include "game/screens/campaign/CampaignWindow.h"

#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiBattle.h"
#include "game/models/CampaignProgressModel.h"
#include "game/core/DeviceUtil.h"
#include "game/core/EnumCode.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/ChapterRow.h"
#include "game/data/rows/StageRow.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/flow/GameFlowController.h"
#include "game/net/messages/RunState.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/battlehub/BattleHubPages.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/LayoutArea.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7321;
// Below this tutorial step the army alone lets a stage start, and the
// tutorial's hints point at its stage.
constexpr int32_t kTutorialArmyStep = 140;
// Up to this step the first hint stays hidden.
constexpr int32_t kTutorialHintStep = 2398;
constexpr std::string_view kStarsSeparator = " / ";
constexpr std::string_view kStarsSuffix = " *";
// The children of a chapter entry go by these names: BuildPrefab creates them and FillChapters
// looks them up again, as they have no field in the window. With a name changed on one side alone,
// the lookup misses and that part is skipped.
constexpr std::string_view kEntryName = "Name";
constexpr std::string_view kEntryOverlay = "Overlay";
constexpr std::string_view kEntryStars = "Stars";
constexpr std::string_view kEntryProgress = "Progress";
constexpr std::string_view kEntryLock = "Lock";
// Index, among a row's parts, of the marker that UpdateTutorialHints switches. It is taken from
// the shared stage cell, so the order of the cell's children stays defined in one place.
constexpr size_t kRowPointer = BattleHubPages::kCellMarker;

// Elements are reached through these helpers so that an unbound one is skipped and the rest of the
// page still gets drawn. This overload takes the window's bound refs, the next one the raw
// pointers that child lookups return.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

template <class T>
void SetLabel(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The stage may start: after the tutorial with troops; below step 140 with
// an army; from step 140 in the tutorial with troops.
bool MayStartStage() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.IsDone()) return GameFlowController::HasTroops();
  // HasTroops also accepts a commander without an army, which is why the early steps ask for the
  // army itself: at step 139 an army of 5 starts, a commander alone does not.
  if (tutorial.GetStep() < kTutorialArmyStep) return UnitStatsModel::Instance().GetArmySize() > 0;
  return GameFlowController::HasTroops();
}

}  // namespace

// ---- prefabs ----

engine::GameObject* CampaignWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Campaign", parent);
  auto* w = b.Window<CampaignWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1100, 660});
  auto chapters = b.Element<Element2D>("ChapterPage", {0, 0}).Bind(w->chapterPage);
  // What is built between Into and its matching Out becomes a child of that element, so the calls
  // must stay balanced. FillChapters depends on it when it looks up an entry's children, and
  // hiding a page hides what was built inside it.
  b.Into(chapters);
  b.Button("Close", {510, 290}, {60, 60}).Text("X").Bind(w->closeButton);
  b.LeadingIcon(b.Label("TotalStars", {0, 290}, {120, 30}).Bind(w->totalStarsLabel), Icon::Star);
  w->scoreLabels.resize(2);
  // The score after its rank mark, as the HUD shows it.
  b.LeadingIcon(b.Label("Score", {-300, 290}, {100, 30}).Bind(w->scoreLabels[0]), Icon::Rank);
  b.LeadingIcon(b.Label("Score2", {300, -290}, {100, 30}).Bind(w->scoreLabels[1]), Icon::Rank);
  // The vectors get their full size before the loop, as Bind is given a reference to an element
  // that must already exist and must not move through a later resize.
  w->chapterButtons.resize(kChapterCount);
  w->chapterEntries.resize(kChapterCount);
  w->chapterMarkers.resize(kChapterCount);
  for (int32_t i = 0; i < kChapterCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Three places to a row, 240 apart across and 220 down. For i = 4 the column is 1 and the row
    // 1, which gives x = -360 + 240 = -120 and y = 140 - 220 = -80.
    const engine::Vector2 at{-360.0f + 240.0f * static_cast<float>(i % 3), 140.0f - 220.0f * static_cast<float>(i / 3)};
    const std::string n = std::to_string(i + 1);
    b.Button("ChapterButton" + n, at, {220, 200}).Bind(w->chapterButtons[k]);
    b.Image("ChapterMarker" + n, at, {228, 208}).Bind(w->chapterMarkers[k]);
    auto entry = b.Element<Element2D>("Chapter" + n, at).Bind(w->chapterEntries[k]);
    b.Into(entry);
    b.Label(std::string(kEntryName), {0, 70}, {200, 26});
    // Same place and size as the chapter button, so it covers the whole chapter while FillChapters
    // shows it for a locked one.
    b.Button(std::string(kEntryOverlay), {0, 0}, {220, 200});
    b.LeadingIcon(b.Label(std::string(kEntryStars), {0, -50}, {100, 26}), Icon::Star);
    b.Bar(std::string(kEntryProgress), {0, -75}, {180, 12});
    b.Image(std::string(kEntryLock), {0, 0}, {48, 48});
    b.Out();
  }
  b.Button("Attack", {-300, -290}, {200, 56}).Text("Attack").Bind(w->attackButton);
  // The two costs stacked right of the attack button, above the screen's foot.
  const std::vector<LayoutArea> costs = LayoutArea::Of({100, 48}, {-140, -290}).Column(2);
  // Paid in resource 2, as the battle hub's search. The second label is the
  // cost's look in the game's art (a shadow under the first); drawn without
  // it, it only wrote the cost again below: it stays hidden.
  b.LeadingIcon(b.Label("AttackCost", costs[0].centre, costs[0].size).Fit().Bind(w->attackCostLabel), Icon::Resource2);
  b.LeadingIcon(b.Label("AttackCost2", costs[1].centre, costs[1].size).Fit().Hidden().Bind(w->attackCostLabel2),
                Icon::Resource2);
  b.Button("Extra", {-510, 290}, {60, 60}).Text("Hub").Bind(w->extraButton);
  b.Image("TutorialHintA", {-300, -230}, {60, 60}).Bind(w->tutorialHintA);
  b.Image("TutorialChapterHint", {-360, 240}, {60, 60}).Bind(w->tutorialChapterHint);
  // The daily run's panel.
  auto timed = b.Element<Element2D>("TimedPanel", {380, -200}).Bind(w->timedPanel);
  b.Into(timed);
  b.Image("TimedIdle", {0, 0}, {260, 120}).Bind(w->timedIdlePart);
  b.Image("TimedRunning", {0, 0}, {260, 120}).Bind(w->timedRunningPart);
  b.Image("TimedStatus", {0, 30}, {240, 40}).Bind(w->timedStatusPart);
  b.Button("TimedAction", {0, -30}, {180, 50}).Text("Go").Bind(w->timedActionButton);
  b.Label("TimedCount", {90, 30}, {60, 26}).Bind(w->timedCountLabel);
  b.Image("TimedHidden", {-90, 30}, {40, 40}).Bind(w->timedHiddenPart);
  auto clock = b.Element<Element2D>("TimedClock", {0, 0}).Bind(w->timedClockPart);
  b.Into(clock);
  b.Label("TimedClockText", {0, 0}, {200, 30}).Bind(w->timedClockLabel);
  // The three Outs leave the clock, the timed panel and the chapter page, in that order. The timed
  // panel thus belongs to the chapter page and disappears with it when a chapter opens.
  b.Out();
  b.Out();
  b.Out();
  // The stage page.
  auto stages = b.Element<Element2D>("StagePage", {0, 0}).Hidden().Bind(w->stagePage);
  b.Into(stages);
  b.Button("Back", {-510, 290}, {60, 60}).Text("<").Bind(w->backButton);
  b.Label("ChapterStars", {0, 290}, {240, 30}).Bind(w->chapterStarsLabel);
  b.Label("ChapterName", {200, 240}, {400, 34}).Font(13).Bind(w->chapterNameLabel);
  // The list makes its rows from the cell prefab at this path, which RegisterWindow registers
  // through BattleHubPages.
  b.List("Stages", {-380, 220}, {},
         {.viewSize = {360, 420}, .cellSize = {360, BattleHubPages::kStageCellHeight},
          .cellPrefab = std::string(BattleHubPages::kStageCellPath), .hitsInView = true}).Bind(w->stageList);
  b.Label("StageValue1", {300, 120}, {200, 26}).Bind(w->stageValueLabel1);
  b.Label("StageValue2", {300, 80}, {200, 26}).Bind(w->stageValueLabel2);
  b.Label("StageValue3", {300, 40}, {200, 26}).Bind(w->stageValueLabel3);
  b.Button("StartStage", {300, -200}, {220, 70}).Text("Start").Bind(w->startStageButton);
  b.Image("TutorialStartHint", {300, -130}, {60, 60}).Bind(w->tutorialStartHint);
  b.Out();
  // Built outside both pages: OnAttackConfirmed hides the chapter page and shows this panel and
  // the loading overlay, which as children of that page would vanish with it.
  b.Image("AttackPanel", {0, 0}, {600, 200}).Bind(w->attackPanel);
  b.Image("Loading", {0, 0}, {1100, 660}).Bind(w->loadingOverlay);
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The daily panel runs from the finish on.
  ServerApi::SetScreenStep("FinishDailyRun", "CampaignWindow", [](ServerRequest& message) {
    // The window is looked up when the reply arrives and not captured here, so a reply that finds
    // no window does nothing.
    if (auto* window = WindowManager::Instance().Get<CampaignWindow>()) {
      // The cast is unchecked: the call registered under this name has to hand over a
      // DailyRewardClaimRequest. A change of that call's message type has to be made here too.
      window->OnTimedActionDone(static_cast<DailyRewardClaimRequest&>(message).secondsLeft);
    }
  });
  // The daily run reply redraws the window's timed state.
  ServerApi::SetScreenStep("RequestDailyRun", "CampaignWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<CampaignWindow>()) window->OnTimedState();
  });
}
}  // namespace

void CampaignWindow::RegisterWindow() {
  GiveReplySteps();
  BattleHubPages::RegisterStageCell();
  // The row ties the window type to the prefab path and the next call ties the same path to its
  // builder, so both have to use kPrefabPath.
  WindowManager::Instance().AddRow<CampaignWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &CampaignWindow::BuildPrefab);
}

// ---- life cycle ----

void CampaignWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  BindClick(closeButton, this, &CampaignWindow::OnCloseQuiet);
  for (size_t i = 0; i < chapterButtons.size(); ++i) {
    if (!chapterButtons[i]) continue;
    // The button carries its zero-based place; OnChapterClicked reads it under the same key and
    // adds 1 to get the chapter id.
    chapterButtons[i]->SetData(kIndexKey, static_cast<int32_t>(i));
    BindClick(chapterButtons[i], this, &CampaignWindow::OnChapterClicked);
  }
  BindClick(startStageButton, this, &CampaignWindow::OnStartStage);
  BindClick(backButton, this, &CampaignWindow::OnBackToChapters);
  BindClick(attackButton, this, &CampaignWindow::OnAttack);
  BindClick(extraButton, this, &CampaignWindow::OnOpenOtherWindow);
  if (stageList) {
    // A row tapped and a list come to rest both end in SelectStage, but they find the stage
    // differently: one from the selected row, the other from the scroll offset.
    stageList->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &CampaignWindow::OnStageSelected));
    stageList->AddListener(UiEventKind::ScrollStopped, UiEventHandler::Bind(this, &CampaignWindow::OnStageScrolled));
    stageList->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &CampaignWindow::OnToggleClicked));
  }
}

// Brings the window back to the chapter page whatever it showed last. It may run again on the same
// instance, so it resets the page visibility and the two starting flags itself and does not count
// on their initial values.
void CampaignWindow::Open() {
  Screen2DHandler::Open();
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  SetShown(stagePage, false);
  SetShown(attackPanel, false);
  SetShown(loadingOverlay, false);
  SetShown(chapterPage, true);
  FillChapters();
  // A countdown left from an earlier attack would otherwise go on in Update and start a battle
  // from the freshly opened window.
  attackStarting = false;
  battleStarting = false;
  RefreshAttackCost();
  SetShown(tutorialChapterHint, false);
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (!tutorial.IsDone()) {
    const int32_t step = tutorial.GetStep();
    if (step <= kTutorialHintStep) SetShown(tutorialHintA, false);
    const auto row = GameDataRegistry::Instance().GetTutorialStepRow(step);
    // The chapter hint needs an early step whose row names a chapter; a missing row or chapter id
    // 0 leaves it hidden, as set above.
    if (step < kTutorialArmyStep && row != nullptr && row->chapterId != 0) SetShown(tutorialChapterHint, true);
  }
  SetShown(tutorialStartHint, false);
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  // Chapter ids start at 1 and the buttons at 0, hence i + 1. The second bound matters when the
  // campaign has more chapters than the prefab has buttons.
  for (int32_t i = 0; i < campaign.chapterCount && i < static_cast<int32_t>(chapterButtons.size()); ++i) {
    const CampaignProgressModel::ChapterRecord* record = campaign.chapters.find(i + 1);
    if (record != nullptr && record->locked && chapterButtons[static_cast<size_t>(i)]) {
      chapterButtons[static_cast<size_t>(i)]->Disable();
    }
  }
  if (timedActionButton) {
    timedActionButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CampaignWindow::OnTimedAction));
  }
  RequestTimedState();
  // The panel stays hidden until the state asked for above has come back; ShowTimedPanel then
  // shows it.
  SetShown(timedPanel, false);
}

void CampaignWindow::Update() {
  if (attackStarting) {
    attackElapsed += engine::Time::deltaTime();
    // The comparison is strict: four frames of 0.25 s make exactly 1.0 and do not start yet, the
    // fifth reaches 1.25 and does. The flag is cleared before StartMode, so one confirmation
    // starts one attack.
    if (attackElapsed > kAttackDelay) {
      attackStarting = false;
      GameFlowController::Instance().StartMode(GameMode::Attack);
    }
  }
  StepTimedClock();
}

// ---- closing ----

void CampaignWindow::OnCloseQuiet(const UiEvent&) {
  Close(false);
  // These two calls take back what Open did to the main camera and the screen cover.
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void CampaignWindow::OnClose(const UiEvent&) { Close(); }

void CampaignWindow::OnOpenOtherWindow(const UiEvent&) {
  Close(false);
  if (BattleHubWindow* hub = WindowManager::Instance().GetOrCreate<BattleHubWindow>()) hub->Open();
}

// ---- chapters ----

void CampaignWindow::FillChapters() {
  const std::string score = std::to_string(PlayerData::GetScore());
  for (const engine::Ref<Label2D>& label : scoreLabels) SetLabel(label, score);
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  // A stage gives at most three stars, so 4 stars over a campaign of 10 stages read "4 / 30".
  SetLabel(totalStarsLabel, std::to_string(campaign.totalStars) + std::string(kStarsSeparator) +
                                std::to_string(3 * campaign.stageTotal));
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (int32_t j = 0; j < static_cast<int32_t>(chapterEntries.size()); ++j) {
    // Past the campaign's chapter count the row is not even looked up. A chapter needs both its
    // data row and its progress record to be shown.
    const auto row = j < campaign.chapterCount ? data.GetChapterRow(j + 1) : nullptr;
    const CampaignProgressModel::ChapterRecord* record = campaign.chapters.find(j + 1);
    Element2D* entry = chapterEntries[static_cast<size_t>(j)].Get();
    // The prefab has room for more chapters than the campaign may have: a
    // place with no chapter shows nothing to press.
    const bool exists = row != nullptr && record != nullptr;
    const auto at = static_cast<size_t>(j);
    if (at < chapterButtons.size()) SetShown(chapterButtons[at], exists);
    // The marker of an existing chapter is left alone here, so the one set by the last
    // OnChapterClicked is still there after coming back from the stage page.
    if (!exists && at < chapterMarkers.size()) SetShown(chapterMarkers[at], false);
    SetShown(entry, exists);
    if (!exists || entry == nullptr) continue;
    const bool locked = record->locked;
    if (auto* name = entry->GetChildComponent<Label2D>(kEntryName)) name->SetText(row->GetName());
    if (auto* overlay = entry->GetChildComponent<Button2D>(kEntryOverlay)) {
      overlay->SetText(row->GetName());
      overlay->SetVisible(locked);
      if (locked) {
        overlay->SetData(kIndexKey, j);
        // This method runs at each opening and each return from the stage page, so the same
        // handler is added over and over; the window's test expects the overlay to keep a single
        // click listener.
        overlay->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &CampaignWindow::OnChapterClicked));
      }
    }
    const int32_t possible = 3 * row->stageEntryCount;
    if (auto* stars = entry->GetChildComponent<Label2D>(kEntryStars)) {
      stars->SetText(std::to_string(record->stars) + std::string(kStarsSeparator) + std::to_string(possible));
      stars->SetVisible(!locked);
    }
    if (auto* bar = entry->GetChildComponent<ProgressBar2D>(kEntryProgress)) {
      // The bar takes the share of possible stars: 4 of 30 give about 0.13. A chapter with no
      // stages would divide by zero, so it shows an empty bar.
      bar->SetValue(possible > 0 ? static_cast<float>(record->stars) / static_cast<float>(possible) : 0.0f);
      bar->SetVisible(!locked);
    }
    SetShown(entry->GetChildComponent<Element2D>(kEntryLock), locked);
  }
}

// Runs at opening and again once an attack is paid, since the payment may leave too little for
// another and the button has to follow.
void CampaignWindow::RefreshAttackCost() {
  const std::string cost = std::to_string(BattleHubPages::SearchCost());
  SetLabel(attackCostLabel, cost);
  SetLabel(attackCostLabel2, cost);
  if (!attackButton) return;
  if (BattleHubPages::CanAffordSearch()) {
    attackButton->Enable();
  } else {
    attackButton->Disable();
  }
}

void CampaignWindow::OnChapterClicked(const UiEvent& event) {
  // The sender may be a chapter button or a locked chapter's overlay. Both store their place under
  // kIndexKey, so one handler serves both, and the record's lock decides whether anything opens.
  auto* sender = event.GetSenderAs<Element2D>();
  if (sender == nullptr) return;
  const int32_t index = sender->GetData<int32_t>(kIndexKey);
  const int32_t id = index + 1;
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const CampaignProgressModel::ChapterRecord* record = campaign.chapters.find(id);
  if (record == nullptr || record->locked) return;
  // Has to come before currentChapter is overwritten. Another chapter starts at its stage 1, while
  // reopening the same one keeps the stage selected before.
  if (id != campaign.currentChapter) campaign.currentStage = 1;
  campaign.currentChapter = id;
  SetShown(stagePage, true);
  SetShown(chapterPage, false);
  for (size_t k = 0; k < chapterMarkers.size(); ++k) SetShown(chapterMarkers[k], static_cast<int32_t>(k) == index);
  // Comes last, as the stage page reads the chapter and stage just stored in the model.
  FillStagePage();
}

void CampaignWindow::OnBackToChapters(const UiEvent&) {
  SetShown(stagePage, false);
  SetShown(chapterPage, true);
  FillChapters();
}

// ---- stages ----

int32_t CampaignWindow::StageCount() const {
  const auto row = GameDataRegistry::Instance().GetChapterRow(CampaignProgressModel::Instance().currentChapter);
  // With no row for the chapter the count is 0: the list then holds just its spacers, and
  // OnStageSelected finds no valid stage.
  return row != nullptr ? row->stageEntryCount : 0;
}

void CampaignWindow::FillStagePage() {
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  SetLabel(chapterStarsLabel, std::to_string(campaign.totalStars) + std::string(kStarsSuffix));
  if (chapterNameLabel) {
    if (const auto row = GameDataRegistry::Instance().GetChapterRow(campaign.currentChapter)) {
      chapterNameLabel->SetText(row->GetName());
    }
  }
  // The rows must exist before the list can scroll to one and before SelectStage can highlight it.
  FillStageList();
  if (stageList) stageList->ScrollToItem(campaign.currentStage - 1, false);
  SelectStage(campaign.currentStage);
}

std::vector<Element2D*> CampaignWindow::RowParts(int32_t position) const {
  return BattleHubPages::StageCellParts(stageList.Get(), position);
}

void CampaignWindow::FillStageList() {
  if (!stageList) return;
  const int32_t stages = StageCount();
  // The spacers let the first and last stages be scrolled away from the list's edges. Ten stages
  // make 10 + 2 + 1 = 13 rows: 0, 1 and 12 are spacers, and stage s sits at row s + 1.
  const int32_t count = stages + leadRows + trailRows;
  stageList->Clear();
  stageList->AddItems(count);
  for (int32_t i = 0; i < count; ++i) {
    const std::vector<Element2D*> parts = RowParts(i);
    if (parts.empty()) continue;
    // The spacers are ordinary cells with their parts hidden, so they keep the height that the
    // offset calculation in OnStageScrolled counts on.
    const bool spacer = i < leadRows || i >= leadRows + stages;
    if (spacer) {
      for (Element2D* part : parts) SetShown(part, false);
      continue;
    }
    BattleHubPages::FillStageCell(parts, i - leadRows + 1);
  }
  // Comes after the loop, as the hint's marker is one of the row parts that the loop has just
  // filled.
  UpdateTutorialHints();
}

void CampaignWindow::SelectStage(int32_t stage) {
  // Stored first: the values, the start button and the hints below take the stage from the model
  // and not from the argument.
  CampaignProgressModel::Instance().currentStage = stage;
  HighlightStageRow(stage);
  ShowStageValues();
  UpdateStartButton();
  UpdateTutorialHints();
}

void CampaignWindow::HighlightStageRow(int32_t stage) {
  BattleHubPages::HighlightStageCell(stageList.Get(), stage, leadRows);
}

void CampaignWindow::ShowStageValues() {
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  const auto row = GameDataRegistry::Instance().GetStageRow(campaign.currentChapter, campaign.currentStage);
  // Without a data row the three labels keep the text they had.
  if (row == nullptr) return;
  // The model chooses between the recorded result and the row: in the test a played stage 1 shows
  // its recorded 11, an unplayed stage 3 the row's 7.
  SetLabel(stageValueLabel1, DeviceUtil::FormatCount(campaign.GetStageValue1(*row)));
  SetLabel(stageValueLabel2, DeviceUtil::FormatCount(campaign.GetStageValue2(*row)));
  SetLabel(stageValueLabel3, DeviceUtil::FormatCount(campaign.GetStageValue3(*row)));
}

void CampaignWindow::UpdateStartButton() {
  // The start button is hidden for a locked stage, not greyed out, so a locked stage can be looked
  // at but offers nothing to press.
  SetShown(startStageButton, !IsStageLocked(CampaignProgressModel::Instance().currentStage));
}

bool CampaignWindow::IsStageLocked(int32_t stage) { return BattleHubPages::IsStageLocked(stage); }

void CampaignWindow::UpdateTutorialHints() {
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.IsDone() || tutorial.GetStep() >= kTutorialArmyStep) return;
  const auto row = GameDataRegistry::Instance().GetTutorialStepRow(tutorial.GetStep());
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  if (row == nullptr || row->chapterId != campaign.currentChapter) return;
  // The two hints take turns: the marker on the row leads to the tutorial's stage, and once that
  // stage is selected the hint at the start button replaces it.
  const bool selected = campaign.currentStage == row->stageNumber;
  // Stage numbers start at 1 and follow the lead rows: stage 3 is at row 3 + 2 - 1 = 4.
  const std::vector<Element2D*> parts = RowParts(row->stageNumber + leadRows - 1);
  if (!parts.empty()) SetShown(parts[kRowPointer], !selected);
  SetShown(tutorialStartHint, selected);
}

void CampaignWindow::OnStageSelected(const UiEvent&) {
  if (battleStarting || !stageList) return;
  const int32_t position = stageList->GetSelectedIndex();
  const int32_t stage = position - leadRows + 1;
  // A spacer row has no stage: the selection stays where it was.
  if (stage < 1 || stage > StageCount()) return;
  SelectStage(stage);
  // Row 4 is stage 3 and scrolls to item 2, the same stage - 1 that FillStagePage uses.
  // OnStageScrolled adds the 1 back, so the end of the scroll should not change the selection.
  stageList->ScrollToItem(position - leadRows, true);
}

void CampaignWindow::OnStageScrolled(const UiEvent&) {
  if (!stageList) return;
  // Turns the distance scrolled into whole cells, whichever sign it has: two cell heights give 2 +
  // 1 = stage 3. Lead rows are not subtracted, since offset 0 stands for stage 1.
  const int32_t stage = engine::SaturateToInt32(std::fabs(stageList->GetScrollOffset() / BattleHubPages::kStageCellHeight)) + 1;
  if (stage > StageCount()) return;
  SelectStage(stage);
}

void CampaignWindow::OnToggleClicked(const UiEvent& event) {
  if (auto* toggle = event.GetSenderAs<Toggle2D>()) toggle->SetOn(!toggle->IsOn());
}

void CampaignWindow::HideStartButton(const UiEvent&) { SetShown(startStageButton, false); }

void CampaignWindow::OnStartStage(const UiEvent&) {
  battleStarting = true;
  // A refused start shows the notice and leaves the mode and the loading overlay as they were.
  if (!MayStartStage()) {
    BattleHubPages::ShowNotice(BattleHubPages::kNoTroopsText);
    return;
  }
  SetShown(loadingOverlay, true);
  // StartMode gets just the mode; the chapter and stage picked in this window are in
  // CampaignProgressModel.
  GameFlowController::Instance().StartMode(GameMode::Campaign);
}

// ---- the attack ----

void CampaignWindow::OnAttack(const UiEvent&) {
  // The payment may answer later, so the callback holds a Ref and tests it before the call in
  // place of using a bare this. OnAttackPaid does the same for the confirmation.
  engine::Ref<CampaignWindow> self(this);
  BattleHubPages::RequestSearchPayment(this, [self] {
    if (self) self->OnAttackPaid();
  });
}

void CampaignWindow::OnAttackPaid() {
  // The cost and the button are refreshed before the confirmation, so they are up to date even if
  // the player does not confirm.
  RefreshAttackCost();
  engine::Ref<CampaignWindow> self(this);
  BattleHubPages::ConfirmSearch([self] {
    if (self) self->OnAttackConfirmed();
  });
}

void CampaignWindow::OnAttackConfirmed() {
  SetShown(chapterPage, false);
  SetShown(attackPanel, true);
  SetShown(loadingOverlay, true);
  attackStarting = true;
  // Update adds to this value, so a second attack would start too early if it kept the time of the
  // first.
  attackElapsed = 0.0f;
}

// ---- the daily run's panel ----

void CampaignWindow::RequestTimedState() {
  ServerApi::RequestDailyRun();
  // The old look is taken away while the answer is awaited; ShowTimedPanel puts back the parts
  // that fit the new state.
  SetShown(timedIdlePart, false);
  SetShown(timedStatusPart, false);
}

void CampaignWindow::OnTimedState() {
  const DailyRunRecord* run = GameFlowController::Instance().GetDailyRun();
  if (run == nullptr) return;
  // A fresh object, so nothing of the previous run stays in it. With no record the method has
  // already returned and the old state is kept.
  timedPanelState = std::make_unique<TimedPanelState>();
  timedPanelState->state = run->state;
  timedPanelState->count = run->count;
  timedPanelState->duration = run->seconds;
  // The seconds are counted from the moment the reply is handled, on the local clock, so no server
  // time has to be compared with it.
  timedPanelState->startedAt = engine::Time::realtimeSinceStartup();
  ShowTimedPanel();
}

// Draws from timedPanelState alone, so both replies first update that state and then call this.
// States other than the three handled here show the panel without touching its parts.
void CampaignWindow::ShowTimedPanel() {
  // The battle hub over the window covers the panel.
  if (BattleHubWindow* hub = WindowManager::Instance().Get<BattleHubWindow>(); hub != nullptr && hub->IsOpen()) return;
  if (!timedPanelState) return;
  SetShown(timedPanel, true);
  const RunState state = timedPanelState->state;
  if (state == RunState::None || state == RunState::Running) {
    SetShown(timedStatusPart, true);
    if (timedActionButton) {
      // None and Running share one look and differ in the button: there is something to finish
      // only while a run is Running. None also shows the count, in grey.
      if (state == RunState::None) {
        timedActionButton->Disable();
      } else {
        timedActionButton->Enable();
      }
    }
    if (state == RunState::None && timedCountLabel) {
      timedCountLabel->SetVisible(true);
      timedCountLabel->SetText(std::to_string(timedPanelState->count));
      timedCountLabel->SetTextColor(0.5f, 0.5f, 0.5f, 1.0f);
    }
    SetShown(timedClockPart, false);
    SetShown(timedIdlePart, true);
    SetShown(timedRunningPart, false);
  } else if (state == RunState::Finished) {
    SetShown(timedStatusPart, false);
    // Writes the full duration at once, as StepTimedClock refreshes the label only on some frames
    // and it would show an old text until then.
    SetLabel(timedClockLabel, DurationFormatter::FormatClock(timedPanelState->duration));
    SetShown(timedRunningPart, true);
    SetShown(timedIdlePart, false);
    SetShown(timedClockPart, true);
    SetShown(timedHiddenPart, false);
  }
}

void CampaignWindow::StepTimedClock() {
  // Update calls this each frame; the shared counter in timerFrames lets it through once per
  // refresh interval.
  if (!BattleHubPages::CountRefreshFrame(timerFrames)) return;
  if (!timedPanelState || timedPanelState->state != RunState::Finished) return;
  const int32_t remaining = BattleHubPages::RemainingSeconds(timedPanelState->startedAt, timedPanelState->duration);
  // Zero is still displayed, and the state is asked for again below it. Until the reply replaces
  // the state it stays Finished, so each further refresh asks again.
  if (remaining < 0) {
    RequestTimedState();
    return;
  }
  SetLabel(timedClockLabel, DurationFormatter::FormatClock(remaining));
}

void CampaignWindow::OnTimedAction(const UiEvent&) { RequestTimedAction(); }

void CampaignWindow::RequestTimedAction() {
  ServerApi::FinishDailyRun();
  // Keeps a second tap from sending another finish while the first is under way. The button is
  // enabled again when a status reply says Running.
  if (timedActionButton) timedActionButton->Disable();
}

void CampaignWindow::OnTimedActionDone(int32_t seconds) {
  // The finish reply may be the first to arrive, with no status reply before it to create the
  // state. An existing state keeps its count.
  if (!timedPanelState) timedPanelState = std::make_unique<TimedPanelState>();
  timedPanelState->state = RunState::Finished;
  timedPanelState->duration = seconds;
  // The countdown starts anew from here with the seconds of the reply, so StepTimedClock counts
  // this wait and not the previous one.
  timedPanelState->startedAt = engine::Time::realtimeSinceStartup();
  ShowTimedPanel();
}

}  // namespace game
