/*
 * Reads a list of unit type and level pairs into records, in the order of the reply. The old
 * records are dropped only after the payload proves to be a list, and a bad element stops the read
 * with the earlier ones kept.
 */
#include "game/net/messages/production/UnitLevelsRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitLevelsRequest::UnitLevelsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool UnitLevelsRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  levels.clear();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    UnitLevelRecord record;
    if (!r.IntText(*e, ProtocolKeys::kUnitType, record.unitType, KeyUse::Optional)) return false;
    const JsonData* level = e->find(ProtocolKeys::kLevel);
    // Null is sorted out before IntText sees it, so the level stays 0; a level given as the number
    // 4 instead of "4" fails.
    if (level != nullptr && !level->IsNull() && !r.IntText(*e, ProtocolKeys::kLevel, record.level)) return false;
    levels.push_back(record);
  }
  return true;
}

}  // namespace game
