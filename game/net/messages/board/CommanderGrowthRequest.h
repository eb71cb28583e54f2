#pragma once
// Command 430013: the growth values of the commanders on a board entry.

#include <array>
#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class CommanderGrowthRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430013;

  explicit CommanderGrowthRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // An object; the commander list is optional, each element needs its
  // commander id and both growth values.
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t status = 0;
  // Each: commander id, growth 1, growth 2.
  std::vector<std::array<int32_t, 3>> growth;
};

}  // namespace game
