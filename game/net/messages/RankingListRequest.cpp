#include "game/net/messages/RankingListRequest.h"

#include "game/models/CategoryTrackModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

RankingListRequest::RankingListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankingListRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kRanking, category).Done();
}

bool RankingListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return CategoryTrackModel::Instance().ApplyCategoryReply(*p, r);
}

}  // namespace game
