/*
 * Keeps the clan war's schedule: which tier a search uses, how a search stands and which phase is
 * running. Requests leave through ModelRequests, and the Apply methods store the answers, derive
 * flags from them and notify the listeners. Times are kept as seconds plus the moment they
 * arrived, so the countdowns are computed on demand rather than decremented. tierIndex is shared
 * by the tier lookups, several of which move it as well as return a tier.
 */
#include "game/models/ClanWarState.h"

#include <algorithm>
#include <charconv>

#include "game/models/ModelRequests.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameClock.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/core/ListenerList.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

constexpr std::string_view kSearchStartEvent = "clan_war_search";
constexpr std::string_view kOpponentFoundEvent = "clan_war_opponent";
constexpr std::string_view kPairSeparator = "_";

// Gives the first position of the tier, or -1 when the list does not hold it.
int32_t IndexOf(const std::vector<int32_t>& tiers, int32_t tier) {
  const auto it = std::find(tiers.begin(), tiers.end(), tier);
  return it == tiers.end() ? -1 : static_cast<int32_t>(it - tiers.begin());
}

// A clan id as the answer gives it; a text that is no decimal number counts
// as no clan (0).
int64_t ClanIdOf(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12" gives 12, while "12a", an empty text and a number too
  // large for 64 bits give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// The tiers are read once, at construction, and Reset does not reload them. Without game constants
// the list stays empty and every tier lookup gives -1.
ClanWarState::ClanWarState() {
  std::vector<int32_t> entries;
  if (const GameConstants* c = GameDataRegistry::Instance().GetGameConstants()) {
    entries = {c->ClanWarThreshold1, c->ClanWarThreshold2, c->ClanWarThreshold3, c->ClanWarThreshold4, c->ClanWarThreshold5,
               c->ClanWarThreshold6, c->ClanWarThreshold7, c->ClanWarThreshold8, c->ClanWarThreshold9};
  }
  tiers = TiersFrom(entries);
}

// Entries of 0 or less are dropped and the rest move up, so {100, 0, 300} becomes {100, 300}. Tier
// indexes refer to this shortened list, not to the configured entry numbers.
std::vector<int32_t> ClanWarState::TiersFrom(const std::vector<int32_t>& entries) {
  std::vector<int32_t> out;
  for (int32_t v : entries) {
    if (v > 0) out.push_back(v);
  }
  return out;
}

void ClanWarState::Reset() {
  tierIndex = -1;
  searching = false;
  waitFlag = false;
  closedFlag = false;
  // kNoPhase is -10, below the -4 that IsPhaseStarted accepts, so no phase counts as started
  // afterwards.
  phaseSeconds = kNoPhase;
  timing.reset();
  roomInfo.reset();
}

// ---- requests ----

void ClanWarState::RequestStatus() { ModelRequests::Get().RequestClanWarStatus(); }

void ClanWarState::StartSearch(int32_t tier) {
  closedFlag = false;
  if (CanManageWar()) {
    // Raised only together with a request, because it is the request's answer that lowers it in
    // ApplySearchAnswered.
    waitFlag = true;
    ModelRequests::Get().SetClanWarEntry(tier, 1);
  }
  AnalyticsBridge::TrackCustomEvent(
      kSearchStartEvent, {{"clan_id", std::to_string(ClanModel::Instance().GetClanId())}, {"tier", std::to_string(tier)}});
}

void ClanWarState::RequestCancelSearch() { ModelRequests::Get().RefreshClanWar(); }

void ClanWarState::RequestRoomInfo() { ModelRequests::Get().RequestClanWarRoom(); }

void ClanWarState::SendWarAnswer(bool accept) { ModelRequests::Get().SetClanWarAutoJoin(accept); }

void ClanWarState::SendClanAnswer(bool accept, const std::string& memberId) {
  ModelRequests::Get().SetMemberWarFlag(memberId, accept);
}

void ClanWarState::RequestFeatureState() { ModelRequests::Get().RequestClanWarAvailability(); }

void ClanWarState::StartSearchAtCurrentTier() {
  searchCancelled = false;
  const int32_t t = FindTier();
  // FindTier gives -1 without room info or when the room's value reaches no tier; no search starts
  // then.
  if (t > 0) StartSearch(t);
}

void ClanWarState::StartSearchAtLowerTier() {
  searchCancelled = false;
  searching = true;
  lowerTierOffered = false;
  const int32_t t = GetLowerTier();
  // A lower tier already started from here is not started a second time in a row. Reset does not
  // clear lastTierStarted.
  if (t > 0 && t != lastTierStarted) {
    lastTierStarted = t;
    StartSearch(t);
  }
}

// ---- queries ----

bool ClanWarState::CanManageWar() {
  const int32_t rank = ClanModel::Instance().ownMember.rank;
  return rank == 1 || rank == 2;
}

bool ClanWarState::IsSecondPhaseRunning() const {
  return timing && timing->phase1Seconds <= 0 && timing->phase2Seconds > 0;
}

bool ClanWarState::IsOnlyThirdPhaseLeft() const {
  // The first two times must be below 0, not merely used up: -1/-1/40 qualifies, 0/0/40 does not.
  return timing && timing->phase1Seconds < 0 && timing->phase2Seconds < 0 && timing->phase3Seconds > 0;
}

bool ClanWarState::IsWarScheduled() const {
  return timing && (timing->phase1Seconds > 0 || timing->phase2Seconds > 0 || timing->phase3Seconds > 0);
}

bool ClanWarState::IsIdle() {
  if (!timing) return true;
  const ClanWarTiming& t = *timing;
  // All six values must be negative; a single 0 keeps the war from counting as idle. The mark is
  // written into the stored timing, so it lasts until another timing replaces that record.
  if (t.searchSeconds < 0 && t.tier < 0 && t.participating < 0 && t.phase1Seconds < 0 && t.phase2Seconds < 0 &&
      t.phase3Seconds < 0) {
    timing->finished = true;
  }
  return t.finished;
}

int32_t ClanWarState::GetCurrentTier() const {
  // The lookups can leave tierIndex at -1 or -2, so it is checked before it is used as a position.
  if (tierIndex < 0 || static_cast<size_t>(tierIndex) >= tiers.size()) return -1;
  return tiers[static_cast<size_t>(tierIndex)];
}

int32_t ClanWarState::FindTier() {
  const int32_t v = roomInfo ? roomInfo->roomValue : -1;
  // Searches from the end, which finds the highest tier reached as long as the entries ascend.
  // With {100, 200, 300} and a room value of 250 it skips 300, stores index 1 and returns 200.
  // When nothing matches, tierIndex keeps its earlier value.
  for (size_t i = tiers.size(); i-- > 0;) {
    if (tiers[i] <= v) {
      tierIndex = static_cast<int32_t>(i);
      return tiers[i];
    }
  }
  return -1;
}

int32_t ClanWarState::GetLowerTier() {
  // Without an answer there is no tier to go below: -2, as for a tier the
  // list does not hold.
  const int32_t i = (status ? IndexOf(tiers, status->tier) : -1) - 1;
  // Stored even when there is no lower tier. With {100, 200, 300}, an answer for 200 gives index 0
  // and returns 100; an answer for 100 gives index -1 and returns -1.
  tierIndex = i;
  return i < 0 ? -1 : tiers[static_cast<size_t>(i)];
}

void ClanWarState::SetTierIndexOf(int32_t tier) { tierIndex = IndexOf(tiers, tier); }

// ---- appliers ----

namespace {

ListenerList<ClanWarState::Change>& Listeners() {
  // Created on first use and separate from the state object, so Reset leaves the registered
  // listeners in place.
  static ListenerList<ClanWarState::Change> listeners;
  return listeners;
}

}  // namespace

int64_t ClanWarState::AddListener(std::function<void(Change)> listener) { return Listeners().Add(std::move(listener)); }

void ClanWarState::RemoveListener(int64_t handle) { Listeners().Remove(handle); }

bool ClanWarState::HasTimingEnded() const {
  return timing && !searching && timing->phase1Seconds <= 0 && timing->phase2Seconds <= 0 &&
         timing->phase3Seconds <= 0;
}

void ClanWarState::ApplyTiming(std::shared_ptr<ClanWarTiming> record) {
  if (!record) return;
  timing = std::move(record);
  const ClanWarTiming& t = *timing;
  // A first guess that a running phase overrides below. The phases are tried in order and the
  // first above 0 wins: times of 0/20/40 run the second phase with 20 seconds.
  searching = t.searchSeconds > 0;
  searchSeconds = t.searchSeconds;
  if (t.phase1Seconds > 0) {
    phaseSeconds = t.phase1Seconds;
    searching = false;
    lastPhaseFlag = false;
  } else if (t.phase2Seconds > 0) {
    phaseSeconds = t.phase2Seconds;
    searching = false;
    lastPhaseFlag = false;
  } else if (t.phase3Seconds > 0) {
    phaseSeconds = t.phase3Seconds;
    searching = false;
    lastPhaseFlag = true;
  }
  // Both countdowns measure from this stamp, so it must be renewed together with the seconds.
  phaseStampMs = searchStampMs = GameClock::NowMilliseconds();
  // The views that show the times redraw here: the launcher's war tile, the
  // HUD's war clock and the war overview's countdowns.
  Listeners().Notify(Change::Timing);
  // Comes after the notification, so listeners run before the war model is reset.
  if (t.participating != 1) {
    ClanWarModel::Instance().Reset();
    lastPhaseFlag = true;
  }
}

void ClanWarState::ApplySearchStatus(std::shared_ptr<ClanWarSearchStatus> record) {
  if (!record) return;
  // Stored before the branches below, since GetLowerTier reads the tier from the stored answer.
  status = std::move(record);
  const ClanWarSearchStatus& s = *status;
  if (s.retryAllowed) {
    // A lower tier is offered only when there is one.
    if (s.code == -1) lowerTierOffered = GetLowerTier() > 0;
  } else if (s.code == 1) {
    lowerTierOffered = false;
    // Limited to rank 1, so clan members of other ranks do not record the same find again.
    if (ClanModel::Instance().ownMember.rank == 1) {
      const int64_t own = ClanModel::Instance().GetClanId();
      const int64_t other = ClanIdOf(s.opponentClanId);
      // The smaller id goes first, so both clans report the same pair: 7 against 12 and 12 against
      // 7 both give "7_12".
      const std::string pair = std::to_string(std::min(own, other)) + std::string(kPairSeparator) +
                               std::to_string(std::max(own, other));
      AnalyticsBridge::TrackCustomEvent(kOpponentFoundEvent, {{"clan_id", std::to_string(own)},
                                                              {"opponent_clan_id", s.opponentClanId},
                                                              {"tier", std::to_string(s.tier)},
                                                              {"pair", pair}});
    }
  } else if (s.code == -1) {
    lowerTierOffered = false;
  }
  if (s.code == 2 || s.code == 3) RequestStatus();
  Listeners().Notify(Change::SearchStatus);
}

void ClanWarState::ApplySearchAnswered(bool refused) {
  waitFlag = false;
  if (refused) closedFlag = true;
}

void ClanWarState::ApplySearchCancelled() {
  searchCancelled = true;
  // Reset leaves searchCancelled alone, so the mark set above survives until one of the tier
  // searches starts.
  Reset();
}

void ClanWarState::ApplyFeatureState(int32_t value) {
  // Only 1 opens the feature; any other value closes it and shows the message box.
  featureOn = value == 1;
  // The HUD shows its war button (bound to the shortcut without a clan)
  // before the status request goes.
  Listeners().Notify(Change::Feature);
  if (featureOn) {
    if (ClanModel::Instance().GetClanId() > 0) RequestStatus();
  } else {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 4517, 4712);
  }
}

// ---- countdowns ----

std::optional<int32_t> ClanWarState::TickSearchCountdown() const {
  const int32_t remaining = searchSeconds - GameClock::SecondsSince(searchStampMs);
  // Runs on past zero: 30 seconds stamped 12 seconds ago give 18, and -9 is still returned, but
  // from -10 on there is nothing to show.
  if (remaining < -9) return std::nullopt;
  return remaining;
}

std::optional<int32_t> ClanWarState::TickPhaseCountdown() const {
  const int32_t remaining = phaseSeconds - GameClock::SecondsSince(phaseStampMs);
  // Unlike the search countdown this one ends at 0, which is still returned. After Reset the count
  // starts from kNoPhase, already below 0, so nothing shows.
  if (remaining < 0) return std::nullopt;
  return remaining;
}

}  // namespace game
