/*
 * Starts a level with command 280004: GetParams sends the level, and ReadReply takes the premium
 * amount, three id lists, the rewards and the battle id.
 */
#include "game/net/messages/home_battle/HomeBattleStartRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleStartRequest::HomeBattleStartRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleStartRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kLevel, level).Done();
}

bool HomeBattleStartRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The one required value is read first; if it fails, the lists and battleId still hold what they
  // held before.
  if (!r.IntText(*p, ProtocolKeys::kPremium, premium)) return false;
  idsKind1.clear();
  idsKind2.clear();
  idsKind4.clear();
  if (!(ReadOptionalIntTextList(r, *p, ProtocolKeys::kIdsA, idsKind1) &&
        ReadOptionalIntTextList(r, *p, ProtocolKeys::kIdsB, idsKind2) &&
        ReadOptionalIntTextList(r, *p, ProtocolKeys::kIdsD, idsKind4))) {
    return false;
  }
  rewards.clear();
  // A missing key is accepted and leaves rewards empty, while a key holding something other than a
  // list fails the whole reply.
  if (const JsonData* list = p->find(ProtocolKeys::kKindRecords)) {
    if (!list->IsList()) {
      r.Fail(ProtocolKeys::kKindRecords, "not a list");
      return false;
    }
    if (!ReadKindRecords(r, list->Get<JsonList>(), rewards)) return false;
  }
  // Read last, so battleId changes only after all the lists were accepted.
  return r.IntText(*p, ProtocolKeys::kBattleId, battleId, KeyUse::Optional);
}

}  // namespace game
