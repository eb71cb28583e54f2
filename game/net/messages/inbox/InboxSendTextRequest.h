#pragma once
// Command 420008: sends the text typed into the text popup with the popup's
// target. The reply's status is 1 or a refusal (-1, -2, -4, -5).

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class InboxSendTextRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 420008;

  explicit InboxSendTextRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // target (as the popup holds it), text.
  std::optional<JsonData> GetParams() override;
  // No payload: false; an object with the status (required, number or
  // text); any other payload a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t status = 0;
  JsonData target;  // the popup's configured target, passed on unchanged
  std::string text;
};

}  // namespace game
