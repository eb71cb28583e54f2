/*
 * Asks for one side's log and turns the reply list into entries. Each element is read into a local
 * entry, the attacker's fields first and the shared battle record after them, and is appended only
 * when whole.
 */
#include "game/net/messages/clan_war/ClanWarBattleLogRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/BattleEntryReading.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarBattleLogRequest::ClanWarBattleLogRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarBattleLogRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, kind).Done();
}

bool ClanWarBattleLogRequest::ReadReply(const JsonData* payload) {
  // Done before the payload is looked at, so a reused request drops its previous log even if the
  // new payload is no list.
  entries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  return r.ForEachObject(*list, "battle log", [&](const JsonObject& e) {
    ClanWarBattleLogEntry entry;
    if (!(r.Int(e, ProtocolKeys::kWarAttackerValue, entry.attackerValue, KeyUse::Optional) &&
          r.Text(e, ProtocolKeys::kWarAttackerId, entry.attackerUserId, KeyUse::Optional) &&
          ReadPlayerBattleData(r, e, BattleEntryReading::ClanWarLog, entry))) {
      // Ends the walk with a failure; entries already appended stay.
      return false;
    }
    entries.push_back(std::move(entry));
    return true;
  });
}

}  // namespace game
