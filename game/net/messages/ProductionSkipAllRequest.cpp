#include "game/net/messages/ProductionSkipAllRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ProductionSkipAllRequest::ProductionSkipAllRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ProductionSkipAllRequest::GetParams() {
  JsonList list;
  for (const UnitCountEntry& e : units) {
    list.push_back(*ParamWriter().Int(ProtocolKeys::kUnitId, e.unitId).Int(ProtocolKeys::kUnitCount, e.count).Done());
  }
  return ParamWriter()
      .IntText(ProtocolKeys::kPremium, premiumCost)
      .Value(ProtocolKeys::kList, JsonData(std::move(list)))
      .Done();
}

bool ProductionSkipAllRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kNumber, number, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet1, wallet1, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet2, wallet2, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kWallet3, wallet3, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kPremium, wallet4, KeyUse::Optional);
}

}  // namespace game
