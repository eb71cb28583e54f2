#pragma once
// Command 190003: one counted entry's id (sent twice, under two keys); the
// reply is one required value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class EntryIdValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 190003;
  explicit EntryIdValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t value = 0;
};

}  // namespace game
