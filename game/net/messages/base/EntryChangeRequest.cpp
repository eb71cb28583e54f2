/*
 * Writes the unit moves of one garrison as a parameter object, passing both count lists through
 * UnitCountList, which the garrison save also calls, so a change to the element form alters both
 * commands.
 */
#include "game/net/messages/base/EntryChangeRequest.h"

#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryChangeRequest::EntryChangeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryChangeRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Int(ProtocolKeys::kEntryId, entryId)
      .Int(ProtocolKeys::kEntryKey, currentEntryKey)
      .Int(ProtocolKeys::kArmyCapacity, armyCapacity)
      .Value(ProtocolKeys::kRaisedCounts, JsonData(UnitCountList(raisedCounts)))
      .Value(ProtocolKeys::kLoweredCounts, JsonData(UnitCountList(loweredCounts)))
      .Done();
}

JsonList EntryChangeRequest::UnitCountList(const std::vector<UnitCountRecord>& units) {
  JsonList list;
  list.reserve(units.size());
  for (const UnitCountRecord& unit : units) {
    // A record {11, 2, 5} becomes {"unit_id":"11","unit_count":"2"}; an empty vector gives an
    // empty list, so its key is still sent.
    list.push_back(*ParamWriter()
                        .IntText(ProtocolKeys::kUnitId, unit.unitId)
                        .IntText(ProtocolKeys::kUnitCount, unit.count)
                        .Done());
  }
  return list;
}

}  // namespace game
