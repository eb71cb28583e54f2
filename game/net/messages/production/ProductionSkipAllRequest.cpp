/*
 * Sends units with their counts and the premium cost of finishing them, then reads back a
 * production number and the wallet.
 */
#include "game/net/messages/production/ProductionSkipAllRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ProductionSkipAllRequest::ProductionSkipAllRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ProductionSkipAllRequest::GetParams() {
  JsonList list;
  list.reserve(units.size());
  for (const UnitCount& unit : units) {
    // One object per unit, with id and count as JSON integers; the premium cost beside the list is
    // a decimal text.
    list.push_back(*ParamWriter().Int(ProtocolKeys::kUnitId, unit.unitId).Int(ProtocolKeys::kUnitCount, unit.count).Done());
  }
  return ParamWriter()
      .IntText(ProtocolKeys::kPremium, premiumCost)
      .Value(ProtocolKeys::kUnits, JsonData(std::move(list)))
      .Done();
}

bool ProductionSkipAllRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Only the production number is converted to an integer; the wallet amounts are kept as texts.
  // Slots 0 to 2 hold the three resources and slot 3 the premium amount, an order that readers of
  // wallet depend on.
  return r.IntText(*p, ProtocolKeys::kProductionNumber, number, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kWallet1, wallet[0], KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kWallet2, wallet[1], KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kWallet3, wallet[2], KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kPremium, wallet[3], KeyUse::Optional);
}

}  // namespace game
