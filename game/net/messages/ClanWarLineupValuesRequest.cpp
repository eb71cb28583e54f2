/*
 * Writes lineup values from a reply list into the ClanWarModel participants they name.
 * FindParticipant returns shared entries, so the numbers are read straight into the model and
 * otherParticipants points at the same objects.
 */
#include "game/net/messages/ClanWarLineupValuesRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/platform/AccountSession.h"

namespace game {

ClanWarLineupValuesRequest::ClanWarLineupValuesRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarLineupValuesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  // Cleared only once the payload is known to be a list; a refused payload keeps the previous
  // result.
  otherParticipants.clear();
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr || !e->contains(ProtocolKeys::kOpponentId)) continue;
    std::string userId;
    if (!r.Text(*e, ProtocolKeys::kOpponentId, userId)) return false;
    std::shared_ptr<ClanWarParticipant> participant = ClanWarModel::Instance().FindParticipant(userId);
    if (!participant) continue;
    // An absent value keeps its old number. When one fails to read, those before it stay written.
    if (!r.IntText(*e, ProtocolKeys::kWarLineupValue1, participant->lineupValue1, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarLineupValue2, participant->lineupValue2, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarLineupValue3, participant->lineupValue3, kOpt) ||
        !r.IntText(*e, ProtocolKeys::kWarLineupValue4, participant->lineupValue4, kOpt)) {
      return false;
    }
    // Reached only after all four reads, so a participant whose values failed is not listed.
    if (participant->userId != AccountSession::Instance().GetUserId()) otherParticipants.push_back(participant);
  }
  return true;
}

}  // namespace game
