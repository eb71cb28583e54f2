#pragma once
// Intermediate base of the clan commands: a fixed list of clan result codes
// that the message treats as answered, so its completion sees the code and
// the transport's error handling is not involved.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class FixedIdSetRequest : public ServerRequest {
 public:
  // The number a subclass replaces; not a command of its own.
  static constexpr int32_t kDefaultCommand = 220001;

  // Sets command 220001; subclasses set their own after it.
  explicit FixedIdSetRequest(ServerRequestCallbackPtr callback);

  // True exactly when resultCode is one of ToleratedCodes.
  bool HandleError() override;

  std::vector<int64_t> ToleratedCodes;
};

// The clan membership calls name the same base by this name.
using ClanRequestBase = FixedIdSetRequest;

}  // namespace game
