// The test server's answer to the avatar picker (FakeGameServer.h).

#include <algorithm>
#include <string>
#include <utility>

#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

JsonData FakeGameServer::AvatarReply(const JsonData& params, const std::vector<int32_t>& avatarIds,
                                     const std::function<void(int32_t)>& chosen) {
  int32_t id = 0;
  const JsonObject* object = params.If<JsonObject>();
  const bool known = object != nullptr && ReadInt(*object, ProtocolKeys::kEntryId, id) &&
                     std::find(avatarIds.begin(), avatarIds.end(), id) != avatarIds.end();
  if (known && chosen) chosen(id);
  return Element(0, JsonData(JsonObject{{std::string(ProtocolKeys::kNumber), JsonData(known ? "1" : "0")}}));
}

void FakeGameServer::ServeAvatarChoice(std::vector<int32_t> avatarIds, std::function<void(int32_t)> chosen) {
  SetReply(120017, [ids = std::move(avatarIds), chosen = std::move(chosen)](const Command& c) {
    return AvatarReply(c.params, ids, chosen);
  });
}

}  // namespace game
