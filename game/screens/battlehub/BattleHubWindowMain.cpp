// The battle hub's main page: the four tiles, the search and its payment,
// the daily and event timers, the tile lock and the close.
#include <initializer_list>
#include <string>

#include "game/api/ServerApiBattle.h"
#include "game/api/ServerApiLobby.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BattleState.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/flow/GameFlowController.h"
#include "game/net/messages/RunState.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battlehub/BattleHubPages.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Up to this tutorial step the attack tile only explains itself.
constexpr int32_t kAttackTutorialStep = 2398;
// From this step the daily group shows during the tutorial.
constexpr int32_t kDailyGroupStep = 2400;
// The lobby tile's tags that ask for the lobby; others do nothing.
constexpr int32_t kLobbyAutoTag = -1;
constexpr int32_t kLobbyTapTag = 0;
constexpr std::string_view kStarsSeparator = " / ";

// A null reference is skipped, so callers can pass any element without checking first that the
// window has it.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// Changes only the text: a label that was hidden stays hidden until something calls SetVisible or
// SetShown on it.
template <class T>
void SetLabel(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string Text(int32_t textId) { return LocalizedStringTable::Instance().GetText(textId); }

// Takes raw pointers so that one list can hold every tile, and skips null entries so that a
// missing tile does not stop the others from being switched.
void SetTilesInput(std::initializer_list<Button2D*> tiles, bool on) {
  for (Button2D* tile : tiles) {
    if (tile == nullptr) continue;
    if (on) {
      tile->Enable();
    } else {
      tile->Disable();
    }
  }
}

// State 2 shows the clock of the seconds, 0 hides it; 1 and unknown
// states leave the labels and the count as they are.
bool RedrawRecord(RunState state, int32_t seconds, int32_t stateText2, int32_t stateText0,
                  const engine::Ref<Label2D>& stateLabel, const engine::Ref<Label2D>& countdownLabel) {
  if (state == RunState::Finished) {
    if (stateLabel) stateLabel->SetTextById(stateText2);
    // Writes the stored seconds without making the label visible. After a None state has hidden
    // it, TickRecord is what shows it again and replaces the text with the time remaining.
    SetLabel(countdownLabel, DurationFormatter::FormatClock(seconds));
    return true;
  }
  if (state == RunState::None) {
    if (stateLabel) stateLabel->SetTextById(stateText0);
    SetShown(countdownLabel, false);
    return true;
  }
  // False tells the caller that nothing was redrawn, so the refresh methods return before touching
  // their count label.
  return false;
}

// A finished record counts down to its end on the label; once the end has
// passed, its group hides and the record is asked for again, once until a
// reply writes it.
template <class Record>
void TickRecord(Record& run, const engine::Ref<Element2D>& group, const engine::Ref<Label2D>& label,
                void (*askAgain)()) {
  if (run.state != RunState::Finished) return;
  const int32_t remaining = BattleHubPages::RemainingSeconds(run.receivedAt, run.seconds);
  // The remaining time is worked out from receivedAt and seconds on every tick and neither is
  // changed here, so uneven ticks add no drift. A result of 0 still shows on the clock; the group
  // hides from -1 down.
  if (remaining < 0) {
    SetShown(group, false);
    if (!run.askedAgain) {
      // Set before the request goes out, so later ticks that still find the record expired do not
      // send another one.
      run.askedAgain = true;
      askAgain();
    }
    return;
  }
  if (label) {
    label->SetVisible(true);
    label->SetText(DurationFormatter::FormatClock(remaining));
  }
}

}  // namespace

void BattleHubWindow::RefreshTileValues() {
  SetLabel(scoreLabel, std::to_string(PlayerData::GetScore()));
  const std::string cost = std::to_string(BattleHubPages::SearchCost());
  SetLabel(searchCostLabel, cost);
  SetLabel(searchCostLabel2, cost);
  // This changes the look only. A click still goes through OnAttackTile, which does not test the
  // cost itself but hands over to RequestSearchPayment.
  if (attackButtonLook) attackButtonLook->SetDisabledLook(!BattleHubPages::CanAffordSearch());
  const CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  // Each stage counts for three stars, so 20 stars over 12 stages reads "20 / 36". Both labels get
  // the same text.
  const std::string stars =
      std::to_string(campaign.totalStars) + std::string(kStarsSeparator) + std::to_string(3 * campaign.stageTotal);
  SetLabel(campaignStarsLabel, stars);
  SetLabel(campaignStarsLabel2, stars);
}

// Uses the same cost and the same affordability test as the attack tile, because a rematch is paid
// for as an ordinary search. ConfirmRematchSearch calls it again once the payment step has passed.
void BattleHubWindow::RefreshRematchCost() {
  const std::string cost = std::to_string(BattleHubPages::SearchCost());
  SetLabel(rematchCostLabel, cost);
  SetLabel(rematchCostLabel2, cost);
  if (rematchButtonLook) rematchButtonLook->SetDisabledLook(!BattleHubPages::CanAffordSearch());
}

// ---- the opponent search ----

