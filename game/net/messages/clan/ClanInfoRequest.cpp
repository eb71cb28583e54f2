/*
 * Asks for one clan and unpacks the reply into clan, remainingTime, challenge and members. Reading
 * goes in that order and ends at the first required key that fails, so whatever was read before it
 * stays in the message. An empty or zero clan id ends the reading early as a valid answer without
 * a clan.
 */
#include "game/net/messages/clan/ClanInfoRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanInfoRequest::GetParams() {
  ParamWriter w;
  // Mode 2 sends the clan id alone and mode 1 the user id alone; another mode sends neither key.
  if (mode == kByClan) w.IntText(ProtocolKeys::kClanId, clanId);
  if (mode == kByUser) w.Text(ProtocolKeys::kPlayerId, userId);
  return w.IntText(ProtocolKeys::kMode, mode).IntText(ProtocolKeys::kSecondValue, second).Done();
}

bool ClanInfoRequest::ReadReply(const JsonData* payload) {
  members.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  std::string idText;
  // Read as a text first, because an empty id is valid and must not reach the number read.
  // clan.clanId then keeps its value, 0 in a new message, and the reply ends below.
  if (!r.Text(*p, ProtocolKeys::kClanId, idText)) return false;
  if (!idText.empty()) {
    if (!r.IntText(*p, ProtocolKeys::kClanId, clan.clanId)) return false;
    clanId = clan.clanId;
  }
  if (clan.clanId == 0) return true;
  if (!(r.Text(*p, ProtocolKeys::kName, clan.name) && r.IntText(*p, ProtocolKeys::kClanEmblem, clan.emblemId) &&
        r.IntText(*p, ProtocolKeys::kClanFirst, clan.first) &&
        r.IntText(*p, ProtocolKeys::kClanExperience, clan.experience) &&
        r.IntText(*p, ProtocolKeys::kJoinMode, clan.joinMode) &&
        r.IntText(*p, ProtocolKeys::kClanFurther1, clan.further[0]) &&
        r.IntText(*p, ProtocolKeys::kClanFurther2, clan.further[1]) &&
        r.IntText(*p, ProtocolKeys::kClanFurther3, clan.further[2]) &&
        r.IntText(*p, ProtocolKeys::kClanOption1, clan.option1) &&
        r.IntText(*p, ProtocolKeys::kClanOption2, clan.option2) &&
        r.Text(*p, ProtocolKeys::kDescription, clan.description) && r.Int(*p, ProtocolKeys::kClanLast, clan.last) &&
        ReadClanRemainingTime(*p, r, remainingTime))) {
    return false;
  }
  challenge = 0;
  if (!r.IntText(*p, ProtocolKeys::kClanChallenge, challenge, KeyUse::Optional)) return false;
  const JsonData* list = p->find(ProtocolKeys::kMembers);
  if (list == nullptr) {
    // An absent list key is a failure, while a key that holds something other than a list is taken
    // as no members.
    r.Fail(ProtocolKeys::kMembers, "missing");
    return false;
  }
  const JsonList* elements = list->If<JsonList>();
  if (elements == nullptr) return true;
  for (const JsonData& element : *elements) {
    const JsonObject* o = element.If<JsonObject>();
    if (o == nullptr) continue;
    // Added before its keys are read, so a member that fails part-way stays as the last entry.
    ClanMemberData& m = members.emplace_back();
    // Set before the optional read, so this text stays when the reply has no such key.
    m.text3 = std::string(ProtocolKeys::kNoMemberText);
    if (!(r.Text(*o, ProtocolKeys::kUserIdText, m.userId) && r.Text(*o, ProtocolKeys::kNickname, m.nickname) &&
          r.Text(*o, ProtocolKeys::kText2, m.text2) && r.Text(*o, ProtocolKeys::kText3, m.text3, KeyUse::Optional))) {
      return false;
    }
    for (size_t i = 0; i < m.values.size(); ++i) {
      if (!r.IntText(*o, ProtocolKeys::kMemberValues[i], m.values[i])) return false;
    }
    int32_t flag = 0;
    if (!r.IntText(*o, ProtocolKeys::kMemberFlag, flag)) return false;
    m.flag = flag == 1;
    for (size_t i = 0; i < m.flags.size(); ++i) {
      int32_t value = 0;
      // An absent flag keeps its default; a present one is true for 1 alone.
      if (!o->contains(ProtocolKeys::kMemberFlags[i])) continue;
      if (!r.IntText(*o, ProtocolKeys::kMemberFlags[i], value)) return false;
      m.flags[i] = value == 1;
    }
  }
  return true;
}

}  // namespace game
