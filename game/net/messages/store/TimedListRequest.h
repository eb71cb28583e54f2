#pragma once
// Command 250009: the timed store entries. No parameters; the reply must be a
// list of objects whose values are all texts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

struct TimedListEntry {
  int32_t id = 0;
  int32_t firstNumber = 0;
  int32_t secondNumber = 0;
  int32_t mark = 0;  // 1: the first mark is set, 2: the second, 0: neither
  int32_t extra1 = 0;
  int32_t extra2 = 0;
};

class TimedListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250009;
  explicit TimedListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // A payload that is not a list, or an element that is not an object, is a
  // decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::vector<TimedListEntry> entries;
};

}  // namespace game
