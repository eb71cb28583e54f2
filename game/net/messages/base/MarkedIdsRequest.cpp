/*
 * Sends a user id and collects a list of ids from the reply. Ids are appended one at a time, so
 * those before a bad element stay in the result.
 */
#include "game/net/messages/base/MarkedIdsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

MarkedIdsRequest::MarkedIdsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> MarkedIdsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool MarkedIdsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kIdList, list, KeyUse::Optional)) return false;
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    // The type is tested before the conversion, so the number 12 is refused here while the text
    // "12" goes on to IntValue.
    if (element.If<std::string>() == nullptr) {
      r.Fail(ProtocolKeys::kIdList, "id is not a text");
      return false;
    }
    int32_t id = 0;
    if (!r.IntValue(element, id, ProtocolKeys::kIdList)) return false;
    ids.push_back(id);
  }
  return true;
}

}  // namespace game
