// The HUD's periodic commands, answered as an empty account has them
// (FakeGameServer.h).

#include "game/net/keys/LobbyKeys.h"
#include "testing/FakeGameServer.h"

namespace game {

std::optional<JsonData> FakeGameServer::HudReply(int32_t command) {
  namespace K = ProtocolKeys;
  switch (command) {
    case 420006: {  // the inbox badge's two counters
      JsonObject counts;
      counts.insert_or_assign(std::string(K::kNewCount), JsonData(0));
      counts.insert_or_assign(std::string(K::kSecondCount), JsonData(0));
      return Element(0, JsonData(std::move(counts)));
    }
    case 350000:  // the badge counters and timed bonus: all optional
    case 120016:  // the announcement its reply asks for: none up
    case 240001:  // the timed gift's status the frame step polls: all optional
      return Element(0, JsonData(JsonObject()));
    default:
      return std::nullopt;
  }
}

}  // namespace game
