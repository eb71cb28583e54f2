// The launcher's board tile: the entry board's states 0 to 8 with sign-up,
// the on/off option, the standings and a countdown per timed state; a
// countdown that runs out asks for the board state once.
//
// The board model's names for what the tile reads: the state reply's four
// switches are, in order, the entry, signed-up, option and open flags; the
// extra flag is the states 1 and 5 flag; the standings are the slots'
// texts (names), descriptors (emblems), scores and current scores; the two
// bonuses are percentA and percentB.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/core/DurationFormatter.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/models/PlayerStateModel.h"
#include "game/net/messages/board/BoardState.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Draws the board tile from the shared PlayerStateModel and keeps its clock running.
// RefreshBoardTile picks a look from the clan id and the board state, and the chosen method shows
// either the open panel or the stage panel and hides the other. UpdateBoard then rewrites the
// clock from the countdown that belongs to the current state; when that countdown runs out it
// changes the model and requests the board state. The option handlers ask for confirmation first,
// then change the widgets at once and send the choice to the server.
constexpr std::array<std::string_view, 5> kOpenIcons = {"board_open_1", "board_open_2", "board_open_3",
                                                        "board_open_4", "board_open_5"};
constexpr int32_t kClanHintProfileValue = 8;
// A bonus shows while its value (100 plus the percent) is above this.
constexpr float kNoBonus = 100.0f;

constexpr int32_t kTextPreparation = 1552;
constexpr int32_t kTextStandings = 4527;
constexpr int32_t kTextStandingsTwo = 4528;
constexpr int32_t kTextClosed = 2567;
constexpr int32_t kTextClosedSecond = 2568;
constexpr int32_t kTextClosedThird = 3252;
constexpr int32_t kTextNotOpen = 4533;
constexpr int32_t kTextOptionCaption = 4526;
constexpr int32_t kTextOptionOn = 4524;
constexpr int32_t kTextOptionOff = 4525;
constexpr int32_t kTextBonus = 3272;
constexpr int32_t kTextOpenClock = 2628;
constexpr int32_t kTextOptionTitle = 4692;
constexpr int32_t kTextOptionToOn = 4693;
constexpr int32_t kTextOptionToOff = 4694;
constexpr int32_t kTextExtraNotice = 1660;
constexpr int32_t kTextStandingsNotice = 1657;

// Names of their own: inside the window's members a bare kOpen is the
// window's open state (0), which would read the entry switch.
enum BoardSwitch : size_t { kSwitchEntry = 0, kSwitchSignedUp = 1, kSwitchOption = 2, kSwitchOpen = 3 };

PlayerStateModel& Board() { return PlayerStateModel::Instance(); }
const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Pairs icon i with name i. Both arrays have five entries by type, so the shared index stays in
// range; an unset reference is skipped.
void FillIcons(const std::array<engine::Ref<Label2D>, 5>& icons) {
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i]) icons[i]->SetTexture(ResourceLoader::Instance().LoadCategory7Icon(kOpenIcons[i]));
  }
}
// The caption is one localized template whose argument is the localized word for on or off, so
// both words must fit the same sentence.
std::string OptionCaption(bool on) {
  return SafeFormat::Format(Text(kTextOptionCaption), Text(on ? kTextOptionOn : kTextOptionOff));
}
// The stored value includes the base of 100: 120 shows the group with 20 in the text, while
// exactly 100 hides the group. When hidden, the label keeps its old text, which is rewritten
// before it is shown again.
void ShowBonus(const engine::Ref<engine::GameObject>& group, const engine::Ref<Label2D>& label, float bonus) {
  const bool shown = bonus > kNoBonus;
  if (group) group->SetActive(shown);
  if (shown && label) label->SetText(SafeFormat::Format(Text(kTextBonus), bonus - kNoBonus));
}

// The blink rule: 600 s or less starts the clock's animation, more stops it.
void Blink(const engine::Ref<TimescaleIndependentAnimation>& animation, float remaining) {
  if (!animation) return;
  if (remaining <= BattleModeLauncherWindow::kBlinkSeconds) {
    // UpdateBoard calls this on each pass, so the playing check keeps the animation from being
    // started over and over while the clock stays in the blink range.
    if (!animation->IsPlaying()) animation->PlayDefault();
  } else if (animation->IsPlaying()) {
    animation->Stop();
  }
}

// Cuts toward zero instead of rounding: 59.9 gives 59, and a value such as -0.4 gives 0.
int32_t Whole(float seconds) { return static_cast<int32_t>(std::trunc(seconds)); }

}  // namespace

