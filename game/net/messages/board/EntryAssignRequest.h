#pragma once
// Command 430006: Assigns the commanders chosen in the board window to an entry; the reply's
// status tells a refusal (negative) from success.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class EntryAssignRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430006;

  explicit EntryAssignRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; its values are optional.
  bool ReadReply(const JsonData* payload) override;

  std::vector<int32_t> commanderIds;
  int32_t entryId = 0;
  int32_t status = 0;
};

}  // namespace game
