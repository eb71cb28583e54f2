/*
 * Saves a preset by sending the user id, the preset id and a list of unit ids, then reads an
 * optional result.
 */
#include "game/net/messages/base/SquadPresetSaveRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

SquadPresetSaveRequest::SquadPresetSaveRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SquadPresetSaveRequest::GetParams() {
  JsonList list;
  list.reserve(units.size());
  // Each unit becomes an object holding its id as text, in the order of units, with repeated ids
  // kept: units 7 and 2 give "7" then "2".
  for (const UnitCountRecord& unit : units) list.push_back(*ParamWriter().IntText(ProtocolKeys::kUnitId, unit.unitId).Done());
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Int(ProtocolKeys::kPresetId, presetId)
      .Value(ProtocolKeys::kUnits, JsonData(std::move(list)))
      .Done();
}

bool SquadPresetSaveRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The result must be text: "1" reads as 1, while the number 1 fails.
  return r.IntText(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
