#pragma once
// Reading the reply of a signed parameter request whose body is a JSON
// object carrying its payload under the data key, as the bootstrap, the
// friend service and other signed services answer. A reply is outside input:
// it is read within ServerConfig's reply budget.

#include <optional>
#include <string>

#include "game/json/JsonData.h"

namespace game {

class GenericServerRequest;

struct SignedReply {
  // The reply's JSON value; none for a text that is not JSON or goes past
  // the budget, with `why` (when given) saying which and quoting the text's
  // start, escaped.
  static std::optional<JsonData> Read(const GenericServerRequest& request, std::string* why = nullptr);
  // The value under the data key; none for a reply that is not JSON, not an
  // object or without the key, `why` saying which.
  static std::optional<JsonData> Payload(const GenericServerRequest& request, std::string* why = nullptr);
};

}  // namespace game
