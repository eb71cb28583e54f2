/*
 * Sends a claim as three integers and decodes the reward the server grants for it. The reader
 * empties the stored reward first, gathers amounts and items in locals, and moves them into the
 * message only after the last element has decoded, so a completion finds a whole reward or an
 * empty one.
 */
#include "game/net/messages/lobby/LobbyRewardClaimRequest.h"

#include <iterator>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

LobbyRewardClaimRequest::LobbyRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LobbyRewardClaimRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kClaimA, entryId)
      .Int(ProtocolKeys::kClaimB, entryValue)
      .Int(ProtocolKeys::kClaimC, answerFlag)
      .Done();
}

bool LobbyRewardClaimRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr) return false;
  // Set before the payload's shape is checked, so a refused or malformed reply still counts as a
  // reading with an empty reward; a null payload alone leaves the flag and the old reward as they
  // were.
  rewardRead = true;
  rewardAmounts = {};
  rewardItems.clear();
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  if (!r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Optional)) return false;
  if (result != 0) return true;
  std::array<int32_t, 6> amounts{};
  std::vector<LobbyRewardItem> items;
  // The position here decides the slot in rewardAmounts: the value under kPremium lands at index
  // 3. An absent key leaves its slot 0. The array must not outgrow the six slots of amounts.
  const std::string_view keys[] = {ProtocolKeys::kWallet1, ProtocolKeys::kWallet2,      ProtocolKeys::kWallet3,
                                   ProtocolKeys::kPremium, ProtocolKeys::kCappedPoints, ProtocolKeys::kCounterPoints};
  for (size_t i = 0; i < std::size(keys); ++i) {
    if (!r.Int(*p, keys[i], amounts[i], KeyUse::Optional)) return false;
  }
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kItems, list, KeyUse::Optional)) return false;
  if (list != nullptr) {
    for (const JsonData& element : *list) {
      const JsonObject* e = element.If<JsonObject>();
      // An element that is no object is skipped and the rest still count, whereas an object
      // without its id or amount fails the reply.
      if (e == nullptr) continue;
      LobbyRewardItem item;
      if (!(r.Int(*e, ProtocolKeys::kRewardId, item.itemId, KeyUse::Untested) &&
            r.Int(*e, ProtocolKeys::kAmount, item.amount, KeyUse::Untested))) {
        return false;
      }
      items.push_back(item);
    }
  }
  // The reward only once it read whole.
  rewardAmounts = amounts;
  rewardItems = std::move(items);
  return true;
}

}  // namespace game
