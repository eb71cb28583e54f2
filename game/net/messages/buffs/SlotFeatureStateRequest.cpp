/*
 * Reads five numbers and then joins two parallel lists, the entry objects and their values, into
 * records by position. Besides filling its own fields, it leaves the last entry's id in a static
 * member that all instances share, so a later reply replaces what an earlier one stored.
 */
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"

namespace game {

SlotFeatureStateRequest::SlotFeatureStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool SlotFeatureStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.Int(*p, ProtocolKeys::kSlotFirst, first, KeyUse::Untested) &&
        r.Int(*p, ProtocolKeys::kSlotSecond, second, KeyUse::Untested) &&
        r.Int(*p, ProtocolKeys::kSlotFifth, fifth, KeyUse::Untested) &&
        r.Int(*p, ProtocolKeys::kSlotThird, third, KeyUse::Untested) &&
        r.Int(*p, ProtocolKeys::kSlotFourth, fourth, KeyUse::Untested))) {
    return false;
  }
  const JsonList* values = nullptr;
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kSlotValues, values, KeyUse::Untested)) return false;
  if (!r.List(*p, ProtocolKeys::kSlotEntries, list, KeyUse::Optional)) return false;
  // No entry list is a success with no records added, and the shared last id keeps its earlier
  // value.
  if (list == nullptr) return true;
  size_t i = 0;
  return r.ForEachObject(*list, ProtocolKeys::kSlotEntries, [&](const JsonObject& e) {
    SlotEntryRecord record;
    if (!(r.Int(e, ProtocolKeys::kSlotEntryId, record.entryId, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kSlotCount, record.count, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kKind, record.type, KeyUse::Untested))) {
      return false;
    }
    // With three entries this holds at i = 2. The id is stored before the entry's value is
    // checked, so a last entry that lacks a value still updates it. An empty list never gets here
    // and leaves the old id.
    if (i + 1 == list->size()) lastEntryId = record.entryId;
    if (values == nullptr || i >= values->size()) {
      r.Fail(ProtocolKeys::kSlotValues, "no value for an entry");
      return false;
    }
    // The record is appended only after its value has been read, so a failing entry adds nothing
    // while those before it stay.
    if (!r.IntValue((*values)[i], record.value, ProtocolKeys::kSlotValues)) return false;
    entries.push_back(record);
    ++i;
    return true;
  });
}

}  // namespace game
