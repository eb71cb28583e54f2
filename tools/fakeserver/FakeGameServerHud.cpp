// The HUD's periodic commands, answered as an empty account has them
// (FakeGameServer.h).

#include "game/net/ProtocolKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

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
      return HudHandlerReply(command);
  }
}

void FakeGameServer::ServeHudRefresh() {
  // 140041: the garrison presets, none.
  SetReply(140041, [](const Command&) { return Element(0, JsonData(JsonList{})); });
  // 360001: the slot entries, none.
  SetReply(360001, [](const Command&) {
    JsonObject slots;
    slots.insert_or_assign(std::string(ProtocolKeys::kSlotEntries), JsonData(JsonList{}));
    return Element(0, JsonData(std::move(slots)));
  });
  // 420006: the inbox badge's two counters, also where a test sets a
  // default reply of its own.
  SetReply(420006, [](const Command& c) { return *HudReply(c.command); });
  // 210021: the daily run's state, which every battle screen's opening
  // asks for: none under way, none used.
  SetReply(210021, [](const Command&) {
    namespace K = ProtocolKeys;
    JsonObject state;
    for (const std::string_view key : {K::kSecondsLeft, K::kRewardValue, K::kStatus, K::kRewardUsed}) {
      state.insert_or_assign(std::string(key), JsonData(std::string("0")));
    }
    state.insert_or_assign(std::string(K::kRewardLimit), JsonData(std::string("3")));
    return Element(0, JsonData(std::move(state)));
  });
}

}  // namespace game
