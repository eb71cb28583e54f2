/*
 * Reads the registered member count and the player's own flag, keeping "not registered" apart from
 * "not mentioned".
 */
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/PopupKeys.h"

namespace game {

ClanWarEntryStatusRequest::ClanWarEntryStatusRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarEntryStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t flag = 0;
  // Without this test an absent flag would leave the local 0 and look like a withdrawal; a reply
  // with only the count must keep registered unchanged.
  const bool hasFlag = p->contains(ProtocolKeys::kRegistrationFlag);
  if (!r.IntText(*p, ProtocolKeys::kWarRegisteredCount, entryCount, KeyUse::Optional) ||
      !r.IntText(*p, ProtocolKeys::kRegistrationFlag, flag, KeyUse::Optional)) {
    return false;
  }
  if (hasFlag) registered = flag == 1;
  return true;
}

}  // namespace game
