#include "game/net/messages/clan/ClanPaidActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanPaidActionRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kPremium, price)
      .Int(ProtocolKeys::kUnitId, unitId)
      .Int(ProtocolKeys::kCommanderId, commanderId)
      .Done();
}

bool ClanPaidActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kResultKind, resultKind)) return false;
  if (resultKind != 1) return true;
  const auto& k = ProtocolKeys::kSquadValues;
  premiumSent = p->contains(ProtocolKeys::kPremium);
  return r.IntText(*p, k[1], squad.unitSpaceCapacity) && r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional) &&
         r.IntText(*p, k[3], squad.commanderCapacity) && r.IntText(*p, ProtocolKeys::kSquadFirst, squad.requestTime);
}

}  // namespace game
