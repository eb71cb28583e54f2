// The stage's end on the battle screen: the result panel with its counters,
// drops and unlocks, the notice of the next step and the next-stage
// countdown.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Convert.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/models/BattleState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/TimedEntry.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/battle_screen/BattleScreenWindow.h"
#include "game/screens/battle_screen/BattleScreenWindowSupport.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

using battle_screen::SetText;
using battle_screen::SetShown;
using battle_screen::Text;
using battle_screen::TextWith;

namespace {

// The icons of the three reward kinds.
constexpr std::string_view kReward1IconName = "reward_resource1";
constexpr std::string_view kReward2IconName = "reward_resource2";
constexpr std::string_view kReward3IconName = "reward_counter";
// Event 10 at every result; a won stage equal to one of these rows' targets
// reports the event beside it.
constexpr int32_t kResultEvent = 10;
// The position decides the event: entry i reports kFirstStageTargetEvent + i, so row 25 gives
// event 11, row 91 event 16 and row 95 event 20. Reordering or inserting entries changes which
// event is reported.
constexpr std::array<int32_t, 10> kStageTargetRows = {25, 26, 27, 28, 29, 91, 92, 93, 94, 95};
constexpr int32_t kFirstStageTargetEvent = 11;
constexpr std::string_view kReward1Event = "battle_mode_reward1";
constexpr std::string_view kReward2Event = "battle_mode_reward2";
constexpr std::string_view kReward3Event = "battle_mode_reward3";
constexpr std::string_view kPointsLeftEvent = "battle_mode_points_left";
constexpr std::string_view kAnalyticsLabel = "battle_mode";
constexpr std::string_view kAnalyticsCategory = "result";
constexpr std::string_view kReward3StatsKey = "battle_mode_reward3";
constexpr std::string_view kResultsStatsKey = "battle_mode_results";

void SetIcon(const engine::Ref<Label2D>& icon, std::string_view name) {
  if (Label2D* i = icon.Get()) i->SetTexture(ResourceLoader::Instance().LoadCategory7Icon(name));
}

// Takes a plain index, where the loadout cells use an enum. A missing part or component gives
// null.
template <class T>
T* Part(ListItem2D& cell, size_t index) {
  if (index >= cell.parts.size()) return nullptr;
  engine::GameObject* part = cell.parts[index].Get();
  return part != nullptr ? part->GetComponent<T>() : nullptr;
}

void Track(std::string_view name, int32_t value) {
  AnalyticsBridge::TrackEvent(name, kAnalyticsLabel, kAnalyticsCategory, value, "");
}

}  // namespace

void BattleScreenWindow::ShowVictory() {
  // Has to come before EndStage, because ShowResults sets the flag again when the loadout has
  // expired.
  countdownStopped = false;
  EndStage(true);
}

// A defeat leaves countdownStopped as it is: no countdown runs after one.
void BattleScreenWindow::ShowDefeat() { EndStage(false); }

void BattleScreenWindow::EndStage(bool won) {
  // The abilities end first: one that suspended this window resumes it as it
  // ends, and showing the window again activates every child, the controls'
  // slot buttons too, which would then lie over the results' buttons.
  AbilityRegistry::Instance().Reset();
  FlowBattleView::ShowAbilityEnds();
  // These flags must be set before ShowResults, which reads battleWon to choose its layout and
  // raises finalStageReached at the last stage; clearing that one afterwards would lose it.
  battleEnded = true;
  battleWon = won;
  finalStageReached = false;
  SetShown(battleControlsPanel, false);
  ShowResults();
  ResetGameSpeed();
  battle_screen::PlaySound(won ? kVictorySound : kDefeatSound);
}

