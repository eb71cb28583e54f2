#pragma once
// Command 140001: the map objects of the player's own base. No parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/LayoutTextEntry.h"
#include "game/net/ServerRequest.h"

namespace game {

class BaseLayoutRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140001;
  explicit BaseLayoutRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  bool ReadReply(const JsonData* payload) override { return ReadLayoutTexts(payload, entries); }

  std::vector<LayoutTextEntry> entries;
};

}  // namespace game
