#pragma once
// Command 431003: acts on one listed confirmation entry, given by its record
// key and id. A result of 1 lets the window mark the entry as taken.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ConfirmationEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 431003;

  explicit ConfirmationEntryRequest(ServerRequestCallbackPtr callback);

  // record key, id (numbers).
  std::optional<JsonData> GetParams() override;
  // An object (else a decoding failure) with an optional result, number or
  // text; a null result is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t recordKey = 0;
  int32_t recordId = 0;
  int32_t result = 0;
};

}  // namespace game
