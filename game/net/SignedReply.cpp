#include "game/net/SignedReply.h"

#include <exception>

#include "game/json/JsonCodec.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/ProtocolKeys.h"

namespace game {

std::optional<JsonData> SignedReply::Payload(const GenericServerRequest& request) {
  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(request.GetReplyText());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  JsonObject* root = reply.If<JsonObject>();
  JsonData* data = root ? root->find(ProtocolKeys::kData) : nullptr;
  if (data == nullptr) return std::nullopt;
  return std::move(*data);
}

}  // namespace game
