/*
 * Turns the directory reply into pairs of member id and joined text. The result is read first,
 * then the directory number, then the list, and each is stored before the next is tried, so a
 * refused reply still leaves what it got to. The caller must set ownUserId beforehand.
 */
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PlayerKeys.h"

namespace game {

bool ClanMemberDirectoryRequest::ReadReply(const JsonData* payload) {
  directoryNumber.reset();
  members.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested)) return false;
  // Another result is an answer without a directory: the number stays unset and the list empty.
  if (result != 1) return true;
  int32_t number = 0;
  if (!r.Int(*p, ProtocolKeys::kNumber, number, KeyUse::Untested)) return false;
  directoryNumber = number;
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kMembers, list, KeyUse::Untested)) return false;
  if (list == nullptr) {
    r.Fail(ProtocolKeys::kMembers, "not a list");
    return false;
  }
  // The order fixes the joined text: a, x, 2, a null and Ann give a|x|2||Ann. The id must stay at
  // index 0, where the loop picks it up.
  const std::string_view keys[] = {ProtocolKeys::kUserIdText, ProtocolKeys::kText2, ProtocolKeys::kKind,
                                   ProtocolKeys::kText3, ProtocolKeys::kNickname};
  return r.ForEachObject(*list, ProtocolKeys::kMembers, [&](const JsonObject& member) {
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
    // Tested before AddOnce, so the player's own entry cannot count as listed twice; its five keys
    // must still be there.
    if (memberId == ownUserId) return true;
    return r.AddOnce(members, std::move(memberId), std::move(joined), ProtocolKeys::kUserIdText,
                     "member listed twice");
  });
}

}  // namespace game
