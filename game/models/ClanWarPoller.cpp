/*
 * Sends the request for the running war's progress and applies the reply piece by piece to the
 * shared war model and war state. The reply runs through a fixed chain: membership, phase times,
 * achievement, side values, scores, the battle notice and finally the participants. Summaries are
 * changed in place and then handed back to the model's setters, because those setters are what
 * tells an open overview to redraw. Other screens are reached through the optional callbacks in
 * screenSteps, so each one is tested before it is called.
 */
#include "game/models/ClanWarPoller.h"

#include <algorithm>

#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/ModelRequests.h"
#include "game/models/ServiceLink.h"
#include "game/core/SessionCredentials.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

constexpr int32_t kOwnClanDefendedText = 4617;
constexpr int32_t kOtherDefendedText = 4618;
constexpr int32_t kPlayerDefendedText = 4619;
constexpr int32_t kMemberNoticeText = 4563;

std::string Format(int32_t textId, std::vector<FormatArg> args) {
  return SafeFormat::FormatArgs(LocalizedStringTable::Instance().GetText(textId), args);
}

// A value of 0 or below means no change: a = 0 and b = 6 keep sideValueA and write only
// sideValueB. The setter runs even when neither value changed, and without a summary the values
// are dropped.
void ApplySideValues(ClanWarModel& model, const std::shared_ptr<ClanWarSideSummary>& summary, int32_t a, int32_t b,
                     bool own) {
  if (!summary) return;
  if (a > 0) summary->sideValueA = a;
  if (b > 0) summary->sideValueB = b;
  if (own) {
    model.SetOwnSummary(summary);
  } else {
    model.SetOpponentSummary(summary);
  }
}

}  // namespace

ClanWarPoller::ClanWarPoller() : model(ClanWarModel::Instance()), state(ClanWarState::Instance()) {}

void ClanWarPoller::Poll() { ModelRequests::Get().RequestClanWarUpdate(); }

// The steps do not stop one another: after a negative membership value the rest of the reply is
// still applied. Side values, scores and participant updates each pass through the summary
// setters, so one reply can redraw a side's panel up to three times.
void ClanWarPoller::ApplyReply(const ClanWarProgressRequest& reply) {
  ApplyMembership(reply.progressState);
  ApplyPhaseTimes(reply.phaseTime1, reply.phaseTime2, reply.phaseTime3);
  ApplyAchievementCount(reply.achievementValue);
  ApplySideUpdates(reply.ownProgress, reply.opponentProgress);
  ApplyScores(reply.ownStars, reply.opponentStars);
  ApplyBattleNotice(reply.latestAttacks);
  ApplyParticipantUpdates(reply.ownUpdates, reply.opponentUpdates);
}

void ClanWarPoller::ApplyMembership(int32_t value) {
  if (value >= 0) return;
  // The box appears only on the change from on to off. Later negative replies find featureOn
  // already false and stay silent. The war screens are left from the box's callback, not here.
  if (state.featureOn) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 4517, 4712,
                                                [](const UiEvent&) { Instance().LeaveWarScreens(); });
  }
  state.featureOn = false;
}

void ClanWarPoller::ApplyPhaseTimes(int32_t a, int32_t b, int32_t c) {
  if (state.timing) {
    ClanWarTiming& t = *state.timing;
    t.phase1Seconds = a;
    t.phase2Seconds = b;
    t.phase3Seconds = c;
    // The last phase's length stays what the timing gave: the remaining
    // time of each poll would keep the result calculation from ending.
    t.phase3Shown = c < 0 ? -1000 : std::max(t.phase3Shown, c);
    // This has to follow the writes above, so that the timing is applied with the new times.
    state.ApplyTiming(state.timing);
    // A phase that runs answers the search the server-wait window shows.
    if (a > 0 || b > 0 || c > 0) {
      if (screenSteps.searchAnswered) screenSteps.searchAnswered();
    }
  }
  // This stands outside the timing check, so a fresh timing is also requested when none is known
  // yet. Three zeros neither answer the search nor trigger the request.
  if (a < 0 && b < 0 && c < 0) ClanWarState::RequestStatus();
}

std::optional<ClanWarPoller::AchievementEvent> ClanWarPoller::ApplyAchievementCount(int32_t count) {
  if (count <= 0) return std::nullopt;
  const AchievementEvent event;
  ServiceLink::Get().ReportEvent(event.type, event.kind, event.amount);
  return event;
}

