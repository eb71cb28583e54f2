/*
 * Reads the state of a scene in two passes: first a table of optional numbers, then the item list.
 * Each listed item is shown, recorded or left out, depending on its mode and on the type of its
 * data row. Shown items share one limit on copies, so the order of the list decides which of them
 * still find room.
 */
#include "game/net/messages/items/SceneStateRequest.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "game/core/EnumCode.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/ItemType.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SceneStateRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kItemKey, sceneKey)
      .Text(ProtocolKeys::kPlayerId, userId)
      .Done();
}

bool SceneStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The scene values in the order the reply lists them.
  const std::pair<std::string_view, int32_t*> keys[] = {
      {ProtocolKeys::kWallet1, &sceneAmount1},       {ProtocolKeys::kWallet2, &sceneAmount2},
      {ProtocolKeys::kWallet3, &sceneAmount3},       {ProtocolKeys::kPremium, &scenePremium},
      {ProtocolKeys::kCappedPoints, &sceneCappedPoints},
      {ProtocolKeys::kSceneValue1, &sceneValues[0]}, {ProtocolKeys::kSceneValue4, &sceneValues[3]},
      {ProtocolKeys::kSceneValue5, &sceneValues[4]}, {ProtocolKeys::kSceneValue6, &sceneValues[5]},
      {ProtocolKeys::kSceneValue7, &sceneValues[6]}, {ProtocolKeys::kSceneValue8, &sceneValues[7]},
      {ProtocolKeys::kSceneValue2, &sceneValues[1]}, {ProtocolKeys::kSceneValue9, &sceneValues[8]},
      {ProtocolKeys::kSceneValue3, &sceneValues[2]}, {ProtocolKeys::kSceneValue10, &sceneValues[9]},
  };
  // The first malformed value in table order ends the read, and the fields before it keep their
  // new values. Value 2 stands after value 8 in the table, so a bad value 7 leaves value 2 unread.
  for (const auto& [key, field] : keys) {
    if (!r.IntText(*p, key, *field, KeyUse::Optional)) return false;
  }
  sceneRecords.clear();
  const JsonData* items = p->find(ProtocolKeys::kSceneItems);
  const JsonList* list = items != nullptr ? items->If<JsonList>() : nullptr;
  // A missing list and a value of another kind are treated alike: the numbers alone make a good
  // reply.
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    int32_t count = 0;
    // Mode 1 is the default and means that the item's row decides; an element without a mode keeps
    // it.
    int32_t mode = 1;
    // Decoded before the item key is checked, so a malformed count fails the reply even in an
    // element that would be skipped.
    if (!r.IntText(*e, ProtocolKeys::kCount, count, KeyUse::Optional) ||
        !r.IntText(*e, ProtocolKeys::kSceneItemMode, mode, KeyUse::Optional)) {
      return false;
    }
    const JsonData* keyValue = e->find(ProtocolKeys::kItemKey);
    const std::string* itemKey = keyValue != nullptr ? keyValue->If<std::string>() : nullptr;
    if (itemKey == nullptr || itemKey->empty()) continue;
    // Any other mode is recorded as it came, with no need for a data row.
    if (mode != 1) {
      sceneRecords.push_back({*itemKey, count, mode});
      continue;
    }
    const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(*itemKey);
    // Reward amounts are neither shown nor recorded; a numbered reward is recorded, not shown.
    if (row == nullptr || IsRewardItemType(row->itemType)) continue;
    if (row->itemType == ItemType::NumberedReward) {
      // The mode can only be 1 at this point, so the record states it directly.
      sceneRecords.push_back({*itemKey, count, 1});
      continue;
    }
    // Count times, never past the limit.
    size_t shown = 0;
    // Copies are added up, not entries, because one entry can stand for many: a single hammer
    // entry may already hold 15.
    for (const SceneShownItem& item : sceneItems) shown += item.copies;
    // The min keeps the unsigned subtraction from wrapping round; at the limit the room is 0.
    const size_t room = kMaxSceneItems - std::min(shown, kMaxSceneItems);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With nothing shown yet, a count of 20 gives 15 copies and a count of -3 gives none.
    const size_t copies = std::min(static_cast<size_t>(std::max(count, 0)), room);
    // An item with no copies gets no entry, so each entry added here stands for at least one shown
    // item.
    if (copies > 0) sceneItems.push_back({*itemKey, copies});
  }
  return true;
}

}  // namespace game
