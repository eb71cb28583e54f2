#pragma once
// Command 310001: the ranked clan and player lists of one category, sent as
// decimal text. The reply object goes straight to CategoryTrackModel.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class RankingListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 310001;

  explicit RankingListRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object, or one the model cannot read.
  bool ReadReply(const JsonData* payload) override;

  int32_t category = 0;
};

}  // namespace game
