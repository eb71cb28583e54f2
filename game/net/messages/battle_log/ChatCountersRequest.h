#pragma once
// Command 450006: the marks of the challenges posted in the clan chat, for
// ChatModel.

#include <cstdint>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class ChatCountersRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450006;

  explicit ChatCountersRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A missing payload: false. Otherwise the chat's tables are to be emptied;
  // a payload that is not an object, or an empty one, leaves them so. Each
  // member is a challenge id (its decimal key) and its mark (an integer
  // text). The marks are kept only once the whole object read, so a key
  // that is not a number, a mark that is not one or an id given twice (a
  // decoding failure) leaves the tables empty.
  bool ReadReply(const JsonData* payload) override;

  // A payload came: the chat's tables are emptied, also for a refused reply.
  bool clearsMarks = false;
  // Challenge id to its mark, in reply order.
  engine::OrderedMap<int64_t, int32_t> marks;
};

}  // namespace game
