/*
 * Sends the premium price as text and turns the reply into a status and a list of reward entries.
 * Each list element is built in a local entry and appended only when all its keys were read, while
 * the highest grade is tracked beside the list. A bad element ends the reading with false, but
 * entries appended before it stay in rewards.
 */
#include "game/net/messages/state_flow/StateFlowRewardRequest.h"

#include <algorithm>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// The id's own text: a text as it stands, a whole number in decimal.
bool ReadRewardId(ReplyReader& r, const JsonObject& element, std::string& out) {
  // Ids may arrive in two forms that end as one key text: "12" and 12 both give "12".
  const JsonData* value = element.find(ProtocolKeys::kRewardId);
  if (value == nullptr || value->IsNull()) {
    r.Fail(ProtocolKeys::kRewardId, "missing or null");
    return false;
  }
  int32_t number = 0;
  if (value->IsString()) {
    out = value->Get<std::string>();
    return true;
  }
  if (!r.IntValue(*value, number, ProtocolKeys::kRewardId)) return false;
  out = std::to_string(number);
  return true;
}

}  // namespace

StateFlowRewardRequest::StateFlowRewardRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> StateFlowRewardRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kPremium, premiumPrice).Done();
}

bool StateFlowRewardRequest::ReadReply(const JsonData* payload) {
  rewards.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // A status of -4 only raises the flag and still returns true, so the list that follows is read
  // as usual.
  auto readStatus = [&] {
    if (!r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional)) return false;
    if (status == -4) alreadyWaiting = true;
    return true;
  };
  if (!readStatus()) return false;
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kRewardList, list, KeyUse::Optional)) return false;
  if (list != nullptr) {
    for (const JsonData& element : *list) {
      const JsonObject* e = element.If<JsonObject>();
      if (e == nullptr) continue;
      RewardEntry entry;
      int32_t grade = 0;
      // The id is read first and is the one required key; the rest may be left out.
      if (!ReadRewardId(r, *e, entry.Key) || !r.Int(*e, ProtocolKeys::kAmount, entry.Count, KeyUse::Optional) ||
          !r.Int(*e, ProtocolKeys::kRewardCount, entry.Kind, KeyUse::Optional) ||
          !r.Int(*e, ProtocolKeys::kRewardGrade, grade, KeyUse::Optional)) {
        return false;
      }
      // With grade starting at 0 and the maximum at 1, an element without a grade changes nothing;
      // grades 2, 5, 3 give 5.
      highestGrade = std::max(highestGrade, grade);
      rewards.push_back(std::move(entry));
    }
  }
  return readStatus();
}

}  // namespace game
