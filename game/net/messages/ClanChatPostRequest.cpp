/*
 * Sends a clan chat post as a text and a value, and lowers ClanModel's waitingForPost when the
 * request ends, whether by a reply or by being dropped.
 */
#include "game/net/messages/ClanChatPostRequest.h"

#include "game/base/ClanModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanChatPostRequest::ClanChatPostRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanChatPostRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPostText, text).Text(ProtocolKeys::kPostValue, value).Done();
}

bool ClanChatPostRequest::ReadReply(const JsonData* payload) {
  (void)payload;
  // Lowered whatever the payload holds, even when there is none.
  ClanModel::Instance().waitingForPost = false;
  return true;
}

// The flag falls before the base class handles the drop.
void ClanChatPostRequest::OnDropped() {
  ClanModel::Instance().waitingForPost = false;
  ServerRequest::OnDropped();
}

}  // namespace game
