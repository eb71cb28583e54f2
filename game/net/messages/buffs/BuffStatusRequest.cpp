#include "game/net/messages/buffs/BuffStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuffStatusRequest::BuffStatusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuffStatusRequest::GetParams() {
  return ParamWriter()
      .Long(ProtocolKeys::kChatMark, chatMark)
      .Long(ProtocolKeys::kBuffSince, since)
      .Int(ProtocolKeys::kBuffWindow, windowValue)
      .Done();
}

bool BuffStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  counter1 = 0;
  if (!r.IntText(*p, ProtocolKeys::kBuffCounter1, counter1, KeyUse::Optional)) return false;
  if (chatMark > 0 && !(r.IntText(*p, ProtocolKeys::kBuffCounter2, counter2, KeyUse::Optional) &&
                        r.IntText(*p, ProtocolKeys::kBuffCounter3, counter3, KeyUse::Optional))) {
    return false;
  }
  return r.Int(*p, ProtocolKeys::kBuffCounter4, further[0], KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kBuffCounter5, further[1], KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kBuffCounter6, further[2], KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kFirstStatistic, further[3], KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kBuffCounter8, further[4], KeyUse::Optional);
}

}  // namespace game
