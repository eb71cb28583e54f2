#pragma once
// Command 200002: creates a timed entry of the one kind the client keeps,
// with three values; the reply gives the result and the new entry.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/items/TimedEntryRecord.h"

namespace game {

class TimedEntryCreateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200002;
  explicit TimedEntryCreateRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // True for a payload that is not an object, and when the entry is not an
  // object; a missing result or entry key refuses the reply.
  bool ReadReply(const JsonData* payload) override;

  // The sender's clamps: the first value to 1..10, the third to 1..6.
  void SetValues(int32_t first, int32_t third);

  std::string kind;
  int32_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = 0;

  int32_t resultFirst = 0;
  int32_t resultSecond = 0;
  std::string resultKind;
  int32_t entryId = 0;
  TimedEntryRecord entry;
};

}  // namespace game
