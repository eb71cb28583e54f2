#pragma once
// Command 320022: chooses the war option (6 to 8); the reply says which
// option is selected.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarOptionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320022;

  explicit ClanWarOptionRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t option = 0;
  int32_t selectedOption = 0;
};

}  // namespace game
