#pragma once
// Command 250004: the state text of each package of the reward inbox, asked
// for with every package id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class PackageStateListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250004;
  explicit PackageStateListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not a list; elements without both
  // keys, and ids already read, are skipped.
  bool ReadReply(const JsonData* payload) override;

  std::vector<std::string> packageIds;
  engine::OrderedMap<std::string, std::string> states;
};

}  // namespace game
