/*
 * Sends an id, a boost value and a premium amount, then hands the premium amount from the reply to
 * the main scene. A reply that is not an object, or whose amount does not read, returns false
 * before the scene is touched.
 */
#include "game/net/messages/TimedBoostBuyRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/scene/MainSceneController.h"

namespace game {

std::optional<JsonData> TimedBoostBuyRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kId, boostId)
      .Int(ProtocolKeys::kBoostValue, boostValue)
      .Int(ProtocolKeys::kPremium, boostPremium)
      .Done();
}

bool TimedBoostBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t premium = 0;
  if (!r.Int(*p, ProtocolKeys::kPremium, premium)) return false;
  MainSceneController::SetPremiumResource(premium);
  return true;
}

}  // namespace game
