/*
 * Builds the parameters and reads the status for the clan commands that share ClanStatusRequest. A
 * command's constructor picks its number, id key, status reading and nickname flag; GetParams and
 * ReadReply then follow those choices, so most commands need no code of their own.
 */
#include "game/net/messages/ClanStatusRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/base/ClanModel.h"
#include "game/platform/AccountSession.h"

namespace game {

bool ReadClanRemainingTime(const JsonObject& from, ReplyReader& r) {
  // An absent key counts as success and leaves the model's remaining time alone.
  if (!from.contains(ProtocolKeys::kClanRemainingTime)) return true;
  int32_t value = 0;
  if (!r.Int(from, ProtocolKeys::kClanRemainingTime, value)) return false;
  ClanModel::Instance().SetRemainingTime(value, engine::SaturateToInt32(engine::Time::realtimeSinceStartup()));
  return true;
}

ClanStatusRequest::ClanStatusRequest(ServerRequestCallbackPtr callback, int32_t number, std::string_view idKey,
                                     StatusRead statusRead, bool sendsNickname)
    : FixedIdSetRequest(std::move(callback)), idKey_(idKey), statusRead_(statusRead), sendsNickname_(sendsNickname) {
  command = number;
}

std::optional<JsonData> ClanStatusRequest::GetParams() {
  ParamWriter w;
  w.IntText(idKey_, id);
  // The hook runs between id and nickname, which fixes the order: ClanNamedNoteRequest sends its
  // id, its text, then the nickname.
  AddParams(w);
  if (sendsNickname_) w.Text(ProtocolKeys::kNickname, AccountSession::Instance().GetNickname());
  return w.Done();
}

bool ClanStatusRequest::ReadReply(const JsonData* payload) {
  // Returns before the payload is touched, so even a missing one succeeds.
  if (statusRead_ == StatusRead::None) return true;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // With Optional, a reply lacking the key still succeeds.
  return r.IntText(*p, ProtocolKeys::kStatus, status,
                   statusRead_ == StatusRead::Required ? KeyUse::Required : KeyUse::Optional);
}

void ClanNamedNoteRequest::AddParams(ParamWriter& w) { w.Text(ProtocolKeys::kPlayerId, text); }

}  // namespace game
