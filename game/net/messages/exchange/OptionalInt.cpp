#include "game/net/messages/exchange/OptionalInt.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// An optional number: none when the key is missing.
bool OptionalInt(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int32_t>& out) {
  if (!p.contains(key)) return true;
  int32_t value = 0;
  if (!r.Int(p, key, value)) return false;
  out = value;
  return true;
}

}  // namespace game
