/*
 * Reads one required status text and stores it untouched.
 */
#include "game/net/messages/lobby/ClientSwitchRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

bool ClientSwitchRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  const JsonData* value = p->find(ProtocolKeys::kStatus);
  // Checked before r.Text so that a number such as 1 is refused under its own failure message.
  if (value != nullptr && !value->IsString()) {
    r.Fail(ProtocolKeys::kStatus, "not a text");
    return false;
  }
  // Read into a local first, so switchText stays none on failure.
  std::string text;
  if (!r.Text(*p, ProtocolKeys::kStatus, text)) return false;
  switchText = std::move(text);
  return true;
}

}  // namespace game
