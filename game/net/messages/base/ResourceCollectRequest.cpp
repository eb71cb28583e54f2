/*
 * Sends one building's collected amounts with the times and values that go with them; the reply is
 * read by the base class.
 */
#include "game/net/messages/base/ResourceCollectRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ResourceCollectRequest::ResourceCollectRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ResourceCollectRequest::GetParams() {
  // The two times need Long: a millisecond time such as 1700000000000 is far above the 32-bit
  // limit of 2147483647.
  return ParamWriter()
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kWallet1, amount1)
      .Int(ProtocolKeys::kWallet2, amount2)
      .Int(ProtocolKeys::kWallet3, amount3)
      .Long(ProtocolKeys::kLastCollectTime, lastCollectTime)
      .Long(ProtocolKeys::kCollectTime, collectTime)
      .Int(ProtocolKeys::kTimerValue, timerValue)
      .Int(ProtocolKeys::kRowValue, rowValue)
      .Done();
}

}  // namespace game