void BattleModeLauncherWindow::RefreshBoardTile() {
  // The clan check comes before the state switch, so a player without a clan gets the no-clan look
  // whatever state the model holds.
  if (ClanModel::Instance().GetClanId() <= 0) {
    ShowBoardNoClan();
    return;
  }
  switch (Board().state) {
    case BoardState::Empty0:
    case BoardState::Switches:
    case BoardState::SwitchesWithSide: ShowBoardOpen(false, false, false); break;
    case BoardState::Countdown2: ShowBoardPreparation(); break;
    case BoardState::Sides: ShowBoardStandings(); break;
    case BoardState::Battle: ShowBoardStandingsTwo(); break;
    case BoardState::Countdown6: ShowBoardOpen(true, false, false); break;
    case BoardState::Chained: ShowBoardOpen(true, true, false); break;
    case BoardState::Empty8: ShowBoardOpen(true, true, true); break;
    default: break;  // the tile stays as the last fill left it
  }
}

void BattleModeLauncherWindow::ShowOpenBonusMarkers() {
  // Uses the same threshold as ShowBonus but shows markers without a figure, and depends on
  // percentA alone.
  for (auto& marker : openBonusMarkers) SetShown(marker, Board().percentA > kNoBonus);
}

void BattleModeLauncherWindow::ShowStageBonuses() {
  ShowBonus(bonusAGroup, bonusALabel, Board().percentA);
  ShowBonus(bonusBGroup, bonusBLabel, Board().percentB);
}

void BattleModeLauncherWindow::ShowBoardNoClan() {
  SetShown(boardClanHint, PlayerProfile::Instance().GetValue(kClanHintProfileValue) > 0);
  Activate(boardOpenPanel, true);
  Activate(boardStagePanel, false);
  FillIcons(openIcons);
  // UpdateBoard does not check for a clan and can go on writing text to this label, so hiding it
  // is what keeps a clock off the no-clan look.
  SetShown(openClockLabel, false);
  ShowOpenBonusMarkers();
  SetShown(withdrawButton, false);
  SetShown(signUpButton, false);
  SetShown(boardEntryButton1, false);
  SetShown(boardExtraButton, false);
  Activate(noClanGroup, true);
  Activate(clanGroup, false);
  SetShown(boardStatusLabel, false);
}

// The three arguments build on each other: secondText and thirdText matter only when closed is
// true, and thirdText wins over secondText. With closed false, the model's flags decide between
// the not-open text and the sign-up controls.
void BattleModeLauncherWindow::ShowBoardOpen(bool closed, bool secondText, bool thirdText) {
  const PlayerStateModel& board = Board();
  Activate(boardOpenPanel, true);
  Activate(boardStagePanel, false);
  FillIcons(openIcons);
  SetShown(openClockLabel, true);
  // Clears what an earlier state left in the clock. UpdateBoard fills it again for the timed
  // states, but has no case for Empty0 and Empty8, so there it stays blank.
  SetLabel(openClockLabel, "");
  ShowOpenBonusMarkers();
  SetShown(noClanButton, false);
  // Shared by the two looks that offer no action. It also turns the status label on, so a caller
  // has to set that label's text afterwards.
  const auto hideButtons = [this] {
    SetShown(withdrawButton, false);
    SetShown(signUpButton, false);
    SetShown(boardEntryButton1, false);
    SetShown(boardExtraButton, false);
    Activate(noClanGroup, false);
    Activate(clanGroup, false);
    SetShown(boardStatusLabel, true);
  };
  if (closed) {
    hideButtons();
    SetLabel(boardStatusLabel, Text(thirdText ? kTextClosedThird : secondText ? kTextClosedSecond : kTextClosed));
    return;
  }
  // The open flag is tested before the entry, signed-up and option flags; while it is off, those
  // have no effect on the tile.
  if (!board.stateFlags[kSwitchOpen]) {
    hideButtons();
    SetLabel(boardStatusLabel, Text(kTextNotOpen));
    return;
  }
  const bool option = board.stateFlags[kSwitchOption];
  Activate(noClanGroup, false);
  Activate(clanGroup, true);
  SetLabel(optionCaption, OptionCaption(option));
  SetShown(optionOnMarker, option);
  SetShown(optionOffMarker, !option);
  // With the entry flag on, the player gets the entry button and the option row, and the signed-up
  // flag is not looked at. With it off, the row is hidden and sign-up or withdraw takes its place.
  if (board.stateFlags[kSwitchEntry]) {
    SetShown(withdrawButton, false);
    SetShown(signUpButton, false);
    SetShown(boardEntryButton1, true);
    SetShown(optionRow, true);
    if (optionToggle) optionToggle->SetOn(option);
  } else {
    SetShown(optionRow, false);
    SetShown(optionToggle, false);
    SetShown(boardEntryButton1, false);
    // This line and the next test the same flag in opposite senses, so exactly one of withdraw and
    // sign-up is offered.
    SetShown(withdrawButton, board.stateFlags[kSwitchSignedUp]);
    SetShown(signUpButton, !board.stateFlags[kSwitchSignedUp]);
  }
  SetShown(boardExtraButton, board.stateFlagA);
  // The notice has a key of its own, separate from the standings notice, so the two are tracked
  // independently.
  if (board.stateFlagA) ShowOneTimeNotice(kBoardExtraNoticeKey, kTextExtraNotice);
  SetShown(boardStatusLabel, false);
}

