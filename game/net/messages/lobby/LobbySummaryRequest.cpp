/*
 * Decodes the lobby summary as one chain of optional reads, in which the first failure stops the
 * rest. Two local helpers cover what a plain integer read cannot: flags sent as numbers, and an
 * end time that needs double precision. Absent keys leave their fields as they were.
 */
#include "game/net/messages/lobby/LobbySummaryRequest.h"

#include <string>

#include "engine/text/NumberText.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

namespace {

// Seeds the number from the current flag, so an absent key gives the same flag back. A present
// value counts as true only above zero: 2 sets the flag, 0 and -1 clear it. On failure out is left
// untouched.
bool ReadPositive(ReplyReader& r, const JsonObject& p, std::string_view key, bool& out) {
  int32_t value = out ? 1 : 0;
  if (!r.Int(p, key, value, KeyUse::Optional)) return false;
  out = value > 0;
  return true;
}

}  // namespace

LobbySummaryRequest::LobbySummaryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

namespace {

// The optional end time as a number or its text, in double precision.
bool ReadSeconds(ReplyReader& r, const JsonObject& from, double& out) {
  // An absent end time is no error: out keeps its value and the reader's state so far is the
  // answer.
  if (!from.contains(ProtocolKeys::kEndTime)) return r.ok();
  std::string text;
  // Going through text lets a number and a quoted number share one parser, and avoids the integer
  // read, which could not carry a fraction.
  if (!r.TextForm(from, ProtocolKeys::kEndTime, text)) return false;
  if (engine::TryParseDouble(text, out)) return true;
  r.Fail(ProtocolKeys::kEndTime, "not a number");
  return false;
}

}  // namespace

bool LobbySummaryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kLobbyFirst, first, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbySecond, second, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional) &&
         ReadSeconds(r, *p, endTime) &&
         r.Int(*p, ProtocolKeys::kLobbyThird, third, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kLobbyFourth, fourth, KeyUse::Optional) &&
         ReadPositive(r, *p, ProtocolKeys::kLobbyFlag1, flag1) && ReadPositive(r, *p, ProtocolKeys::kLobbyFlag2, flag2);
}

}  // namespace game
