#pragma once
// Command 450006: the marks of the challenges posted in the clan chat, into
// ChatModel.

#include "game/net/ServerRequest.h"

namespace game {

class ChatCountersRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450006;

  explicit ChatCountersRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A missing payload: false. Otherwise both tables of ChatModel are emptied;
  // a payload that is not an object, or an empty one, leaves them so. Each
  // member is a challenge id (its decimal key) and its mark (an integer
  // text), stored with the real time of arrival. The tables are written only
  // once the whole object read, so a key that is not a number, a mark that
  // is not one or an id given twice (a decoding failure) leaves them empty.
  bool ReadReply(const JsonData* payload) override;
};

}  // namespace game
