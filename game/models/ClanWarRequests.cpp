/*
 * Requests the data behind the clan war windows through ModelRequests and keeps the answers for
 * them to read back. Replies are first tied to the participants ClanWarModel holds at that moment,
 * then stored, and last announced through the static screenStep. Battle lists also write levels
 * back into those shared participants. A pending flag for each side decides whether showing its
 * list sends a request or applies the cached one.
 */
#include "game/models/ClanWarRequests.h"

#include "game/models/ModelRequests.h"

namespace game {
namespace {

// The step stays null until a window registers one; replies arriving before that are stored
// without an announcement.
void TellSummary(ClanWarRequests::Change change) {
  if (ClanWarRequests::screenStep != nullptr) ClanWarRequests::screenStep(change);
}

}  // namespace

void ClanWarRequests::RequestSideDetails() {
  ModelRequests::Get().RequestWarLineups(true);
  ModelRequests::Get().RequestWarLineups(false);
}

void ClanWarRequests::ApplySideDetails(const ClanWarMemberStats* details, bool isOwnSide) {
  if (details == nullptr || !details->members || !details->ranking) return;
  // The rows are named in a copy, so the caller's details stay as they were. A row whose user is
  // no participant keeps the name it came with.
  auto kept = std::make_shared<ClanWarMemberStats>(*details);
  const ClanWarModel& model = ClanWarModel::Instance();
  for (ClanWarRankEntry& row : *kept->ranking) {
    if (std::shared_ptr<ClanWarParticipant> entry = model.FindParticipant(row.userId)) {
      row.name = entry->name;
      row.avatar = entry->avatar;
      row.note = entry->note;
    }
  }
  kept->summary = isOwnSide ? model.GetOwnSummary() : model.GetOpponentSummary();
  (isOwnSide ? ownSideDetails : opponentSideDetails) = std::move(kept);
  TellSummary(Change::SideReport);
}

void ClanWarRequests::RequestStats() { ModelRequests::Get().RequestWarSummaryLists(); }

void ClanWarRequests::ApplyStats(const std::optional<ClanWarSideStats>& first,
                                 const std::optional<ClanWarSideStats>& second) {
  // Both answers are replaced together, so an absent one clears what was kept before.
  statsFirst = first;
  statsSecond = second;
  TellSummary(Change::ClanStats);
}

void ClanWarRequests::ShowOwnBattles() { ShowBattles(true); }

void ClanWarRequests::ShowOpponentBattles() { ShowBattles(false); }

// The flag alternates the calls once a list is cached: the first sends a request and raises it, a
// second before the reply applies the cached list and lowers it, and a third sends again.
void ClanWarRequests::ShowBattles(bool ownSide) {
  const std::optional<std::vector<ClanWarBattleLogEntry>>& cached = ownSide ? ownBattles : opponentBattles;
  if (!(ownSide ? ownBattlesPending : opponentBattlesPending)) {
    ModelRequests::Get().RequestAttackList(ownSide);
    (ownSide ? ownBattlesPending : opponentBattlesPending) = true;
  } else if (cached) {
    // ApplyBattles replaces the cached list, so it is given a copy to read from.
    ApplyBattles(ownSide, std::vector<ClanWarBattleLogEntry>(*cached));
  }
}

void ClanWarRequests::ApplyOwnBattles(const std::vector<ClanWarBattleLogEntry>& list) { ApplyBattles(true, list); }

void ClanWarRequests::ApplyOpponentBattles(const std::vector<ClanWarBattleLogEntry>& list) {
  ApplyBattles(false, list);
}

void ClanWarRequests::ApplyBattles(bool ownSide, const std::vector<ClanWarBattleLogEntry>& list) {
  const ClanWarModel& model = ClanWarModel::Instance();
  std::vector<ClanWarBattleLogEntry> linked;
  linked.reserve(list.size());
  for (const ClanWarBattleLogEntry& source : list) {
    ClanWarBattleLogEntry entry = source;
    // Links are looked up anew each time, so a cached list applied again follows the current
    // participants.
    entry.attacker = model.FindParticipant(entry.attackerUserId);
    entry.defender = model.FindParticipant(entry.userId);
    // The windows show both sides of every battle.
    if (!entry.attacker || !entry.defender) continue;
    // Participants are shared by all their battles: when one appears in several entries, the last
    // linked entry decides the level.
    entry.attacker->level = entry.attackerValue;
    entry.defender->level = entry.level;
    linked.push_back(std::move(entry));
  }
  (ownSide ? ownBattles : opponentBattles) = std::move(linked);
  (ownSide ? ownBattlesPending : opponentBattlesPending) = false;
  // Announced last, so the step finds the new list in place and the flag already down.
  TellSummary(ownSide ? Change::OwnBattles : Change::OpponentBattles);
}

}  // namespace game
