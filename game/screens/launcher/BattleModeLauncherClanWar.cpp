// The launcher's clan war tile: no clan, the search (counting down, or
// waiting for the opponent), the running war, its result, or the idle panel
// from which leaders and officers start a search.
//
// The war's records carry their own names: the registration is the war
// room's record (its value and the player's opt-in flag), the timing's grade
// is its tier and its result value the copy of the third phase's time, the
// reward row is the match pair row of (grade, outcome) with the percent and
// the personal amount, and a summary's figures 1 and 2 and its score are its
// side values and its tie-break value.

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/api/ServerApiBoard.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/PlayerProfile.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/platform/ClientSettings.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Shows one of four panels for the clan war (idle, search, running war, result) from ClanWarState
// and ClanWarModel. RefreshClanWarTile chooses the panel and loads the three phase counters from
// the war's timing; UpdateClanWar then lowers them by the frame time, writes the clocks and moves
// on to the waiting search or the result when time runs out. The two share the counters, so a
// refresh must come first for a scheduled war. Starting a search goes from the button through a
// confirmation to StartWarSearch, with searchFillCounter telling the search panel when to build
// its member list.
constexpr std::string_view kSeparator = "/";
constexpr std::string_view kFigureSuffix = "+";
constexpr std::string_view kPlaceholder = "?";
constexpr std::string_view kSearchText = "Opponent search";
constexpr std::string_view kSearchIcon = "war_search";
constexpr std::string_view kFigureAIcon = "war_figure_a";
constexpr std::string_view kFigureBIcon = "war_figure_b";
constexpr std::string_view kVictorySuffix = "_victory";
constexpr std::string_view kDefeatSuffix = "_defeat";
constexpr std::array<std::string_view, 6> kIdleIcons = {"war_idle_1", "war_idle_2", "war_idle_3",
                                                        "war_idle_4", "war_idle_5", "war_idle_6"};
// The profile value a player without a clan needs for the clan hint.
constexpr int32_t kClanHintProfileValue = 8;
// The result phase hides the scores and banners for its first 300 s.
constexpr int32_t kResultHoldSeconds = 300;
// The running panel subtracts the player's used attacks from this: one used gives 1/2.
constexpr int32_t kAttacksPerMember = 2;

constexpr int32_t kTextRunningPhase1 = 4527;
constexpr int32_t kTextRunningPhase2 = 4528;
constexpr int32_t kTextResultPhase = 4529;
constexpr int32_t kTextDraw = 4575;
constexpr int32_t kTextNoClan = 4607;
constexpr int32_t kTextStartTitle = 4517;
constexpr int32_t kTextStartConfirm = 4519;
constexpr int32_t kTextNoTier = 4532;

// The outcomes of ClanWarModel::GetLeadingSide.
enum class WarOutcome : int32_t { OwnAhead = 1, OpponentAhead = 2, Level = 3 };

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Leaves an active object alone. UpdateClanWar can redraw a panel on each frame, so this avoids
// repeated activation calls.
void ActivateIfInactive(const engine::Ref<engine::GameObject>& object) {
  if (object && !object->activeSelf()) object->SetActive(true);
}
std::string Joined(int32_t a, int32_t b) { return std::to_string(a) + std::string(kSeparator) + std::to_string(b); }

// The index runs over the window's icons and also reads kIdleIcons, so the window must not hold
// more than six of them.
void FillIdleIcons(BattleModeLauncherWindow& w) {
  for (size_t i = 0; i < w.idleIcons.size(); ++i) {
    if (w.idleIcons[i]) w.idleIcons[i]->SetTexture(ResourceLoader::Instance().LoadCategory7Icon(kIdleIcons[i]));
  }
}

// The amount scaled by the row's percent, rounded up, in single precision.
int32_t Scaled(int32_t percent, int32_t amount) {
  return static_cast<int32_t>(std::ceil(static_cast<float>(percent) * static_cast<float>(amount) / 100.0f));
}

}  // namespace

