#include "game/models/NoticeModel.h"

#include <memory>

#include "game/core/ClientSettings.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/NoticeLatestIdRequest.h"

namespace game {

void NoticeModel::PollLatestId() {
  // The notice window is not part of the client yet, so it is never open.
  static const ServerRequestCallbackPtr completion = std::make_shared<ServerRequestCallback>(
      [](ServerRequest& sent) { OnLatestId(static_cast<NoticeLatestIdRequest&>(sent)); });
  NetworkManager::Instance().Enqueue(std::make_shared<NoticeLatestIdRequest>(completion), false);
}

void NoticeModel::OnLatestId(NoticeLatestIdRequest& message) {
  if (message.resultCode != 0) return;
  Instance().SetLatestId(message.latestId);
}

bool NoticeModel::SetLatestId(int32_t id) {
  if (noticeId == 0) noticeId = ClientSettings::Instance().GetLastSeenNoticeId();
  if (id == noticeId) return false;
  noticeId = id;
  title.clear();
  body.clear();
  link.clear();
  extra.clear();
  return true;
}

}  // namespace game
