#pragma once
// Command 420008: a typed text with what it is about (the panel's target,
// passed on unchanged). The reply's status is required.

#include <cstdint>
#include <string>

#include "game/json/JsonData.h"
#include "game/net/ServerRequest.h"

namespace game {

class InboxSendTextRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420008;

  explicit InboxSendTextRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // False for no payload; a payload of another kind than an object, or one
  // without a status, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  JsonData target;
  std::string text;
};

}  // namespace game