// The order of the tests sets the priority: no clan, then a search with a running clock, then a
// scheduled war, then the idle cases. The first match draws the tile and returns.
void BattleModeLauncherWindow::RefreshClanWarTile() {
  ClanWarState& state = ClanWarState::Instance();
  if (ClanModel::Instance().GetClanId() < 1) {
    SetShown(clanWarClanHint, PlayerProfile::Instance().GetValue(kClanHintProfileValue) >= 1);
    ShowClanWarNoClan();
    return;
  }
  SetShown(clanWarClanHint, false);
  if (state.IsFlagSet()) {
    ShowClanWarSearch(false);
    return;
  }
  if (state.IsWarScheduled()) {
    // The dereference relies on a scheduled war having a timing record.
    const ClanWarTiming& timing = *state.GetTiming();
    phase1Remaining = static_cast<float>(timing.phase1Seconds);
    phase2Remaining = static_cast<float>(timing.phase2Seconds);
    phase3Remaining = static_cast<float>(timing.phase3Seconds);
    // Time left in either of the first two phases means the war is running. With 0, 600 and 1800
    // seconds the running panel is drawn; with 0, 0 and 1800 the result is.
    if (phase1Remaining > 0.0f || phase2Remaining > 0.0f) {
      ShowClanWarRunning();
    } else {
      ShowClanWarResult();
    }
    return;
  }
  // Any state that is neither a search, a scheduled war nor idle leaves the tile as it was last
  // drawn.
  if (!state.IsIdle()) return;
  // The waiting look is used if it has been drawn before, or if a request is out and has not been
  // closed.
  if (searchShown || (state.GetWaitFlag() && !state.GetClosedFlag())) {
    ShowClanWarSearch(true);
    return;
  }
  ShowClanWarIdle();
}

// Handles one situation per call: a search clock, no war, or a war's phases. The first two return
// early, so the phase counters go down only while a war is scheduled.
void BattleModeLauncherWindow::UpdateClanWar(float dt) {
  ClanWarState& state = ClanWarState::Instance();
  if (state.IsFlagSet()) {
    // Both operands are widened before the subtraction, so it cannot overflow 32 bits. A 300
    // second search started 120 seconds ago leaves 180; after 330 seconds the result is -30, which
    // switches to the waiting look and is then raised to 0.
    int64_t remaining = int64_t{state.searchSeconds} - int64_t{GameClock::SecondsSince(state.searchStampMs)};
    if (remaining < 0) {
      ShowClanWarSearch(true);
      remaining = 0;
    }
    SetLabel(searchClock, DurationFormatter::Format(static_cast<int32_t>(remaining)));
    return;
  }
  if (!state.IsWarScheduled()) {
    // While a search request is out the tile keeps the search it drew for
    // it (a start pressed again would send a second search); its answer,
    // or a refusal, brings the idle panel back.
    if (state.GetWaitFlag() && !state.GetClosedFlag()) return;
    ShowClanWarIdle();
    return;
  }
  // Decides whether phase 2 counts in this call. It does so once phase 1 has reached zero,
  // including the very call in which that happens.
  bool countSecond = false;
  if (phase1Remaining > 0.0f) {
    phase1Remaining -= dt;
    // Clamping to exactly zero is what makes the equality test on the next line reliable.
    if (phase1Remaining < 0.0f) phase1Remaining = 0.0f;
    countSecond = phase1Remaining == 0.0f;
  } else {
    countSecond = true;
  }
  if (countSecond) {
    // The full frame time is taken here even if phase 1 used part of it. With 0.01 s left in phase
    // 1 and a frame of 0.016 s, phase 1 ends at 0 and phase 2 still loses 0.016 s.
    phase2Remaining -= dt;
    if (phase2Remaining < 0.0f) phase2Remaining = 0.0f;
    if (phase1Remaining <= 0.0f && phase2Remaining <= 0.0f) {
      phase3Remaining -= dt;
      if (phase3Remaining < 0.0f) {
        phase3Remaining = 0.0f;
      } else {
        // Redrawn on each update until phase 3 is used up. The result panel compares the remaining
        // time with its hold, so these repeated calls make the scores and banners appear without a
        // refresh.
        ShowClanWarResult();
      }
    }
  }
  int32_t textId = 0;
  float counter = 0.0f;
  // The first phase with time left supplies both name and clock, so a later phase is not named
  // while an earlier one is still counting.
  if (phase1Remaining > 0.0f) {
    textId = kTextRunningPhase1;
    counter = phase1Remaining;
  } else if (phase2Remaining > 0.0f) {
    textId = kTextRunningPhase2;
    counter = phase2Remaining;
  } else if (phase3Remaining > 0.0f) {
    textId = kTextResultPhase;
    counter = phase3Remaining;
  }
  // With no time left in any phase, the labels keep their last text.
  if (textId == 0) return;
  SetLabel(phaseNameLabel, Text(textId));
  SetLabel(phaseClockLabel, DurationFormatter::FormatClock(static_cast<int32_t>(std::trunc(counter))));
}