// Shares the stage panel with FillStandings. Parts that the other method turns on, such as the
// standings group and the extra objects, must be turned off here, or they would remain after a
// change from standings to preparation.
void BattleModeLauncherWindow::ShowBoardPreparation() {
  Activate(boardOpenPanel, false);
  Activate(boardStagePanel, true);
  ShowStageBonuses();
  Activate(preparationGroup, true);
  FillIcons(preparationIcons);
  for (auto& marker : stageBonusMarkers) SetShown(marker, Board().percentA > kNoBonus);
  SetShown(stageSpareElement, false);
  SetShown(stageClockLabel, true);
  SetShown(stageStatusLabel, true);
  SetLabel(stageStatusLabel, Text(kTextPreparation));
  SetShown(stageButton1, false);
  SetShown(stageButton2, false);
  Activate(standingsGroup, false);
  for (auto& element : stageHiddenElements) SetShown(element, false);
  for (auto& object : stageExtraObjects) Activate(object, false);
}

// Draws the standings for both battle states. The argument changes just the status text and which
// score a row shows; the rest of the layout is the same.
void BattleModeLauncherWindow::FillStandings(bool larger) {
  const PlayerStateModel& board = Board();
  Activate(boardOpenPanel, false);
  Activate(boardStagePanel, true);
  ShowStageBonuses();
  Activate(preparationGroup, false);
  for (auto& marker : stageBonusMarkers) SetShown(marker, board.percentA > kNoBonus);
  SetShown(stageSpareElement, false);
  SetShown(stageClockLabel, true);
  SetShown(stageStatusLabel, true);
  SetLabel(stageStatusLabel, Text(larger ? kTextStandingsTwo : kTextStandings));
  // The board model keeps no stage flag: pending(PlayerStateModel::GetStageFlag).
  SetShown(stageButton1, true);
  SetShown(stageButton2, false);
  Activate(standingsGroup, true);
  for (size_t j = 0; j < static_cast<size_t>(kRows); ++j) {
    SetLabel(standingsNames[j], board.slotTexts[j]);
    // In the larger mode a row shows the higher of its two scores: 120 stored and 150 current
    // gives 150, and 120 with 90 gives 120. In the other mode the stored score is shown as it is.
    const int32_t value = larger ? std::max(board.slotScores[j], board.currentScores[j]) : board.slotScores[j];
    SetLabel(standingsValues[j], std::to_string(value));
    if (standingsEmblems[j]) {
      standingsEmblems[j]->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(board.slotDescriptors[j]));
    }
    // The grid may have fewer rows than the standings, or empty ones; such a row still gets its
    // name, score and emblem and just goes without rank markers.
    if (j >= rankMarkerGrid.size() || rankMarkerGrid[j] == nullptr) continue;
    // Lights the marker whose index equals the row, so row 0 shows marker 0 and hides the others.
    // Hiding them on each fill clears whatever was lit before.
    for (size_t k = 0; k < rankMarkerGrid[j]->size(); ++k) SetShown((*rankMarkerGrid[j])[k], k == j);
  }
  for (auto& element : stageHiddenElements) SetShown(element, false);
  ShowOneTimeNotice(kBoardStandingsNoticeKey, kTextStandingsNotice);
  for (auto& object : stageExtraObjects) Activate(object, true);
}

void BattleModeLauncherWindow::ShowBoardStandings() { FillStandings(false); }
void BattleModeLauncherWindow::ShowBoardStandingsTwo() { FillStandings(true); }

