#include "game/net/messages/buffs/SlotEntryActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotEntryActionRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kSlotEntryId, actionEntryId).Done();
}

bool SlotEntryActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kStatus, actionResult, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kPremium, actionPremium, KeyUse::Optional);
}

}  // namespace game