void BattleModeLauncherWindow::ShowClanWarSearch(bool waiting) {
  // OnStartWarButton sets the counter to -1, so the first fill after it arrives at 0 and builds
  // the member list. Later fills count 1, 2 and so on and leave the existing rows alone.
  ++searchFillCounter;
  // RefreshClanWarTile reads this flag, so a later refresh in the idle state returns to the
  // waiting look.
  if (waiting) searchShown = true;
  Activate(warIdlePanel, false);
  Activate(warRunningPanel, false);
  Activate(warResultPanel, false);
  ActivateIfInactive(warSearchPanel);
  const ClanInfo& clan = ClanModel::Instance().ownClan;
  if (searchFillCounter == 0 && memberList) {
    // Old rows are removed before new ones are added; otherwise names from an earlier search would
    // stay in the list.
    memberList->Clear();
    std::vector<std::string> names;
    for (const auto& [userId, member] : clan.members) {
      // Status flag 1 is the member's war opt-in, as the clan window keeps it.
      if (member.GetStatusFlag(1)) names.push_back(member.nickname);
    }
    const std::vector<Element2D*> rows = memberList->AddItems(static_cast<int32_t>(names.size()));
    // The loop stops at the shorter of the two lists, so an unexpected number of rows cannot read
    // past the names.
    for (size_t i = 0; i < rows.size() && i < names.size(); ++i) {
      if (rows[i] == nullptr) continue;
      if (Label2D* label = rows[i]->gameObject()->GetComponentInChildren<Label2D>(); label != nullptr) {
        label->SetText(names[i]);
      }
    }
    memberList->gameObject()->SetActive(true);
  }
  SetLabel(searchClanName, clan.name);
  if (searchClanEmblem) searchClanEmblem->SetTexture(clan.LoadEmblemIcon());
  SetLabel(searchFixedText, std::string(kSearchText));
  if (searchFixedIcon) searchFixedIcon->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(kSearchIcon));
  // From here on the argument splits the panel: the countdown look has the clock and tier, the
  // waiting look has its two groups and the button. Each element is set in both cases, so
  // switching looks leaves nothing behind.
  Activate(searchCountdownGroup, !waiting);
  Activate(searchWaitingGroups[0], waiting);
  Activate(searchWaitingGroups[1], waiting);
  SetShown(searchClock, !waiting);
  SetShown(tierLabel, !waiting);
  SetShown(searchPanelButton, waiting);
  if (waiting) {
    if (memberList) {
      memberList->Clear();
      memberList->gameObject()->SetActive(false);
    }
    return;
  }
  // Blanked so no older time is visible until UpdateClanWar writes the remaining seconds.
  SetLabel(searchClock, "");
  const int32_t tier = ClanWarState::Instance().GetCurrentTier();
  SetLabel(tierLabel, Joined(tier, tier));
}

// Used for both sides on both the running and the result panel. The score is not written here,
// because only the result panel fills it.
void BattleModeLauncherWindow::FillSide(const SideFigures& figures, const ClanWarSideSummary& summary) {
  SetLabel(figures.name, summary.clanName);
  if (figures.emblem) {
    figures.emblem->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(std::to_string(summary.emblem)));
  }
  // Shows attacks left, not attacks used: 7 used out of 20 reads 13/20.
  SetLabel(figures.attacks, Joined(summary.maxAttacks - summary.attacksUsed, summary.maxAttacks));
  if (figures.starsBar) {
    // The bar takes a fraction, so 18 of 30 stars gives 0.6. The cast comes before the division to
    // avoid whole-number division, and a maximum of 0 gives an empty bar instead of dividing by
    // zero.
    figures.starsBar->SetValue(summary.maxStars != 0
                                   ? static_cast<float>(summary.stars) / static_cast<float>(summary.maxStars)
                                   : 0.0f);
  }
  SetLabel(figures.stars, Joined(summary.stars, summary.maxStars));
}

