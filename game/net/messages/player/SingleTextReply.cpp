/*
 * Reads one required text from an object payload, leaving key and type checks to ReplyReader.
 */
#include "game/net/messages/player/SingleTextReply.h"

#include "game/net/ReplyReader.h"

namespace game {

bool ReadSingleText(const JsonData* payload, std::string_view key, std::optional<std::string>& out) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Text(*p, key, out);
}

}  // namespace game
