#pragma once
// Command 140013: the map objects of a base layout: the own profile's user id,
// the mode (2 asks for the layout of `layoutValue`, which is then sent too).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/base/LayoutTextEntry.h"
#include "game/net/ServerRequest.h"

namespace game {

class BaseLayoutModeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140013;
  static constexpr int32_t kValueMode = 2;
  explicit BaseLayoutModeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override { return ReadLayoutTexts(payload, layouts); }

  std::string userId;  // the own public profile's
  int32_t mode = 0;
  int32_t layoutValue = 0;
  std::vector<LayoutTextEntry> layouts;
};

}  // namespace game
