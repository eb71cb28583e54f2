/*
 * Sends one text and reads one number back, going over the same key twice: first as an optional
 * text, which tells a missing key from an empty one, then as an integer.
 */
#include "game/net/messages/battles/ProfileValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ProfileValueRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, profileText).Done();
}

bool ProfileValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  std::optional<std::string> text;
  if (!r.Text(*p, ProtocolKeys::kProfileValue, text, KeyUse::Optional)) return false;
  // A missing key is accepted and leaves value as it was, so a reused request keeps its earlier
  // number.
  if (!text) return true;
  if (text->empty()) return false;
  return r.IntText(*p, ProtocolKeys::kProfileValue, value);
}

}  // namespace game
