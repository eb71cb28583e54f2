#pragma once
// Command 350002: uses a buff, described by its category, effect kind, value, building type and a fifth number
// (all JSON numbers); the reply is the list of item amounts granted, which go to the buff model's reward texts.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BuffUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350002;

  explicit BuffUseRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False for a payload that is not a list. Each element (an object, else a decoding failure) appends "id_count"
  // to the buff model's reward texts; items 1000 to 1005 are reported to analytics with their count.
  bool ReadReply(const JsonData* payload) override;

  int32_t category = 0;
  int32_t effectKind = 0;
  int32_t value = 0;
  int32_t buildingType = 0;
  int32_t fifth = 0;
};

}  // namespace game
