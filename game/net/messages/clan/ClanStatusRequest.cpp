/*
 * Builds the parameters and reads the status for commands derived from ClanStatusRequest, with the
 * constructor's arguments choosing the id key, the nickname and how strict the reading is.
 * ReadClanRemainingTime stands apart from the class, for replies that may carry that key.
 */
#include "game/net/messages/clan/ClanStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// The value goes through a local, so `out` is written only after a good read and stays as it was
// for a missing key or a failed one.
bool ReadClanRemainingTime(const JsonObject& from, ReplyReader& r, std::optional<int32_t>& out) {
  if (!from.contains(ProtocolKeys::kClanRemainingTime)) return true;
  int32_t value = 0;
  if (!r.Int(from, ProtocolKeys::kClanRemainingTime, value)) return false;
  out = value;
  return true;
}

// The base constructor has already set its default command, so the number is assigned in the body.
// idKey_ is a view and owns no text: the key passed in must outlive the message.
ClanStatusRequest::ClanStatusRequest(ServerRequestCallbackPtr callback, int32_t number, std::string_view idKey,
                                     StatusRead statusRead, bool sendsNickname)
    : FixedIdSetRequest(std::move(callback)), idKey_(idKey), statusRead_(statusRead), sendsNickname_(sendsNickname) {
  command = number;
}

std::optional<JsonData> ClanStatusRequest::GetParams() {
  ParamWriter w;
  w.IntText(idKey_, id);
  AddParams(w);
  if (sendsNickname_) w.Text(ProtocolKeys::kNickname, nickname);
  return w.Done();
}

bool ClanStatusRequest::ReadReply(const JsonData* payload) {
  // Comes before the payload check, so a command that ignores its reply also accepts one without
  // an object.
  if (statusRead_ == StatusRead::None) return true;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kStatus, status,
                   statusRead_ == StatusRead::Required ? KeyUse::Required : KeyUse::Optional);
}

}  // namespace game
