/*
 * Sends the war overview's requests and keeps their replies, joined to the participants in
 * ClanWarModel. Ranking rows get their texts from there and battles get pointers to both fighters,
 * so ClanWarModel::SetParticipants has to run before the replies are applied. Each battle list has
 * a pending mark that its Show method sets and its Apply method clears.
 */
#include "game/base/ClanWarRequests.h"

#include "game/api/ServerApi.h"

namespace game {

void ClanWarRequests::RequestSideDetails() {
  ServerApi::RequestWarLineups(true);
  ServerApi::RequestWarLineups(false);
}

void ClanWarRequests::ApplySideDetails(const ClanWarMemberStats* details, bool isOwnSide) {
  // A reply lacking its members or its ranking leaves the details already kept for that side in
  // place.
  if (details == nullptr || !details->members || !details->ranking) return;
  // The input is const, so the rows are filled in on a copy. Its members still point to the same
  // participant records.
  auto kept = std::make_shared<ClanWarMemberStats>(*details);
  const ClanWarModel& model = ClanWarModel::Instance();
  for (ClanWarRankEntry& row : *kept->ranking) {
    if (std::shared_ptr<ClanWarParticipant> entry = model.FindParticipant(row.userId)) {
      row.name = entry->name;
      row.avatar = entry->avatar;
      row.note = entry->note;
    }
  }
  // The model's summary for this side replaces whatever the reply carried, and may be null.
  kept->summary = isOwnSide ? model.GetOwnSummary() : model.GetOpponentSummary();
  (isOwnSide ? ownSideDetails : opponentSideDetails) = std::move(kept);
  // The war summary window that shows them is not built yet.
}

void ClanWarRequests::RequestStats() { ServerApi::RequestWarSummaryLists(); }

void ClanWarRequests::ApplyStats(const std::optional<ClanWarSideStats>& first,
                                 const std::optional<ClanWarSideStats>& second) {
  // An empty optional overwrites too, so values from an earlier reply do not linger.
  statsFirst = first;
  statsSecond = second;
}

void ClanWarRequests::ShowOwnBattles() {
  // While a request is out no second one is sent; a list held from an earlier reply is linked
  // again to the present participants.
  if (ownBattlesPending) {
    if (ownBattles) ApplyOwnBattles(std::vector<ClanWarBattleLogEntry>(*ownBattles));
    return;
  }
  ServerApi::RequestAttackList(true);
  ownBattlesPending = true;
}

void ClanWarRequests::ShowOpponentBattles() {
  if (opponentBattlesPending) {
    if (opponentBattles) ApplyOpponentBattles(std::vector<ClanWarBattleLogEntry>(*opponentBattles));
    return;
  }
  ServerApi::RequestAttackList(false);
  opponentBattlesPending = true;
}

std::vector<ClanWarBattleLogEntry> ClanWarRequests::Linked(const std::vector<ClanWarBattleLogEntry>& list) {
  const ClanWarModel& model = ClanWarModel::Instance();
  std::vector<ClanWarBattleLogEntry> out;
  out.reserve(list.size());
  for (const ClanWarBattleLogEntry& source : list) {
    ClanWarBattleLogEntry entry = source;
    entry.attacker = model.FindParticipant(entry.attackerUserId);
    entry.defender = model.FindParticipant(entry.userId);
    // The windows show both sides of every battle.
    if (!entry.attacker || !entry.defender) continue;
    // Written to the shared participant, so the level changes for the whole model. For someone in
    // several battles, the last one in the list decides.
    entry.attacker->level = entry.attackerValue;
    entry.defender->level = entry.level;
    out.push_back(std::move(entry));
  }
  return out;
}

void ClanWarRequests::ApplyOwnBattles(const std::vector<ClanWarBattleLogEntry>& list) {
  ownBattles = Linked(list);
  ownBattlesPending = false;
}

void ClanWarRequests::ApplyOpponentBattles(const std::vector<ClanWarBattleLogEntry>& list) {
  opponentBattles = Linked(list);
  opponentBattlesPending = false;
}

}  // namespace game
