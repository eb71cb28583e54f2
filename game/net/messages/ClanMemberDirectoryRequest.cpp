/*
 * Rebuilds ClanModel's member directory from a reply with status 1. Each listed member becomes one
 * joined text stored under the user id, and the signed-in player is left out. Entries go straight
 * into the model as they are read, so a failure midway keeps those already added.
 */
#include "game/net/messages/ClanMemberDirectoryRequest.h"

#include "game/base/ClanModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/platform/AccountSession.h"

namespace game {

bool ClanMemberDirectoryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested)) return false;
  // Another status is still a readable reply: it succeeds and leaves the number and directory as
  // they were.
  if (result != 1) return true;
  int32_t number = 0;
  if (!r.Int(*p, ProtocolKeys::kNumber, number, KeyUse::Untested)) return false;
  ClanModel& clan = ClanModel::Instance();
  clan.SetDirectoryNumber(number);
  // Emptied before the list is looked at, so a reply without a usable list leaves no old members
  // behind.
  clan.ClearMemberDirectory();
  const JsonList* members = nullptr;
  if (!r.List(*p, ProtocolKeys::kMembers, members, KeyUse::Untested)) return false;
  if (members == nullptr) {
    r.Fail(ProtocolKeys::kMembers, "not a list");
    return false;
  }
  const std::string& ownId = AccountSession::Instance().GetUserId();
  const std::string_view keys[] = {ProtocolKeys::kUserIdText, ProtocolKeys::kText2, ProtocolKeys::kKind,
                                   ProtocolKeys::kText3, ProtocolKeys::kNickname};
  // Joins the five values in the order of keys, with a separator between them: the id comes first,
  // without one in front.
  return r.ForEachObject(*members, ProtocolKeys::kMembers, [&](const JsonObject& member) {
    std::string joined;
    std::string memberId;
    for (size_t i = 0; i < 5; ++i) {
      const JsonData* value = member.find(keys[i]);
      if (value == nullptr) {
        r.Fail(keys[i], "missing");
        return false;
      }
      const std::string text = ReplyReader::TextForm(*value);
      if (i == 0) memberId = text;
      if (i > 0) joined += ProtocolKeys::kMemberTextSeparator;
      joined += text;
    }
    // Tested only after the loop, so the player's own entry must also carry all five keys.
    if (memberId == ownId) return true;
    if (!clan.AddMemberDirectoryEntry(memberId, std::move(joined))) {
      r.Fail(ProtocolKeys::kUserIdText, "member listed twice");
      return false;
    }
    return true;
  });
}

}  // namespace game
