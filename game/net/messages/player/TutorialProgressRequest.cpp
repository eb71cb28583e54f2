/*
 * Reads the saved tutorial step from a reply object; a missing step is accepted, but a payload
 * that is not an object fails.
 */
#include "game/net/messages/player/TutorialProgressRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"

namespace game {

TutorialProgressRequest::TutorialProgressRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TutorialProgressRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kStep, step, KeyUse::Optional);
}

}  // namespace game
