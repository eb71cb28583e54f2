/*
 * Wraps rows of the bonus item table as items and adds up what the items of one kind contribute to
 * an amount. An item looks up its row once, when it is built, and its row getters go through one
 * checked accessor that throws when there is no row.
 */
#include "game/models/BonusItemList.h"

#include <string>

#include "engine/math/Convert.h"
#include "engine/object/Object.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"

namespace game {

BonusItem::BonusItem(int32_t id) : row_(GameDataRegistry::Instance().GetBonusItemRow(id)), id_(id) {
  if (!row_) DebugLog::Info("BonusItem: no bonus item row " + std::to_string(id));
}

const BonusItemRow& BonusItem::Row() const {
  if (!row_) throw engine::MissingReference("bonus item " + std::to_string(id_) + " has no row");
  return *row_;
}

int32_t BonusItem::GetKind() const { return Row().kind; }
float BonusItem::GetPercent() const { return Row().percent; }
float BonusItem::GetBase() const { return Row().base; }

const std::string& BonusItem::GetName() const {
  return LocalizedStringTable::Instance().GetTextByKey(Row().nameKey);
}

const std::string& BonusItem::GetDescription() const {
  return LocalizedStringTable::Instance().GetTextByKey(Row().descriptionKey);
}

// Created on first use, whenever the session's slot is empty.
BonusItemList& BonusItemList::Instance() {
  std::unique_ptr<BonusItemList>& held = ClientSession::Held<BonusItemList>();
  if (!held) held.reset(new BonusItemList());
  return *held;
}

int32_t BonusItemList::SumForKind(int32_t amount, int32_t kind) const {
  int64_t sum = 0;
  for (const BonusItem& item : items_) {
    // An item whose row is missing has no kind: it adds nothing.
    if (!item.HasRow() || item.GetKind() != kind) continue;
    // Base 5, percent 10 and amount 99 give 5 + 9.9 = 14.9, which adds 14. The 64-bit sum keeps
    // several saturated shares from overflowing before the final clamp.
    sum += engine::SaturateToInt32(item.GetBase() + static_cast<float>(amount) * (item.GetPercent() / 100.0f));
  }
  return engine::SaturateToInt32(static_cast<double>(sum));
}

// Enters the client session.
namespace {
// Registers the reset as a session part during static initialization.
const ClientSession::Part kSessionPart(SessionPart::BonusItemList, &BonusItemList::ResetToStart);
}  // namespace

}  // namespace game
