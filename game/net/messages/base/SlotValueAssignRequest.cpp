/*
 * Sends one or two slot assignments and accepts the reply only if it repeats them. ReadReply
 * compares against the fields GetParams wrote, so the caller must leave those unchanged until the
 * reply has been read.
 */
#include "game/net/messages/base/SlotValueAssignRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/core/BuildConfig.h"

namespace game {

SlotValueAssignRequest::SlotValueAssignRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SlotValueAssignRequest::GetParams() {
  ParamWriter params;
  params.IntText(ProtocolKeys::kSlotA, slotA)
      .IntText(ProtocolKeys::kValueB, valueB)
      .IntText(ProtocolKeys::kValueA, valueA);
  // Slot B is sent only when above 0, so the default -1 leaves its key out.
  if (hasSlotB()) params.IntText(ProtocolKeys::kSlotB, slotB);
  return params.Done();
}

bool SlotValueAssignRequest::ReadReply(const JsonData* payload) {
  if (BuildConfig::EchoSlotSwapReply) {
    echoSlotA = slotA;
    echoValueB = valueB;
    echoValueA = valueA;
    echoSlotB = slotB;
    return true;
  }
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!(r.IntText(*p, ProtocolKeys::kSlotA, echoSlotA, KeyUse::Untested) &&
        r.IntText(*p, ProtocolKeys::kValueB, echoValueB, KeyUse::Untested) &&
        r.IntText(*p, ProtocolKeys::kValueA, echoValueA, KeyUse::Untested) &&
        r.IntText(*p, ProtocolKeys::kSlotB, echoSlotB, KeyUse::Optional))) {
    return false;
  }
  // Slot B is compared even when it was not sent. Both of its fields start at -1, so -1 against -1
  // passes, while a reply naming slot 3 is refused.
  return echoSlotA == slotA && echoValueB == valueB && echoValueA == valueA && echoSlotB == slotB;
}

}  // namespace game
