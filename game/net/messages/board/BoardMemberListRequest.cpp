/*
 * Reads the status through the shared helper, then turns each element of the optional list into a
 * flat record, with the values of its nested details object copied alongside the others. A record
 * is appended only once its every part has been read, so a bad member is left out and ends the
 * reading with a refusal.
 */
#include "game/net/messages/board/BoardMemberListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardReply.h"

namespace game {

BoardMemberListRequest::BoardMemberListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardMemberListRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  if (p == nullptr) return false;
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(*p, ProtocolKeys::kBoardMemberList, list)) return false;
  if (list == nullptr) return true;
  constexpr KeyUse kOpt = KeyUse::Optional;
  return r.ForEachObject(*list, ProtocolKeys::kBoardMemberList, [&](const JsonObject& e) {
    BoardMemberRecord m;
    const JsonObject* details = nullptr;
    if (!r.Int(e, ProtocolKeys::kBoardUser, m.userId, kOpt) || !r.TextForm(e, ProtocolKeys::kName, m.name, kOpt) ||
        !r.TextForm(e, ProtocolKeys::kAvatar, m.avatar, kOpt) ||
        !r.Int(e, ProtocolKeys::kBoardMemberLevel, m.level, kOpt) ||
        !r.TextForm(e, ProtocolKeys::kBoardExtraText1, m.extraText1, kOpt) ||
        !r.TextForm(e, ProtocolKeys::kBoardExtraText2, m.extraText2, kOpt) ||
        !r.Int(e, ProtocolKeys::kPostValue, m.value, kOpt) || !r.Int(e, ProtocolKeys::kSecondValue, m.secondValue, kOpt) ||
        !r.Object(e, ProtocolKeys::kBoardMemberDetails, details, kOpt)) {
      return false;
    }
    // The pointer stays null for a member without details, and the three nested values then keep
    // 0. Details that are not an object have already been refused above.
    if (details != nullptr && (!r.Int(*details, ProtocolKeys::kBoardDetail1, m.nested1, kOpt) ||
                               !r.Int(*details, ProtocolKeys::kPremium, m.nested2, kOpt) ||
                               !r.Int(*details, ProtocolKeys::kCounterPoints, m.nested3, kOpt))) {
      return false;
    }
    // Looked up by hand because a missing letter is fine and leaves side 0, while one that is
    // present must convert: "b" gives 1, and an empty text or "z" refuses the reply.
    if (const JsonData* letter = e.find(ProtocolKeys::kBoardLetter)) {
      if (!BoardReply::LetterIndex(r, *letter, m.side, ProtocolKeys::kBoardLetter)) return false;
    }
    members.push_back(std::move(m));
    return true;
  });
}

}  // namespace game