void ClanWarPoller::ApplySideUpdates(const std::optional<ClanWarOwnProgress>& own,
                                     const std::optional<ClanWarOpponentProgress>& opposing) {
  if (own) {
    // The squad badge and the notice go to the war overview; the notice
    // text is formed only for a participant.
    if (screenSteps.overviewNotice) {
      // The step is called even when the id matches no participant; the notice is then absent and
      // only the flag is passed on.
      std::optional<std::string> notice;
      if (const auto member = model.FindParticipant(own->noticeMemberId)) {
        notice = Format(kMemberNoticeText, {FormatArg(member->name)});
      }
      screenSteps.overviewNotice(own->noticeFlag, notice);
    }
    ApplySideValues(model, model.GetOwnSummary(), own->sideValueA, own->sideValueB, true);
    for (const ClanWarMemberValues& v : own->members) model.SetBattleValues(v.userId, v.memberValueA, v.memberValueB);
  }
  if (opposing) {
    ApplySideValues(model, model.GetOpponentSummary(), opposing->sideValueA, opposing->sideValueB, false);
    for (const ClanWarMemberValues& v : opposing->members) {
      model.SetBattleValues(v.userId, v.memberValueA, v.memberValueB);
    }
  }
}

void ClanWarPoller::ApplyScores(int32_t own, int32_t opposing) {
  if (own >= 1 && model.GetOwnSummary()) {
    model.GetOwnSummary()->stars = own;
    // Handing back the same pointer looks redundant, but writing stars alone would not reach the
    // open overview.
    model.SetOwnSummary(model.GetOwnSummary());
  }
  if (opposing >= 1 && model.GetOpponentSummary()) {
    model.GetOpponentSummary()->stars = opposing;
    model.SetOpponentSummary(model.GetOpponentSummary());
  }
}

std::string ClanWarPoller::ApplyBattleNotice(const std::optional<std::vector<ClanWarAttackNotice>>& notices) {
  if (!notices || notices->empty()) return {};
  // Only the first notice of the list is announced; further ones are ignored.
  const ClanWarAttackNotice& notice = notices->front();
  if (notice.attackerId.empty() || notice.defenderId.empty()) return {};
  const std::shared_ptr<ClanWarParticipant> attacker = model.FindParticipant(notice.attackerId);
  const std::shared_ptr<ClanWarParticipant> defender = model.FindParticipant(notice.defenderId);
  if (!attacker || !defender) return {};
  std::string text;
  // The player is tested before the clan, since a player defending for the own clan would also
  // match the clan branch and get the text with two names.
  if (notice.defenderId == SessionCredentials::UserId()) {
    text = Format(kPlayerDefendedText, {FormatArg(attacker->name)});
  } else if (defender->clanId == ClanModel::Instance().GetClanId()) {
    // The two texts take their names in opposite order: defender first here, attacker first in the
    // branch below.
    text = Format(kOwnClanDefendedText, {FormatArg(defender->name), FormatArg(attacker->name)});
  } else {
    text = Format(kOtherDefendedText, {FormatArg(attacker->name), FormatArg(defender->name)});
  }
  // The war overview shows the text with both participants highlighted.
  if (screenSteps.attackNotice) screenSteps.attackNotice(notice.attackerId, notice.defenderId, text);
  return text;
}

void ClanWarPoller::ApplyParticipantUpdates(const std::optional<std::vector<ClanWarOwnUpdate>>& own,
                                            const std::optional<std::vector<ClanWarOpponentUpdate>>& opposing) {
  if (own) {
    for (const ClanWarOwnUpdate& u : *own) model.ApplyOwnUpdate(u);
    if (const auto& summary = model.GetOwnSummary()) {
      // The total is summed again over the whole side after all updates are in, not added to.
      // Entries with 2 and 1 attacks give 3, and applying the same reply twice still gives 3.
      summary->attacksUsed = ClanWarModel::SumPoints(model.GetOwnBySlot());
      model.SetOwnSummary(summary);
    }
  }
  if (opposing) {
    for (const ClanWarOpponentUpdate& u : *opposing) model.ApplyOpponentUpdate(u);
    if (const auto& summary = model.GetOpponentSummary()) {
      summary->attacksUsed = ClanWarModel::SumPoints(model.GetOpponentsBySlot());
      model.SetOpponentSummary(summary);
    }
  }
}

void ClanWarPoller::LeaveWarScreens() {
  model.noticePending = false;
  // The list holds pointers, so the callbacks are not copied. An empty std::function throws when
  // called, hence the test before each call.
  for (const std::function<void()>* step : {&screenSteps.leaveOverview, &screenSteps.leaveWaiting,
                                             &screenSteps.leaveSummary, &screenSteps.leaveRoom,
                                             &screenSteps.leaveHud}) {
    if (*step) (*step)();
  }
}

}  // namespace game