void BattleHubWindow::OnAttackTile(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // The limit is inclusive: at step 2398 the box still appears, and from 2399 on, or once the
  // tutorial is done, the click goes on to the payment.
  if (!tutorial.IsDone() && tutorial.GetStep() <= kAttackTutorialStep) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            SafeFormat::Format(Text(kAttackTutorialText), BattleState::GetUnlockLevel()));
    return;
  }
  engine::Ref<BattleHubWindow> self(this);
  // The search runs in stages: RequestSearchPayment, then ConfirmOpponentSearch, then
  // ConfirmSearch, then StartOpponentSearch. Each callback holds its own reference and tests it
  // before use, so an empty one ends the chain quietly.
  BattleHubPages::RequestSearchPayment(this, [self] {
    if (self) self->ConfirmOpponentSearch();
  });
}

void BattleHubWindow::OnRematchButton(const UiEvent&) {
  engine::Ref<BattleHubWindow> self(this);
  BattleHubPages::RequestSearchPayment(this, [self] {
    if (self) self->ConfirmRematchSearch();
  });
}

void BattleHubWindow::ConfirmOpponentSearch() {
  engine::Ref<BattleHubWindow> self(this);
  BattleHubPages::ConfirmSearch([self] {
    if (self) self->StartOpponentSearch();
  });
}

// Redraws the rematch price, then joins the same path as the attack tile, so both kinds of search
// end in StartOpponentSearch.
void BattleHubWindow::ConfirmRematchSearch() {
  RefreshRematchCost();
  ConfirmOpponentSearch();
}

// Swaps the main page for the search panel and its overlay and marks a search as pending. It sends
// no request itself. The elapsed time goes back to zero so that an earlier search's time is not
// carried over.
void BattleHubWindow::StartOpponentSearch() {
  SetShown(mainPage, false);
  SetShown(searchPanel, true);
  SetShown(searchOverlay, true);
  searchPending = true;
  searchElapsed = 0.0f;
}

// ---- the event and lobby tiles ----

void BattleHubWindow::OnEventTile(const UiEvent&) {
  if (!BattleState::IsLevelFeatureUnlocked()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            SafeFormat::Format(Text(kEventLockedText), BattleState::GetUnlockLevel()));
    return;
  }
  Suspend();
  if (LadderWindow* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>()) ladder->Open();
}

void BattleHubWindow::OnLobbyTile(const UiEvent& event) {
  if (!FeatureLobbyModel::IsUnlocked()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            SafeFormat::Format(Text(kLobbyLockedText), FeatureLobbyModel::MinLevel));
    return;
  }
  auto* button = event.GetSenderAs<Button2D>();
  if (button == nullptr) return;
  // The tag is read from the button that sent the event, so an event whose sender is not a
  // Button2D has already been dropped above.
  const int32_t tag = button->GetData<int32_t>(kTagKey);
  if (tag == kLobbyAutoTag || tag == kLobbyTapTag) RequestLobbyEntry();
}

void BattleHubWindow::RequestLobbyEntry() { ServerApi::RequestLobbyState(1); }

// Imitates a tap by sending a click with the tile as its sender, which is what OnLobbyTile needs
// to find the tag. The tag stays at -1 afterwards; a later real tap still works because
// OnLobbyTile accepts both -1 and 0.
void BattleHubWindow::ClickLobbyTile() {
  if (!lobbyTileButton) return;
  lobbyTileButton->SetData(kTagKey, kLobbyAutoTag);
  lobbyTileButton->DispatchEvent(UiEvent(UiEventKind::Click, lobbyTileButton.Get()));
}

// Gives the tile its locked appearance and hides its details. The button's input is left alone, so
// a tap can still bring up the box with the required level.
void BattleHubWindow::ShowLobbyLocked(const std::string& text) {
  if (lobbyTileLook) lobbyTileLook->SetDisabledLook(true);
  SetShown(lobbyElementF, false);
  SetShown(lobbyInfoLabel, false);
  SetShown(lobbyLabelC, false);
  SetLabel(lobbyLockedLabel, text);
  SetShown(lobbyElementE, false);
  SetShown(lobbyElementA, false);
  SetShown(lobbyElementB, false);
}

// Returns from the lobby pages to the main page without closing the window. It serves as an event
// handler and also as the action of the expiry box; the event itself is not used.
void BattleHubWindow::LeaveLobbyPages(const UiEvent&) {
  FeatureLobbyModel::Instance().battleEnded = false;
  PlayerData::RequestPlayerInfo();
  SetShown(lobbyStagePage, false);
  SetShown(lobbyLineupPage, false);
  SetShown(lobbyExtraElement, false);
  SetShown(mainPage, true);
  // Keep this list equal to the ones in LockTilesBriefly and CreateTileRestoreRoutine. A tile that
  // is locked there but missing from the restoring lists would stay disabled.
  SetTilesInput({attackTileButton.Get(), campaignTileButton.Get(), eventTileButton.Get(), lobbyTileButton.Get()},
                true);
  // The level bound is inclusive: a value equal to MinLevel asks for the schedule, and anything
  // lower draws the locked tile.
  if (PlayerProfile::Instance().GetValue(MainSceneController::kMainBuildingType) >= FeatureLobbyModel::MinLevel) {
    ServerApi::RequestLobbySchedule();
  } else {
    ShowLobbyLocked(SafeFormat::Format(Text(kLobbyLockedText), FeatureLobbyModel::MinLevel));
  }
}

