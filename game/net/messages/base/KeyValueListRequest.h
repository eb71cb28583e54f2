#pragma once
// Command 140002 (and the base of the other key/value list commands, which set
// their own number): no parameters; the reply is a list of objects whose
// members, every member of every object in order, become (key, value) text
// pairs. The reply handlers parse both texts.

#include <string>
#include <utility>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class KeyValueListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140002;

  explicit KeyValueListRequest(ServerRequestCallbackPtr callback);

  // Empties entries first. False for a payload that is not a list, and for a
  // member value that is not a text (null reads as the empty text); elements
  // that are not objects are skipped.
  bool ReadReply(const JsonData* payload) override;

  std::vector<std::pair<std::string, std::string>> entries;
};

}  // namespace game
