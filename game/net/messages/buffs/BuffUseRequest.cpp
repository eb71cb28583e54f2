#include "game/net/messages/buffs/BuffUseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuffUseRequest::BuffUseRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuffUseRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kCategory, category)
      .Int(ProtocolKeys::kEffectKind, effectKind)
      .Int(ProtocolKeys::kValue, value)
      .Int(ProtocolKeys::kBuildingType, buildingType)
      .Int(ProtocolKeys::kBuffFifth, fifth)
      .Done();
}

bool BuffUseRequest::ReadReply(const JsonData* payload) {
  rewards.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  return r.ForEachObject(*list, "reward", [&](const JsonObject& e) {
    BuffReward reward;
    if (!(r.Int(e, ProtocolKeys::kRewardId, reward.id, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kAmount, reward.count, KeyUse::Untested))) {
      return false;
    }
    rewards.push_back(reward);
    return true;
  });
}

}  // namespace game
