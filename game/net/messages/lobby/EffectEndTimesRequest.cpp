#include "game/net/messages/lobby/EffectEndTimesRequest.h"

#include <string_view>

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"

namespace game {
namespace {

// A present key must hold an end time; an absent one is none.
bool ReadEnd(ReplyReader& r, const JsonObject& p, std::string_view key, std::optional<int64_t>& out) {
  if (!p.contains(key)) return true;
  int64_t end = 0;
  if (!r.Long(p, key, end)) return false;
  out = end;
  return true;
}

}  // namespace

bool EffectEndTimesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return ReadEnd(r, *p, ProtocolKeys::kEffectEnd1, effectEnd1) && ReadEnd(r, *p, ProtocolKeys::kEffectEnd2, effectEnd2) &&
         ReadEnd(r, *p, ProtocolKeys::kEffectEnd3, effectEnd3);
}

}  // namespace game
