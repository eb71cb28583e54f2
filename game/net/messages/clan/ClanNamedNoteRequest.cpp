#include "game/net/messages/clan/ClanNamedNoteRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

void ClanNamedNoteRequest::AddParams(ParamWriter& w) { w.Text(ProtocolKeys::kPlayerId, text); }

}  // namespace game
