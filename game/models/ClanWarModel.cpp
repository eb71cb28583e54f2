/*
 * Keeps the participants and side totals of a clan war and answers questions about slots, users
 * and who is ahead. ApplyParticipants fills the maps and ApplySummaries then counts them, so the
 * participants have to be applied first. The slot maps and the user map share the same participant
 * objects, so a change made through a user id is also seen by slot. The totals in the summaries
 * are not recounted by such changes; they move only when summaries are applied again. Requests for
 * new data go out through ModelRequests.
 */
#include "game/models/ClanWarModel.h"

#include "game/models/ModelRequests.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/clan_war/ClanWarProgressRequest.h"
#include "game/core/SessionCredentials.h"

namespace game {

ClanWarModel::ClanWarModel() {
  for (size_t i = 0; i < kSlotsPerSide; ++i) {
    evenSlotNumbers.push_back(ClanWarSidesRequest::OwnSlotNumber(i));
    oddSlotNumbers.push_back(ClanWarSidesRequest::OpponentSlotNumber(i));
  }
}

// Drops only the notice and the player's own entry; the maps and summaries stay until they are
// next applied.
void ClanWarModel::Reset() {
  noticePending = false;
  ownParticipant.reset();
}

// An index beyond the prepared table is computed by the function that filled it, so the answer is
// the same either way.
int32_t ClanWarModel::OwnSlotNumber(size_t i) const {
  return i < evenSlotNumbers.size() ? evenSlotNumbers[i] : ClanWarSidesRequest::OwnSlotNumber(i);
}

int32_t ClanWarModel::OpponentSlotNumber(size_t i) const {
  return i < oddSlotNumbers.size() ? oddSlotNumbers[i] : ClanWarSidesRequest::OpponentSlotNumber(i);
}

void ClanWarModel::ApplyParticipants(const std::vector<std::shared_ptr<ClanWarOwnParticipant>>& own,
                                     const std::vector<std::shared_ptr<ClanWarOpponentParticipant>>& opponents) {
  // Each emplace replaces the old map with an empty one. An applied but empty side thus differs
  // from one never received, which has no map at all.
  participantsBySlot.emplace();
  ownBySlot.emplace();
  opponentsBySlot.emplace();
  participantsByUserId.emplace();
  const std::string& self = SessionCredentials::UserId();
  for (const auto& entry : own) {
    if (!entry) continue;
    participantsBySlot->insert_or_assign(entry->mapPosition, entry);
    ownBySlot->insert_or_assign(entry->mapPosition, entry);
    // The slot maps keep the last entry for a position, while this one keeps the first for a user.
    // Own entries go in first, so an id listed on both sides resolves to the own side.
    participantsByUserId->try_emplace(entry->userId, entry);
    // Without the check for an empty id, an entry lacking a user id would be taken for the player
    // when no one is signed in.
    if (!self.empty() && entry->userId == self) ownParticipant = entry;
  }
  bool first = true;
  for (const auto& entry : opponents) {
    if (!entry) continue;
    if (first) firstOpponent = entry;
    first = false;
    participantsBySlot->insert_or_assign(entry->mapPosition, entry);
    opponentsBySlot->insert_or_assign(entry->mapPosition, entry);
    participantsByUserId->try_emplace(entry->userId, entry);
  }
}

void ClanWarModel::ApplySummaries(const ClanWarSideSummary* ownSource, const ClanWarSideSummary* opponentSource) {
  const ClanModel& clan = ClanModel::Instance();
  auto own = std::make_shared<ClanWarSideSummary>();
  own->clanId = clan.ownClan.id;
  own->emblem = clan.ownClan.emblem;
  own->clanName = clan.ownClan.name;
  // Counts occupied slots, not list entries, so two entries on one map position count once. Ten
  // slots give at most 30 stars and 20 attacks.
  const int32_t ownCount = ownBySlot ? static_cast<int32_t>(ownBySlot->size()) : 0;
  own->maxStars = 3 * ownCount;
  own->maxAttacks = 2 * ownCount;
  own->attacksUsed = SumPoints(ownBySlot);
  // Without a source the summary is still set, with the clan's identity and the counted values but
  // no received scores.
  if (ownSource != nullptr) {
    own->stars = ownSource->stars;
    own->sideValueA = ownSource->sideValueA;
    own->sideValueB = ownSource->sideValueB;
    own->tieBreakValue = ownSource->tieBreakValue;
  }
  SetOwnSummary(std::move(own));

  // A reply without the opposing side has nothing to count it from.
  if (opponentSource == nullptr) return;
  // Works on a copy, so the caller's summary stays unchanged when the counted fields are
  // overwritten.
  auto opponent = std::make_shared<ClanWarSideSummary>(*opponentSource);
  const int32_t opponentCount = opponentsBySlot ? static_cast<int32_t>(opponentsBySlot->size()) : 0;
  opponent->maxStars = 3 * opponentCount;
  opponent->maxAttacks = 2 * opponentCount;
  opponent->attacksUsed = SumPoints(opponentsBySlot);
  SetOpponentSummary(std::move(opponent));
}

std::shared_ptr<ClanWarParticipant> ClanWarModel::FindParticipant(const std::string& userId) const {
  if (userId.empty() || !participantsByUserId) return nullptr;
  const auto* found = participantsByUserId->find(userId);
  return found != nullptr ? *found : nullptr;
}

std::vector<std::string> ClanWarModel::GetParticipantIds() const {
  std::vector<std::string> ids;
  if (!participantsByUserId) return ids;
  for (const auto& [userId, entry] : *participantsByUserId) {
    if (!userId.empty() && entry) ids.push_back(userId);
  }
  return ids;
}

// Also true when no user id is set or no participants have been applied, since the lookup then
// finds nothing.
bool ClanWarModel::IsOwnPlayerAbsent() const {
  return FindParticipant(SessionCredentials::UserId()) == nullptr;
}

// Asking can change the state: under 60 phase seconds the pending notice is dropped for good, so a
// later call at 60 or more does not bring it back.
bool ClanWarModel::IsNoticePending() {
  if (ClanWarState::Instance().phaseSeconds >= 60) return noticePending;
  noticePending = false;
  return false;
}

// Returns 1 for the own side, 2 for the opponents, 3 for a full tie and -1 while a summary is
// missing. Stars decide first: 20 against 20 with tie-break values 85 and 80 gives 1.
int32_t ClanWarModel::GetLeadingSide() const {
  if (!ownSummary || !opponentSummary) return -1;
  const ClanWarSideSummary& o = *ownSummary;
  const ClanWarSideSummary& p = *opponentSummary;
  if (o.stars != p.stars) return o.stars > p.stars ? 1 : 2;
  if (o.tieBreakValue != p.tieBreakValue) return o.tieBreakValue > p.tieBreakValue ? 1 : 2;
  return 3;
}

void ClanWarModel::SetBattleValues(const std::string& userId, int32_t a, int32_t b) {
  if (std::shared_ptr<ClanWarParticipant> entry = FindParticipant(userId)) {
    entry->memberValueA = a;
    entry->memberValueB = b;
  }
}

void ClanWarModel::ApplyOwnUpdate(const ClanWarOwnUpdate& update) {
  // The cast yields null for an unknown user and for one on the other side, so such an update is
  // ignored. The raw pointer stays valid after this statement because the map still owns the
  // entry.
  auto* entry = dynamic_cast<ClanWarOwnParticipant*>(FindParticipant(update.userId).get());
  if (entry == nullptr) return;
  entry->attacksUsed = update.attacksUsed;
  entry->attack1TextA = update.attack1TextA;
  entry->attack1ValueA = update.attack1ValueA;
  entry->attack1ValueB = update.attack1ValueB;
  entry->attack1TextB = update.attack1TextB;
  entry->attack1ValueC = update.attack1ValueC;
  entry->attack2TextA = update.attack2TextA;
  entry->attack2ValueA = update.attack2ValueA;
  entry->attack2ValueB = update.attack2ValueB;
  entry->attack2TextB = update.attack2TextB;
  entry->attack2ValueC = update.attack2ValueC;
}

void ClanWarModel::ApplyOpponentUpdate(const ClanWarOpponentUpdate& update) {
  auto* entry = dynamic_cast<ClanWarOpponentParticipant*>(FindParticipant(update.userId).get());
  if (entry == nullptr) return;
  entry->attacksUsed = update.attacksUsed;
  entry->defenceTextA = update.defenceTextA;
  entry->defenceTextB = update.defenceTextB;
  entry->starsLost = update.starsLost;
  entry->defenceValueText = update.defenceValueText;
}

int32_t ClanWarModel::GetOwnBattleValue() const {
  if (!ownSummary || !ownParticipant) return 0;
  return ownSummary->sideValueA + ownParticipant->memberValueA;
}

// Uses the B values, where the own side uses the A values, and takes the user from the current
// target profile. A missing summary, profile or participant gives 0.
int32_t ClanWarModel::GetOpponentBattleValue() const {
  if (!opponentSummary) return 0;
  const PlayerSummary* opponent = FriendListService::Instance().GetTargetProfile();
  if (opponent == nullptr) return 0;
  const std::shared_ptr<ClanWarParticipant> entry = FindParticipant(opponent->userId);
  if (!entry) return 0;
  return opponentSummary->sideValueB + entry->memberValueB;
}

void ClanWarModel::SetSideValueA(const std::string& userId, int32_t value) {
  sideValuesA_.insert_or_assign(userId, value);
}

void ClanWarModel::SetSideValueB(const std::string& userId, int32_t value) {
  sideValuesB_.insert_or_assign(userId, value);
}

// A user without a stored value reads as 0, the same as a stored 0.
int32_t ClanWarModel::GetSideValueA(const std::string& userId) const {
  const int32_t* value = sideValuesA_.find(userId);
  return value != nullptr ? *value : 0;
}

int32_t ClanWarModel::GetSideValueB(const std::string& userId) const {
  const int32_t* value = sideValuesB_.find(userId);
  return value != nullptr ? *value : 0;
}

// Adds up the used attacks of one side; a side without a map gives 0, and null entries are
// skipped.
int32_t ClanWarModel::SumPoints(const std::optional<BySlot>& bySlot) {
  if (!bySlot) return 0;
  // Wraps as the server's 32-bit sums do.
  uint32_t sum = 0;
  for (const auto& [slot, entry] : *bySlot) {
    if (entry) sum += static_cast<uint32_t>(entry->attacksUsed);
  }
  return static_cast<int32_t>(sum);
}

void ClanWarModel::RequestWarInfo() { ModelRequests::Get().RefreshClanWarOverview(); }

void ClanWarModel::RequestWarValue(int32_t value) { ModelRequests::Get().RequestClanWarReward(value); }

}  // namespace game
