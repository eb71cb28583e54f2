#include "game/net/messages/buffs/SlotCountersRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotCountersRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool SlotCountersRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kSlotPresetA, counterA, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kSlotPresetB, counterB, KeyUse::Optional);
}

}  // namespace game
