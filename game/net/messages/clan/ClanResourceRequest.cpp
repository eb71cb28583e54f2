#include "game/net/messages/clan/ClanResourceRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanResourceRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kKind, resourceTypeText).Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool ClanResourceRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.Int(*p, ProtocolKeys::kStatus, resourceStatus)) return false;
  if (resourceStatus != 1) return true;
  std::optional<std::string> read[3];
  const std::string_view keys[3] = {ProtocolKeys::kWallet1, ProtocolKeys::kWallet2, ProtocolKeys::kWallet3};
  for (int i = 0; i < 3; ++i) {
    const JsonData* value = p->find(keys[i]);
    if (value == nullptr) continue;
    // A null or a number is no amount text.
    if (!value->IsString()) {
      r.Fail(keys[i], "not a text");
      return false;
    }
    read[i] = value->Get<std::string>();
  }
  resourceText1 = std::move(read[0]);
  resourceText2 = std::move(read[1]);
  resourceText3 = std::move(read[2]);
  return true;
}

}  // namespace game
