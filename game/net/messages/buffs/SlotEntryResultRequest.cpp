/*
 * Reads three plain numbers, then pairs the reply's entry objects with a separate value list by
 * position. While pairing, it notes the place of the first entry whose value is 0. A reply without
 * a usable entry list still succeeds once the numbers and the value list have been read.
 */
#include "game/net/messages/buffs/SlotEntryResultRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"

namespace game {

SlotEntryResultRequest::SlotEntryResultRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool SlotEntryResultRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kSlotSecond, first, KeyUse::Untested)) return false;
  // -1 means no zero has been met, and the test further down relies on it to keep only the first
  // one.
  firstZeroIndex = -1;
  if (!(r.Int(*p, ProtocolKeys::kSlotFourth, fourth, KeyUse::Untested) &&
        r.Int(*p, ProtocolKeys::kResult, result, KeyUse::Untested))) {
    return false;
  }
  const JsonList* values = nullptr;
  if (!r.List(*p, ProtocolKeys::kSlotResultValues, values, KeyUse::Untested)) return false;
  const JsonData* listValue = p->find(ProtocolKeys::kSlotEntries);
  if (listValue == nullptr) return true;
  if (const std::string* marker = listValue->If<std::string>();
      marker && *marker == ProtocolKeys::kSlotNoEntriesMarker) {
    return true;
  }
  const JsonList* list = listValue->If<JsonList>();
  if (list == nullptr) return true;
  size_t i = 0;
  return r.ForEachObject(*list, ProtocolKeys::kSlotEntries, [&](const JsonObject& e) {
    SlotEntryRecord record;
    // The group goes into the request itself, not the record, so after several entries it holds
    // the last one's group.
    if (!(r.Int(e, ProtocolKeys::kSlotGroup, group, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kSlotEntryId, record.entryId, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kSlotCount, record.count, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kSlotCount2, record.secondCount, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kKind, record.type, KeyUse::Untested))) {
      return false;
    }
    // Entry i needs value i. Too few values fail the reply at the first entry left without one,
    // while surplus values are ignored.
    if (values == nullptr || i >= values->size()) {
      r.Fail(ProtocolKeys::kSlotResultValues, "no value for an entry");
      return false;
    }
    if (!r.IntValue((*values)[i], record.value, ProtocolKeys::kSlotResultValues)) return false;
    // Values 5, 0, 0 give 2: the second entry is the first zero, counted from 1, and the third no
    // longer changes it.
    if (record.value == 0 && firstZeroIndex == -1) firstZeroIndex = static_cast<int32_t>(i) + 1;
    entries.push_back(record);
    ++i;
    return true;
  });
}

}  // namespace game