// ---- the tile lock and the expiry countdown ----

void BattleHubWindow::LockTilesBriefly() {
  SetTilesInput({attackTileButton.Get(), campaignTileButton.Get(), eventTileButton.Get(), lobbyTileButton.Get()},
                false);
  StartCoroutine(CreateTileRestoreRoutine());
}

engine::IEnumerator BattleHubWindow::CreateTileRestoreRoutine() {
  co_await engine::WaitForSeconds{kTileLockSeconds};
  SetTilesInput({attackTileButton.Get(), campaignTileButton.Get(), eventTileButton.Get(), lobbyTileButton.Get()},
                true);
}

// The caller must set expiryCountdownSeconds first, as it is not reset here. The previous routine
// is stopped because two of them would both decrement the same field and make the count run too
// fast.
void BattleHubWindow::StartExpiryCountdown() {
  if (expiryCountdown) StopCoroutine(expiryCountdown);
  expiryCountdown = StartCoroutine(ExpiryCountdownRoutine());
}

engine::IEnumerator BattleHubWindow::ExpiryCountdownRoutine() {
  while (expiryCountdownSeconds >= 0) {
    // The decrement comes before the wait. Starting from 3, the count goes to 2 and waits, to 1
    // and waits, then to 0 and shows the box, after two waits. A start of 0 or 1 shows it at once,
    // and a negative start ends without a box.
    --expiryCountdownSeconds;
    if (expiryCountdownSeconds > 0) {
      co_await engine::WaitForSeconds{1.0f};
      continue;
    }
    // The box's button takes the player back from the lobby pages.
    engine::Ref<BattleHubWindow> self(this);
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, Text(kExpiryTitleText), Text(kExpiryText),
                                            UiEventHandler([self](const UiEvent& event) {
                                              if (self) self->LeaveLobbyPages(event);
                                            }));
    co_return;
  }
}

// ---- the daily and event records ----

void BattleHubWindow::RefreshDailyTimer() {
  const DailyRunRecord* run = GameFlowController::Instance().GetDailyRun();
  if (run == nullptr) return;
  const TutorialManager& tutorial = TutorialManager::Instance();
  // Before step 2400 of an unfinished tutorial the group keeps its current visibility instead of
  // being hidden, while the labels below are still updated.
  if (tutorial.IsDone() || tutorial.GetStep() >= kDailyGroupStep) SetShown(dailyGroup, true);
  if (!RedrawRecord(run->state, run->seconds, kDailyFinishedText, kDailyNoneText, dailyStateLabel,
                    dailyCountdownLabel)) {
    return;
  }
  if (dailyCountLabel) {
    dailyCountLabel->SetVisible(true);
    dailyCountLabel->SetText(std::to_string(run->count));
  }
}

void BattleHubWindow::RefreshEventTimer() {
  const TimedRunRecord* run = BattleState::Instance().timedRun.get();
  if (run == nullptr) return;
  SetShown(eventTimerGroup, true);
  // The same text id is passed for both states, so a finished and an empty record differ here only
  // in the countdown label.
  if (!RedrawRecord(run->state, run->seconds, kEventStateText, kEventStateText, eventStateLabel,
                    eventCountdownLabel)) {
    return;
  }
  if (eventCountLabel) {
    eventCountLabel->SetVisible(true);
    eventCountLabel->SetText(std::to_string(run->count));
  }
}

void BattleHubWindow::TickDailyTimer() {
  // The record is passed on by reference because TickRecord writes its askedAgain flag. Without a
  // record the tick does nothing.
  if (DailyRunRecord* run = GameFlowController::Instance().GetDailyRun()) {
    TickRecord(*run, dailyGroup, dailyCountdownLabel, &ServerApi::RequestDailyRun);
  }
}

void BattleHubWindow::TickEventTimer() {
  if (TimedRunRecord* run = BattleState::Instance().timedRun.get()) {
    TickRecord(*run, eventTimerGroup, eventCountdownLabel, &ServerApi::RequestTimedRun);
  }
}

// ---- leaving ----

void BattleHubWindow::OpenPlayerRows(const UiEvent&) {
  // The hub is suspended before the other window opens, in the same order as in OnEventTile.
  Suspend();
  if (PlayerRowsWindow* rows = WindowManager::Instance().GetOrCreate<PlayerRowsWindow>()) rows->Open();
}

void BattleHubWindow::OnCloseLobbyClicked(const UiEvent&) { CloseWindow(); }

void BattleHubWindow::CloseWindow() {
  // Unlike LeaveLobbyPages, which clears only battleEnded, closing also drops replyPending. Both
  // flags live in the shared model and would otherwise keep their values after this window has
  // closed.
  FeatureLobbyModel::Instance().replyPending = false;
  FeatureLobbyModel::Instance().battleEnded = false;
  PlayerData::RequestPlayerInfo();
  Close(false);
}

}  // namespace game