void BattleModeLauncherWindow::ShowClanWarRunning() {
  const ClanWarModel& model = ClanWarModel::Instance();
  const auto& own = model.GetOwnSummary();
  const auto& opponent = model.GetOpponentSummary();
  // Both summaries are needed before anything is drawn. If one is missing, the current panel stays
  // up and the data is requested. UpdateClanWar does not call this method, so the request goes out
  // per refresh and not per frame.
  if (!own || !opponent) {
    // Its reply refreshes this tile.
    ServerApi::RequestClanWarOverview();
    return;
  }
  Activate(warIdlePanel, false);
  ActivateIfInactive(warRunningPanel);
  Activate(warResultPanel, false);
  Activate(warSearchPanel, false);
  const auto& participant = model.GetOwnParticipant();
  if (!participant && runningWarButton && stageButton2) runningWarButton->SetText(stageButton2->GetText());
  FillSide(runningOwn, *own);
  FillSide(runningOpponent, *opponent);
  if (figureALabel) {
    figureALabel->SetTexture(ResourceLoader::Instance().LoadCategory27Icon(kFigureAIcon));
    figureALabel->SetText(std::to_string(own->sideValueB) + std::string(kFigureSuffix));
  }
  if (figureBLabel) {
    figureBLabel->SetTexture(ResourceLoader::Instance().LoadCategory27Icon(kFigureBIcon));
    figureBLabel->SetText(std::to_string(own->sideValueA) + std::string(kFigureSuffix));
  }
  // Without a participant record for the player there are no attacks to count, so the group and
  // its label are hidden.
  SetShown(ownAttacksLeftGroup, participant != nullptr);
  SetShown(ownAttacksLeftLabel, participant != nullptr);
  if (participant) {
    SetLabel(ownAttacksLeftLabel, Joined(kAttacksPerMember - participant->attacksUsed, kAttacksPerMember));
  }
}

void BattleModeLauncherWindow::ShowClanWarResult() {
  Activate(warIdlePanel, false);
  Activate(warRunningPanel, false);
  ActivateIfInactive(warResultPanel);
  Activate(warSearchPanel, false);
  ClanWarModel& model = ClanWarModel::Instance();
  const auto& own = model.GetOwnSummary();
  const auto& opponent = model.GetOpponentSummary();
  // Each side is filled on its own, so a missing summary leaves that side's old figures and does
  // not hold back the other.
  if (own) {
    FillSide(resultOwn, *own);
    SetLabel(resultOwn.score, std::to_string(own->tieBreakValue));
  }
  if (opponent) {
    FillSide(resultOpponent, *opponent);
    SetLabel(resultOpponent.score, std::to_string(opponent->tieBreakValue));
  }
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  const int32_t outcome = model.GetLeadingSide();
  // The reward row depends on both the tier and the outcome. Without a timing the row is null as
  // well, so the return below also protects the later reads through the timing pointer.
  const auto row = timing != nullptr ? GameDataRegistry::Instance().GetMatchPairKeyRow(timing->tier, outcome) : nullptr;
  if (!row) return;
  // Without a war record, a default one stands in so that the reward lines can still be computed.
  ClanWarRecord record = model.warRecord ? *model.warRecord : ClanWarRecord{};
  const int32_t percent = row->value1;
  // The order here is the order of the reward labels. The loop below indexes this array by label,
  // so a sixth label would read past its end.
  const std::array<int32_t, 5> amounts = {Scaled(percent, record.walletAmount1), Scaled(percent, record.walletAmount2),
                                          Scaled(percent, record.walletAmount3), Scaled(percent, record.cappedPoints),
                                          Scaled(percent, record.counterPoints)};
  // The personal amount goes only to a player who took part; others see 0. Unlike the five clan
  // amounts, it is not scaled by the percent.
  const int32_t personal = model.GetOwnParticipant() ? row->value2 : 0;
  for (size_t k = 0; k < rewardLabels.size(); ++k) SetLabel(rewardLabels[k], std::to_string(amounts[k]));
  SetLabel(personalRewardLabel, std::to_string(personal));

  const std::string language(ClientSettings::LanguageName(ClientSettings::Instance().GetLanguageIndex()));
  if (victoryBanner) {
    // The banner name is the language name plus a suffix, so each supported language needs a
    // victory and a defeat image of its own.
    victoryBanner->SetTexture(ResourceLoader::Instance().LoadScaledPrefab(language + std::string(kVictorySuffix)));
  }
  if (defeatBanner) {
    defeatBanner->SetTexture(ResourceLoader::Instance().LoadScaledPrefab(language + std::string(kDefeatSuffix)));
  }
  SetLabel(drawLabel, Text(kTextDraw));
  // Hidden first on each draw; only the level outcome below turns it on again.
  SetShown(drawLabel, false);
  // With 3600 seconds for the phase the limit is 3300: at 3400 remaining the outcome is still held
  // back, and at 3300 it is shown. During the hold the personal amount written above is replaced
  // by the placeholder.
  if (phase3Remaining > static_cast<float>(timing->phase3Shown - kResultHoldSeconds)) {
    SetShown(resultOwn.score, false);
    SetShown(resultOpponent.score, false);
    SetShown(victoryBanner, false);
    SetShown(defeatBanner, false);
    SetLabel(personalRewardLabel, std::string(kPlaceholder));
    return;
  }
  // The hold hides both scores, so they have to be switched on again once it is over.
  SetShown(resultOwn.score, true);
  SetShown(resultOpponent.score, true);
  // The level outcome hides both banners and shows the draw text; the other two show one banner
  // each. A value outside the three leaves the banners as they were.
  switch (static_cast<WarOutcome>(outcome)) {
    case WarOutcome::Level:
      SetShown(victoryBanner, false);
      SetShown(defeatBanner, false);
      SetShown(drawLabel, true);
      break;
    case WarOutcome::OpponentAhead:
      SetShown(victoryBanner, false);
      SetShown(defeatBanner, true);
      break;
    case WarOutcome::OwnAhead:
      SetShown(victoryBanner, true);
      SetShown(defeatBanner, false);
      break;
    default:
      break;
  }
}

