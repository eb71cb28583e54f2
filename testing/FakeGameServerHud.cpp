/*
 * Registers constant replies for three commands, so that a HUD refresh finds nothing to list or
 * count. The handlers capture nothing and keep no state between requests.
 */
#include "game/net/ProtocolKeys.h"
#include "testing/FakeGameServer.h"

namespace game {

void FakeGameServer::ServeHudRefresh() {
  // 140041: the garrison presets, none.
  SetReply(140041, [](const Command&) { return Element(0, JsonData(JsonList{})); });
  // 360001: the slot entries, none.
  SetReply(360001, [](const Command&) {
    JsonObject slots;
    // The key stays present with an empty list instead of being left out.
    slots.insert_or_assign(std::string(ProtocolKeys::kSlotEntries), JsonData(JsonList{}));
    return Element(0, JsonData(std::move(slots)));
  });
  // 420006: the inbox badge's two counters.
  SetReply(420006, [](const Command&) {
    JsonObject counts;
    counts.insert_or_assign(std::string(ProtocolKeys::kNewCount), JsonData(std::string("0")));
    counts.insert_or_assign(std::string(ProtocolKeys::kSecondCount), JsonData(std::string("0")));
    return Element(0, JsonData(std::move(counts)));
  });
}

}  // namespace game