// Fills the result panel for both outcomes. The reward rows, the restart offer and the statistics
// are common to them; drops, unlocks, the next-stage button and the reward analytics belong to a
// win alone. The check for an expired loadout stands last, so it can stop the countdown that a win
// has just made ready.
void BattleScreenWindow::ShowResults() {
  BattleState& battle = BattleState::Instance();
  GameDataRegistry& data = GameDataRegistry::Instance();
  const int32_t stage = battle.GetStage();
  battle.targetedAbilityType = 0;
  RefreshPoints();
  // Reset before the next-stage button is labelled below, as its text shows this value.
  nextStageCountdown = kResultsCountdownSeconds;
  SetShown(stageHeaderMarker, false);
  SetShown(resultPanel, true);
  SetShown(unlockPanel, false);
  SetShown(wavePanel, false);
  // The labels below open with reward1Shown and reward2Shown, not with these targets; a win then
  // raises the counting flags.
  reward1Target = battle.GetReward1();
  reward2Target = battle.GetReward2();
  EndAbilityTargeting(0, true);
  SetShown(unlockPanel, false);

  AchievementService& achievements = AchievementService::Instance();
  achievements.ReportEvent(kResultEvent, 0, 1);
  if (battleWon) {
    for (size_t i = 0; i < kStageTargetRows.size(); ++i) {
      const auto row = data.GetAchievementRow(kStageTargetRows[i]);
      // At most one stage event is reported, for the first matching row. If row 27 has target 30,
      // winning stage 30 reports event 13 with the value 30.
      if (row && row->targetCount == stage) {
        achievements.ReportEvent(kFirstStageTargetEvent + static_cast<int32_t>(i), 0, stage);
        break;
      }
    }
  }

  const int32_t third = battle.GetReward3();
  // The third reward chooses the layout: at 0 or less the two-row group is shown, otherwise the
  // wide one, which also carries the fourth reward.
  const bool twoRows = third < 1;
  SetShown(twoRewardRows, twoRows);
  SetShown(threeRewardRows, !twoRows);
  if (twoRows) {
    SetIcon(reward1Icon, kReward1IconName);
    SetIcon(reward2Icon, kReward2IconName);
    SetText(reward1Label, std::to_string(reward1Shown));
    SetText(reward2Label, std::to_string(reward2Shown));
    // The count labels must follow the layout in use, or they would keep pointing into the group
    // that is now hidden.
    reward1CountLabel = reward1Label;
    reward2CountLabel = reward2Label;
  } else {
    SetIcon(reward1IconWide, kReward1IconName);
    SetIcon(reward2IconWide, kReward2IconName);
    SetIcon(reward3Icon, kReward3IconName);
    SetText(reward1LabelWide, std::to_string(reward1Shown));
    SetText(reward2LabelWide, std::to_string(reward2Shown));
    SetText(reward3Label, std::to_string(third));
    SetText(reward4Label, std::to_string(battle.GetReward4()));
    reward1CountLabel = reward1LabelWide;
    reward2CountLabel = reward2LabelWide;
  }
  SetShown(checkpointMarker, battle.IsCheckpointStage());

  if (!battleWon) {
    SetShown(victoryPanel, false);
    // After a defeat the way on is closed and the home button takes its place; the restart offer
    // further down is still made.
    SetShown(nextStageButton, false);
    SetShown(intermissionButton, false);
    SetShown(homeButton, true);
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(kDefeatText));
  } else {
    SetShown(victoryPanel, true);
    SetShown(intermissionButton, true);
    SetShown(homeButton, false);
    reward1Counting = reward2Counting = true;

    if (ListView2D* drops = droppedItemsList.Get()) {
      // Removes the cells of the stage won before.
      drops->Clear();
      for (const int32_t id : battle.GetDroppedEntryIds()) {
        const std::vector<Element2D*> cells = drops->AddItems(1);
        auto* cell = cells.empty() ? nullptr : dynamic_cast<ListItem2D*>(cells.front());
        const TimedEntry* entry = TimedEntryRegistry::Instance().Find(id);
        if (cell == nullptr || entry == nullptr) continue;
        // In a drop cell part 0 is the text and part 1 the icon.
        if (Label2D* text = Part<Label2D>(*cell, 0)) text->SetText(entry->GetText());
        if (Label2D* icon = Part<Label2D>(*cell, 1)) {
          icon->SetTexture(battle_screen::LoadEntryIcon(entry->GetIconName()));
        }
      }
      // Done once all cells are in, as the content's size depends on their number.
      drops->CenterContent();
    }

    abilityCostByType.clear();

    if (stage != 0) {
      for (const auto& row : data.GetBattleFlowRows()) {
        // A column9 of 0 means that no stage unlocks the row; a row with 5 is unlocked by winning
        // stage 5.
        if (row->column9 == 0 || row->column9 != stage) continue;
        auto& owned = battle.ownedAbilities;
        // An owned ability is skipped, so winning the stage again neither adds it twice nor
        // repeats the notice.
        if (std::find(owned.begin(), owned.end(), row->number) != owned.end()) continue;
        SetShown(unlockPanel, true);
        if (Element2D* panel = unlockPanel.Get()) {
          if (auto* name = panel->GetChildComponent<Label2D>(kUnlockNameChild)) {
            name->SetText(LocalizedStringTable::Instance().GetTextByKey(row->nameKey));
          }
          if (auto* cost = panel->GetChildComponent<Label2D>(kUnlockCostChild)) {
            cost->SetText(std::to_string(row->column4));
          }
        }
        const auto icon = battle_screen::AbilityPicture(row->column12);
        if (Label2D* i = unlockIcon.Get()) i->SetTexture(icon);
        // owned refers to the list in BattleState, so this grants the ability at once. If several
        // rows belong to the stage, each new one is granted, but the panel and the notice end up
        // showing the last.
        owned.push_back(row->number);
        StartUnlockNoticeTimer(2.0f);
        SetShown(unlockNotice, true);
        if (Label2D* i = unlockNoticeIcon.Get()) i->SetTexture(icon);
      }
    }

    const auto table = data.GetBattleTable();
    // Without a table the last stage is 0, so any stage from 0 up takes the final branch below.
    const int32_t lastStage = table ? table->maxId() : 0;
    int32_t notice = kFinalStageNotice;
    if (stage < lastStage) {
      SetShown(nextStageButton, true);
      battle_screen::SetOfferEnabled(nextStageButton.Get(), true);
      SetText(nextStageButton, TextWith(kNextStageButtonText, engine::SaturateToInt32(nextStageCountdown)));
      const int32_t interval = battle.checkpointInterval;
      // An interval of 0 is handled apart to avoid a modulo by zero, and then only stage 0 counts.
      // With an interval of 5, stage 10 gets the checkpoint notice and stage 12 the ordinary one.
      const bool checkpoint = interval == 0 ? stage == 0 : stage % interval == 0;
      notice = checkpoint ? kCheckpointNotice : kNextStageNotice;
    } else {
      // No stage follows, so the home button replaces the two that lead on, and notice keeps its
      // initial value for the final stage.
      SetShown(nextStageButton, false);
      SetShown(intermissionButton, false);
      SetShown(homeButton, true);
      finalStageReached = true;
    }
    PopupManager::Instance().ShowNotice(Text(notice));

    // Reports the full targets, since the labels may still be counting; amounts of zero are not
    // sent.
    if (reward1Target > 0) Track(kReward1Event, reward1Target);
    if (reward2Target > 0) Track(kReward2Event, reward2Target);
    if (third > 0) Track(kReward3Event, third);
    if (battle.GetPoints() > 0) Track(kPointsLeftEvent, battle.GetPoints());
    if (third > 0) BattleStatsModel::Instance().Add(kReward3StatsKey, third);
  }

  SetRestartOffer(resultRestartButton.Get(), resultRestartPriceLabel.Get());

  BattleStatsModel& stats = BattleStatsModel::Instance();
  // The best stage is overwritten, while the results counter grows by one with each result, won or
  // lost.
  stats.Set(BattleState::kBestStageStatsKey, std::to_string(battle.GetBestStage()));
  stats.Add(kResultsStatsKey, 1);

  if (loadoutRemainingText == BattleState::kLoadoutExpiredText) {
    PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::OneButton, Text(kLoadoutExpiredTitle),
                                                  Text(kLoadoutExpiredText),
                                                  UiEventHandler::Bind(this, &BattleScreenWindow::LeaveRunFromPrompt));
    // Keeps the next stage from starting while the prompt is open.
    countdownStopped = true;
    loadoutTimerActive = false;
  }
}

