#include "game/net/messages/RankRewardClaimRequest.h"

#include "game/models/CategoryTrackModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/scene/PlayerData.h"

namespace game {

RankRewardClaimRequest::RankRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RankRewardClaimRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kRanking, claimValue).Done();
}

bool RankRewardClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!CategoryTrackModel::Instance().ApplyRewardClaimReply(p, r)) return false;
  const JsonObject* switches = nullptr;
  if (!r.Object(*p, ProtocolKeys::kSwitches, switches, KeyUse::Optional)) return false;
  if (switches == nullptr) return true;
  // The keys in this order set switches 1, 5, 6, 3, 4 and 2.
  static constexpr struct {
    std::string_view key;
    int32_t number;
  } kOrder[] = {{ProtocolKeys::kSwitch1, 1}, {ProtocolKeys::kSwitch5, 5}, {ProtocolKeys::kSwitch6, 6},
                {ProtocolKeys::kSwitch3, 3}, {ProtocolKeys::kSwitch4, 4}, {ProtocolKeys::kSwitch2, 2}};
  for (const auto& s : kOrder) {
    int32_t value = 0;
    if (!r.IntText(*switches, s.key, value, KeyUse::Untested)) return false;
    PlayerData::SetFeatureSwitch(s.number, value == 1);
  }
  return true;
}

}  // namespace game
