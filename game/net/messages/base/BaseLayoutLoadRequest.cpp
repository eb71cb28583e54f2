/*
 * Asks for one saved layout by its number and decodes the reply's list into `placements`. A reply
 * without the list key succeeds and leaves `placements` empty, while a key holding something else
 * than a list is refused.
 */
#include "game/net/messages/base/BaseLayoutLoadRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BaseLayoutLoadRequest::BaseLayoutLoadRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BaseLayoutLoadRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLayoutNumber, layoutNumber).Done();
}

bool BaseLayoutLoadRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  const JsonData* found = p->find(ProtocolKeys::kPlacements1);
  if (found == nullptr) return true;
  const JsonList* list = found->If<JsonList>();
  if (list == nullptr) {
    r.Fail(ProtocolKeys::kPlacements1, "not a list");
    return false;
  }
  return ReadPlacements(*list, r, placements);
}

}  // namespace game