void BattleModeLauncherWindow::ShowClanWarIdle() {
  ActivateIfInactive(warIdlePanel);
  Activate(warRunningPanel, false);
  Activate(warResultPanel, false);
  Activate(warSearchPanel, false);
  FillIdleIcons(*this);
  // A player who can manage the war gets the start button and no opt-in buttons; the others get
  // the information block and at most one opt-in button.
  if (ClanWarState::CanManageWar()) {
    Activate(nonManagerInfo, false);
    SetShown(startButton, true);
    SetShown(optInButtonA, false);
    SetShown(optInButtonB, false);
    return;
  }
  Activate(nonManagerInfo, true);
  SetShown(startButton, false);
  const ClanWarRoomInfo* registration = ClanWarState::Instance().GetRoomInfo();
  // The two buttons follow opposite values of the same flag, so one of them shows when a
  // registration exists. Without one, both stay hidden.
  SetShown(optInButtonA, registration != nullptr && registration->roomFlag);
  SetShown(optInButtonB, registration != nullptr && !registration->roomFlag);
}

// Uses the idle panel but removes its actions: neither the start button nor an opt-in button
// remains for a player without a clan.
void BattleModeLauncherWindow::ShowClanWarNoClan() {
  ActivateIfInactive(warIdlePanel);
  Activate(warRunningPanel, false);
  Activate(warResultPanel, false);
  Activate(warSearchPanel, false);
  SetShown(optInButtonA, false);
  SetShown(optInButtonB, false);
  SetShown(startButton, false);
  Activate(nonManagerInfo, false);
  Activate(idleClanObject, false);
  SetLabel(noClanText, Text(kTextNoClan));
  FillIdleIcons(*this);
}

void BattleModeLauncherWindow::OnStartWarButton(const UiEvent&) {
  LockTiles();
  ClanWarState& state = ClanWarState::Instance();
  // A tier of 0 or less means no search can begin, so the window closes and a message with one
  // button explains it.
  if (state.FindTier() <= 0) {
    Close();
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, kTextStartTitle, kTextNoTier);
    return;
  }
  // Prepares the next search fill to rebuild the member list. It must be set before the
  // confirmation, since StartWarSearch goes straight to drawing the panel.
  searchFillCounter = -1;
  const ClanWarRoomInfo* registration = state.GetRoomInfo();
  // A missing registration puts 0 into the question and does not stop the player from confirming.
  const int32_t value = registration != nullptr ? registration->roomValue : 0;
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kTextStartTitle),
      SafeFormat::FormatArgs(Text(kTextStartConfirm), {std::to_string(value)}),
      UiEventHandler::Bind(this, &BattleModeLauncherWindow::StartWarSearch));
}

void BattleModeLauncherWindow::StartWarSearch(const UiEvent&) {
  // The search is started before the panel is drawn, because drawing reads the current tier from
  // the same state object.
  ClanWarState::Instance().StartSearchAtCurrentTier();
  ShowClanWarSearch(false);
}

}  // namespace game
