#include "game/net/messages/campaign/RequiredList.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// The value under the key, which must be a list.
const JsonList* RequiredList(ReplyReader& r, const JsonObject& from, std::string_view key) {
  const JsonList* list = nullptr;
  if (!r.List(from, key, list)) return nullptr;
  if (list == nullptr) r.Fail(key, "not a list");
  return list;
}

}  // namespace game
