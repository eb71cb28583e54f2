/*
 * Requests garrisons with kind 0 and reads the reply in layers: ReadReply checks for a list,
 * ReadEntries reads each garrison and ReadUnits its units. A failure at any layer returns false up
 * the chain. ReadEntries is shared with EntryListModeRequest and adds to the map it is handed, so
 * what a failure leaves behind is up to the caller.
 */
#include "game/net/messages/base/EntryListRequest.h"

#include "engine/text/OrderedMap.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

bool ReadUnits(ReplyReader& r, const JsonList& list, std::vector<UnitCountRecord>& units) {
  return r.ForEachObject(list, ProtocolKeys::kUnits, [&](const JsonObject& object) {
    UnitCountRecord unit;
    // The && chain stops at the first field that fails, so a unit joins the list only with all
    // three read.
    if (!(r.Int(object, ProtocolKeys::kUnitId, unit.unitId, KeyUse::Untested) &&
          r.Int(object, ProtocolKeys::kUnitLevel, unit.level, KeyUse::Untested) &&
          r.Int(object, ProtocolKeys::kUnitCount, unit.count, KeyUse::Untested))) {
      return false;
    }
    units.push_back(unit);
    return true;
  });
}

}  // namespace

EntryListRequest::EntryListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryListRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, 0).Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool EntryListRequest::ReadEntries(ReplyReader& r, const JsonList& list,
                                   engine::OrderedMap<int32_t, GarrisonRecord>& entries) {
  return r.ForEachObject(list, "entry", [&](const JsonObject& object) {
    GarrisonRecord entry;
    const JsonList* units = nullptr;
    if (!(r.Int(object, ProtocolKeys::kEntryId, entry.buildingId, KeyUse::Untested) &&
          r.Int(object, ProtocolKeys::kUsedSpace, entry.usedSpace, KeyUse::Untested) &&
          r.Int(object, ProtocolKeys::kCapacity, entry.capacity, KeyUse::Untested) &&
          r.List(object, ProtocolKeys::kUnits, units, KeyUse::Untested))) {
      return false;
    }
    // units stays null when the key holds something other than a list, such as {}; the garrison is
    // then kept with no units, while a missing key has already failed above.
    if (units != nullptr && !ReadUnits(r, *units, entry.units)) return false;
    // Moving the record leaves its int id intact, so the key is right whatever order the arguments
    // are evaluated in.
    return r.AddOnce(entries, entry.buildingId, std::move(entry), ProtocolKeys::kEntryId, "entry id given twice");
  });
}

bool EntryListRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  // Filled apart from the member, so a failure part way leaves entries as it was before this
  // reply.
  engine::OrderedMap<int32_t, GarrisonRecord> read;
  if (!ReadEntries(r, *list, read)) return false;
  entries = std::move(read);
  return true;
}

}  // namespace game
