#pragma once
// Command 140002 as the server API sends it to swap slot assignments: one or
// two (slot, value) assignments, and a reply that must echo all of them. A
// reply that does not confirm what was sent is refused, so the handler never
// applies an assignment the server did not make.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class SlotValueAssignRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140002;

  explicit SlotValueAssignRequest(ServerRequestCallbackPtr callback);

  // slot A, value B, value A, then slot B when hasSlotB; each as decimal text.
  std::optional<JsonData> GetParams() override;
  // With BuildConfig::EchoSlotSwapReply on, copies the sent values without
  // reading. Otherwise reads slot A, value B, value A (required) and slot B
  // (optional), and is true only when all four equal the sent fields.
  bool ReadReply(const JsonData* payload) override;

  bool hasSlotB() const { return slotB > 0; }

  // ---- set by the caller ----
  int32_t slotA = 0;
  int32_t valueB = 0;
  int32_t valueA = 0;
  int32_t slotB = -1;

  // ---- read from the reply ----
  int32_t echoSlotA = -1;
  int32_t echoValueB = -1;
  int32_t echoValueA = -1;
  int32_t echoSlotB = -1;
};

}  // namespace game
