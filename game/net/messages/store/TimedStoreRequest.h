#pragma once
// The store's purchase report, the timed store list and the store bonus
// claim; the localized notice, the hub's second timed effect and the
// challenge post.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 250010: the timed store list; every entry optional, numbers or texts.
class TimedStoreRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 250010;
  explicit TimedStoreRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  bool refreshHub = false;
  std::vector<std::array<int32_t, 2>> entryPairs;
  int32_t listState = 0;
  int32_t secondsLeft = 0;
  int32_t listValue1 = 0;
  int32_t listValue2 = 0;
  int32_t listValue3 = 0;
  std::string listText;
  bool listFlag1 = false;  // the value is above 0
  bool listFlag2 = false;
};

}  // namespace game