// Works from the time each countdown was received rather than by subtracting frame times, so a
// delay between calls does not make the clock drift. It writes clocks and blinking only; the
// panels are left to RefreshBoardTile.
void BattleModeLauncherWindow::UpdateBoard() {
  PlayerStateModel& board = Board();
  const float now = engine::Time::realtimeSinceStartup();
  // Counts an open-panel or preparation countdown down; at 0 or below it
  // marks the countdown expired and asks for the state once.
  const auto expiring = [now](PlayerStateModel::Countdown& countdown) {
    // The receive time must come from the same startup clock as now. With 900 seconds received at
    // 1000.0 and now at 1250.4, 649.6 remain: the clock shows 649 and, being above 600, does not
    // blink.
    const float remaining = static_cast<float>(countdown.seconds) - (now - countdown.receivedAt);
    // This test has to come before the zero test. It recognises a countdown that has already run
    // out and returns without sending another request.
    if (countdown.seconds == kExpiredMarker) return std::pair{remaining, 0};
    if (remaining <= 0.0f) {
      // The marker is written into the model through the reference, so it outlasts this call and
      // stops the next one from asking again.
      countdown.seconds = kExpiredMarker;
      ServerApi::RequestBoardState();
      return std::pair{remaining, 0};
    }
    return std::pair{remaining, Whole(remaining)};
  };
  const auto openClock = [this](int32_t seconds) {
    SetLabel(openClockLabel, SafeFormat::Format(Text(kTextOpenClock), DurationFormatter::FormatClock(seconds)));
  };
  switch (board.state) {
    case BoardState::Switches:
    case BoardState::SwitchesWithSide: {
      const auto [remaining, shown] = expiring(board.countdown1);
      Blink(openClockAnimation, remaining);
      openClock(shown);
      break;
    }
    case BoardState::Countdown6:
    case BoardState::Chained: {
      const auto [remaining, shown] = expiring(board.countdown6);
      Blink(openClockAnimation, remaining);
      openClock(shown);
      break;
    }
    case BoardState::Countdown2: {
      const auto [remaining, shown] = expiring(board.countdown2);
      Blink(stageClockAnimation, std::max(0.0f, remaining));
      SetLabel(stageClockLabel, DurationFormatter::FormatClock(std::max(0, shown)));
      break;
    }
    case BoardState::Sides:
    case BoardState::Battle: {
      PlayerStateModel::Countdown& countdown =
          board.state == BoardState::Sides ? board.countdown3 : board.countdown4;
      const float elapsed = now - countdown.receivedAt;
      // Cuts the elapsed time, not the remainder, so this clock can read one second higher than
      // the others: 90 seconds with 30.7 elapsed shows 60 here, where the expiring helper would
      // show 59.
      const int32_t remaining = std::max(0, countdown.seconds - Whole(elapsed));
      Blink(stageClockAnimation, static_cast<float>(remaining));
      SetLabel(stageClockLabel, DurationFormatter::FormatClock(remaining));
      if (elapsed > static_cast<float>(countdown.seconds)) {
        // No expired marker is used in this branch. Leaving the state is what ends it: the next
        // update takes the Switches case and its own countdown, so this request is not repeated.
        board.state = BoardState::Switches;
        ServerApi::RequestBoardState();
      }
      break;
    }
    default:
      break;
  }
}

// ---- the option ----

void BattleModeLauncherWindow::OnOptionToggle(const UiEvent&) {
  PopupManager& popups = PopupManager::Instance();
  // The question is chosen from the model's flag and not from the toggle's position, since the
  // press may already have moved the toggle.
  if (Board().stateFlags[kSwitchOption]) {
    popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTextOptionTitle, kTextOptionToOff,
                              UiEventHandler::Bind(this, &BattleModeLauncherWindow::ConfirmOptionOff));
    return;
  }
  popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kTextOptionTitle, kTextOptionToOn,
                            UiEventHandler::Bind(this, &BattleModeLauncherWindow::ConfirmOptionOn),
                            UiEventHandler::Bind(this, &BattleModeLauncherWindow::RevertOptionToggle));
}

// Changes the widgets alone. Neither the caption, the model's flag nor the server is touched,
// which is why RevertOptionToggle can use it by itself.
void BattleModeLauncherWindow::SetOption(bool on) {
  if (optionToggle) optionToggle->SetOn(on);
  SetShown(optionOnMarker, on);
  SetShown(optionOffMarker, !on);
}

void BattleModeLauncherWindow::ConfirmOptionOn(const UiEvent&) {
  // The tile shows the new choice before the server has answered. The next ShowBoardOpen draws the
  // option from the model's flag again.
  SetOption(true);
  SetLabel(optionCaption, OptionCaption(true));
  ServerApi::SetBoardSwitch(true);
}

void BattleModeLauncherWindow::ConfirmOptionOff(const UiEvent&) {
  SetOption(false);
  SetLabel(optionCaption, OptionCaption(false));
  ServerApi::SetBoardSwitch(false);
}

// Bound only to the question about turning the option on, so off is the position to go back to.
void BattleModeLauncherWindow::RevertOptionToggle(const UiEvent&) { SetOption(false); }

}  // namespace game
