/*
 * Reads a lobby summary whose keys are all optional: an absent one keeps the field's present
 * value. Reading stops at the first bad value, so the fields before it are already changed.
 */
#include "game/net/messages/LobbySummaryRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"

namespace game {

namespace {

bool ReadPositive(ReplyReader& r, const JsonObject& p, std::string_view key, bool& out) {
  // Starts from the flag's present state, so an absent key changes nothing: true becomes 1 and
  // stays true. A sent 3 gives true, a sent 0 or -1 false.
  int32_t value = out ? 1 : 0;
  if (!r.Int(p, key, value, KeyUse::Optional)) return false;
  out = value > 0;
  return true;
}

}  // namespace

LobbySummaryRequest::LobbySummaryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool LobbySummaryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kLobbyFirst, first, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbySecond, second, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional) &&
         r.FloatForm(*p, ProtocolKeys::kEndTime, endTime, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbyThird, third, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbyFourth, fourth, KeyUse::Optional) &&
         ReadPositive(r, *p, ProtocolKeys::kLobbyFlag1, flag1) && ReadPositive(r, *p, ProtocolKeys::kLobbyFlag2, flag2);
}

}  // namespace game
