/*
 * Turns the held garrisons into one object each, in vector order, with the unit lists written by
 * EntryChangeRequest::UnitCountList. Entry ids go as decimal texts here, while EntryChangeRequest
 * sends its entry id as a number, so the two forms must not be mixed up.
 */
#include "game/net/messages/base/EntryListSaveRequest.h"

#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/base/EntryChangeRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryListSaveRequest::EntryListSaveRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryListSaveRequest::GetParams() {
  JsonList entries;
  for (const GarrisonRecord& garrison : garrisons) {
    entries.push_back(*ParamWriter()
                           .IntText(ProtocolKeys::kEntryId, garrison.buildingId)
                           .Value(ProtocolKeys::kUnits, JsonData(EntryChangeRequest::UnitCountList(garrison.units)))
                           .Done());
  }
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, ownerText)
      .Value(ProtocolKeys::kEntries, JsonData(std::move(entries)))
      .Done();
}

}  // namespace game
