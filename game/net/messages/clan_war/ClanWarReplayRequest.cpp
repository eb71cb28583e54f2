/*
 * Asks for one battle's report and keeps its text only if the reply carries the caller's
 * clientVersion. battleId and ownerUserId must be set before GetParams runs, and clientVersion
 * before the reply is read. ReadReply returns true on every path, so callers must look at
 * replyVersion and reportText to learn whether a report came.
 */
#include "game/net/messages/clan_war/ClanWarReplayRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// The value's decimal text as a 64-bit number; 0 for anything else.
int64_t LongOrZero(const JsonObject& from, std::string_view key) {
  const JsonData* value = from.find(key);
  if (value == nullptr) return 0;
  int64_t parsed = 0;
  // TextForm lets a number and its quoted text read alike; a real 0 cannot be told from an
  // unreadable value.
  if (!engine::TryParseInt64(ReplyReader::TextForm(*value), parsed)) return 0;
  return parsed;
}

}  // namespace

ClanWarReplayRequest::ClanWarReplayRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarReplayRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .Text(ProtocolKeys::kOpponentId, ownerUserId)
      .Done();
}

bool ClanWarReplayRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  replyVersion = LongOrZero(*p, ProtocolKeys::kReportClientVersion);
  // With clientVersion 7 and a reply of 8, replyVersion becomes 8 while replyBattleId and
  // reportText keep what they held.
  if (replyVersion != clientVersion) return true;
  replyBattleId = LongOrZero(*p, ProtocolKeys::kBattleId);
  if (const JsonData* report = p->find(ProtocolKeys::kReportText)) {
    if (const std::string* text = report->If<std::string>()) reportText = *text;
  }
  return true;
}

}  // namespace game