// The price is worked out anew on each call and shown even when the wallet cannot cover it; only
// the button's state depends on the wallet.
void BattleScreenWindow::SetRestartOffer(Button2D* button, Label2D* priceLabel) {
  const int32_t price = battle_screen::StageRestartPrice();
  if (priceLabel != nullptr) priceLabel->SetText(std::to_string(price));
  battle_screen::SetOfferEnabled(button, MainSceneController::GetWallet().HasPremium(price));
}

// Counts down to the next stage while the result panel is visible. It does not test
// countdownStopped itself, so its caller must: after the countdown has run out, another step would
// fall below zero again and advance the stage a second time.
void BattleScreenWindow::StepNextStageCountdown(float delta) {
  if (!battle_screen::Visible(resultPanel)) return;
  nextStageCountdown -= delta;
  // Exactly 0 still waits for the next step. With 0.1 left and a delta of 0.25 the value falls to
  // -0.15, is set to 0, and the button shows 0 rather than a negative number.
  if (nextStageCountdown < 0.0f) {
    nextStageCountdown = 0.0f;
    BattleState::Instance().AdvanceStage();
    StartNextStageTimer(kNextStageDelay);
    countdownStopped = true;
  }
  SetText(nextStageButton, TextWith(kNextStageButtonText, engine::SaturateToInt32(nextStageCountdown)));
}

}  // namespace game
