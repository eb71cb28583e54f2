#pragma once
// Reading the reply of a signed parameter request whose body is a JSON
// object carrying its payload under the data key, as the bootstrap, the
// friend service and other signed services answer.

#include <optional>

#include "game/json/JsonData.h"

namespace game {

class GenericServerRequest;

struct SignedReply {
  // The value under the data key; none for a reply that is not JSON, not an
  // object or without the key.
  static std::optional<JsonData> Payload(const GenericServerRequest& request);
};

}  // namespace game
