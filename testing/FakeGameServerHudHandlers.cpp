// What the HUD's refresh and its handlers ask for beyond the periodic
// commands, answered as an empty account has them (FakeGameServer.h).

#include "testing/FakeGameServer.h"

namespace game {

std::optional<JsonData> FakeGameServer::HudHandlerReply(int32_t command) {
  switch (command) {
    case 120011:  // the own statistics: none counted yet
    case 350001:  // the timed buffs and their tasks: none
      return Element(0, JsonData(JsonObject()));
    case 140037:  // the own garrisons: none
      return Element(0, JsonData(JsonList{}));
    default:
      return std::nullopt;
  }
}

}  // namespace game
