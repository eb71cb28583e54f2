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

// 270004: a notice text in the player's language. Any reply completes; the
// text is read only from an object that has it.
class LocalizedNoticeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 270004;
  explicit LocalizedNoticeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string languageName;
  int32_t noticeKind = 1;
  std::string noticeText;
};

}  // namespace game
