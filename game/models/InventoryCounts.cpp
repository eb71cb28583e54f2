/*
 * Sums the server's bonus sources into one value per bonus group for the player and for an
 * opponent, then hands each side's sums to the battle settings. A request drops that side's record
 * and table, and the matching Apply call stores the reply and rebuilds both. The tables in
 * BattleSettings are not touched by a request, so they keep their last content until the reply is
 * applied. One object, built on first use, holds both sides.
 */
#include "game/models/InventoryCounts.h"

#include <memory>

#include "game/models/ModelRequests.h"
#include "game/models/PlacedBuilding.h"
#include "game/battle/core/BattleSettings.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

std::unique_ptr<InventoryCounts>& live() { return ClientSession::Held<InventoryCounts>(); }

// The groups the battle report reads from both sides' tables.
constexpr int32_t kBattleGroups[] = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15};

}  // namespace

InventoryCounts& InventoryCounts::Instance() {
  if (!live()) live().reset(new InventoryCounts());
  return *live();
}

// Destroys the object, so a reference from Instance must not be kept across this call. The next
// Instance call starts with both sides empty.
void InventoryCounts::ResetToStart() { live().reset(); }

void InventoryCounts::ResetAndRequest() {
  ownSource_.reset();
  ownTable_.reset();
  ModelRequests::Get().RequestExchangeLists();
}

void InventoryCounts::RequestOpponent(const std::string& playerId) {
  opponentSource_.reset();
  opponentTable_.reset();
  opponentEntryIds_.clear();
  ModelRequests::Get().RequestPlayerExchangeLists(playerId);
}

InventoryCounts::Table InventoryCounts::Sum(const BonusSourceRecord& record) {
  Table table;
  for (const auto& list : record.lists) {
    // An absent list adds nothing to the sums.
    if (!list) continue;
    for (const BonusSourceEntry& entry : *list) {
      for (const BonusEffect& effect : entry.effects) {
        if (int32_t* sum = table.find(effect.group)) {
          // Sums wrap as the server's 32-bit values did.
          *sum = static_cast<int32_t>(static_cast<uint32_t>(*sum) + static_cast<uint32_t>(effect.value));
        } else {
          table.insert_or_assign(effect.group, effect.value);
        }
      }
    }
  }
  return table;
}

InventoryCounts::Table InventoryCounts::BattleTable(const Table& sums) {
  Table battle;
  // The zeros go in first so that a real sum overwrites its zero. Sums of 20 for group 3 and 5 for
  // group 21 give eleven entries: 3 at 20, 21 at 5 and the other nine at 0.
  for (int32_t group : kBattleGroups) battle.insert_or_assign(group, 0);
  for (const auto& [group, value] : sums) battle.insert_or_assign(group, value);
  return battle;
}

void InventoryCounts::ApplyOwn(BonusSourceRecord record) {
  ownSource_ = std::move(record);
  ownTable_ = Sum(*ownSource_);
  BattleSettings::FirstCountTable = BattleTable(*ownTable_);
}

void InventoryCounts::ApplyOpponent(BonusSourceRecord record) {
  opponentSource_ = std::move(record);
  opponentTable_ = Sum(*opponentSource_);
  // Cleared here as well, since a second reply with no request in between would otherwise append
  // to the ids of the first.
  opponentEntryIds_.clear();
  for (int list : {1, 0, 2}) {
    if (!opponentSource_->lists[list]) continue;
    for (const BonusSourceEntry& entry : *opponentSource_->lists[list]) opponentEntryIds_.push_back(entry.entryId);
  }
  BattleSettings::SecondCountTable = BattleTable(*opponentTable_);
}

int32_t InventoryCounts::GetValue(bool own, int32_t group) const {
  const std::optional<Table>& table = own ? ownTable_ : opponentTable_;
  if (!table) return 0;
  const int32_t* value = table->find(group);
  return value ? *value : 0;
}

int32_t InventoryCounts::GetProductionBonus(const PlacedBuilding* building) const {
  if (building == nullptr) return 0;
  switch (building->GetTypeId()) {
    case 9: return GetOwnValue(21);
    case 10: return GetOwnValue(22);
    case 60: return GetOwnValue(23);
    // Gives 0 unless some effect was summed under group 0.
    default: return GetOwnValue(0);
  }
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::InventoryCounts, &InventoryCounts::ResetToStart);
}  // namespace

}  // namespace game
