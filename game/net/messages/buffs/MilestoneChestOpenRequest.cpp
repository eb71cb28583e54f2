#include "game/net/messages/buffs/MilestoneChestOpenRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

MilestoneChestOpenRequest::MilestoneChestOpenRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> MilestoneChestOpenRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kStep, step).Done();
}

bool MilestoneChestOpenRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  const JsonData* value = p->find(ProtocolKeys::kRewardList);
  const JsonList* list = value == nullptr ? nullptr : value->If<JsonList>();
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    // The reward-count key gives the count (1 when left out), which the
    // shared record keeps as its kind.
    RewardEntry entry;
    if (!(r.TextForm(*e, ProtocolKeys::kRewardId, entry.Key, KeyUse::Optional) &&
          r.Int(*e, ProtocolKeys::kAmount, entry.Count, KeyUse::Optional) &&
          r.Int(*e, ProtocolKeys::kRewardCount, entry.Kind, KeyUse::Optional))) {
      return false;
    }
    rewards.push_back(std::move(entry));
  }
  return true;
}

}  // namespace game
