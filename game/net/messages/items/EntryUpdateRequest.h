#pragma once
// Command 190004: a counted entry's id (twice) with two further integers; the
// reply's two required values land in one field, the second replacing the
// first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class EntryUpdateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 190004;
  explicit EntryUpdateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t entryId = 0;
  int32_t second = 0;
  int32_t third = 0;
  int32_t value = 0;
};

}  // namespace game
