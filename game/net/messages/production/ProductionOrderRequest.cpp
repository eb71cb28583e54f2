/*
 * Sends production orders with their costs and reads the wallet amounts that come back. GetParams
 * builds the order list first, then wraps it with the costs in one object.
 */
#include "game/net/messages/production/ProductionOrderRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ProductionOrderRequest::ProductionOrderRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ProductionOrderRequest::GetParams() {
  JsonList list;
  list.reserve(orders.size());
  for (const ProductionOrderRecord& order : orders) {
    // Type and count are JSON integers here, while the costs below are decimal texts. Orders keep
    // their sequence, and repeated unit types are not merged.
    list.push_back(
        *ParamWriter().Int(ProtocolKeys::kUnitType, order.unitType).Int(ProtocolKeys::kUnitCount, order.count).Done());
  }
  return ParamWriter()
      .IntText(ProtocolKeys::kCost1, cost1)
      .IntText(ProtocolKeys::kCost2, cost2)
      .IntText(ProtocolKeys::kCost3, cost3)
      .Value(ProtocolKeys::kOrders, JsonData(std::move(list)))
      .Done();
}

bool ProductionOrderRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The premium amount lands in replyAmount4. Reading stops at the first bad value, so amounts
  // read before it are already overwritten when this returns false.
  return r.IntText(*p, ProtocolKeys::kWallet1, replyAmount1, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet2, replyAmount2, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet3, replyAmount3, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kPremium, replyAmount4, KeyUse::Optional);
}

}  // namespace game
