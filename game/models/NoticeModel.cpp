/*
 * Sends the notice requests and turns their replies into model state. Two paths fetch the latest
 * id: the poll only stores it, while the explicit request also holds back overlapping sends and
 * records in hasNew whether the id changed. Replies land in static handlers that reach the model
 * through Instance(), update it and then tell the listeners to refresh the badge.
 */
#include "game/models/NoticeModel.h"

#include "game/core/ListenerList.h"

#include <memory>
#include <utility>

#include "game/models/ServiceLink.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/store/NoticeLatestIdRequest.h"
#include "game/net/messages/store/NoticeRequest.h"

namespace game {

namespace {
// Created on first call, so a listener may register during static initialisation.
ListenerList<NoticeModel::Change>& NoticeModelListeners() {
  static ListenerList<NoticeModel::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

// One completion per use, made once; the requests show no wait indicator.
template <class Message, void (*Handler)(Message&)>
const ServerRequestCallbackPtr& Completion() {
  // Handler is a template argument, so each message and handler pair has its own static. The cast
  // relies on the completion being attached to a Message request, as the callers here do.
  static const ServerRequestCallbackPtr completion =
      std::make_shared<ServerRequestCallback>([](ServerRequest& sent) { Handler(static_cast<Message&>(sent)); });
  return completion;
}

}  // namespace

// With no reply yet noticeId is 0, so a stored id of 4 counts as unseen.
bool NoticeModel::HasUnseenNotice() const { return noticeId != ServiceLink::Get().GetLastSeenNoticeId(); }

void NoticeModel::MarkSeen() {
  ServiceLink& settings = ServiceLink::Get();
  if (noticeId == settings.GetLastSeenNoticeId()) return;
  // Set before saving, so that the file gets the new id.
  settings.SetLastSeenNoticeId(noticeId);
  settings.SaveSettings();
}

namespace {
// The open side menu's badge follows every notice reply.
void RefreshFrameBadge() { NoticeModelListeners().Notify(NoticeModel::Change::Badge); }
}  // namespace

void NoticeModel::PollLatestId() {
  // The open notice window asks for itself.
  if (windowOpenStep != nullptr && windowOpenStep()) return;
  NetworkManager::Instance().Enqueue(
      std::make_shared<NoticeLatestIdRequest>(Completion<NoticeLatestIdRequest, &NoticeModel::OnLatestId>()), false);
}

// A failed reply leaves the id, the texts and the badge as they were. The result of SetLatestId is
// dropped, so a poll never touches hasNew.
void NoticeModel::OnLatestId(NoticeLatestIdRequest& message) {
  if (message.resultCode != 0) return;
  Instance().SetLatestId(message.latestId);
  RefreshFrameBadge();
}

void NoticeModel::RequestLatestId() {
  if (requestPending) return;
  auto message =
      std::make_shared<NoticeLatestIdRequest>(Completion<NoticeLatestIdRequest, &NoticeModel::OnRequestedLatestId>());
  // A dropped request must not leave the model waiting for good.
  static const ServerRequestCallbackPtr dropped =
      std::make_shared<ServerRequestCallback>([](ServerRequest&) { Instance().requestPending = false; });
  message->failureCallback = dropped;
  NetworkManager::Instance().Enqueue(std::move(message), false);
  // Clears the previous answer, so hasNew is not read as news while this request is out.
  hasNew = false;
  requestPending = true;
}

void NoticeModel::OnRequestedLatestId(NoticeLatestIdRequest& message) {
  NoticeModel& model = Instance();
  // On failure hasNew keeps the false set when sending. The pending flag is cleared either way, or
  // no later request could go out.
  if (message.resultCode == 0) model.hasNew = model.SetLatestId(message.latestId);
  model.requestPending = false;
  RefreshFrameBadge();
}

void NoticeModel::RequestNotice() {
  // Stays false if the reply fails; the old texts remain readable meanwhile.
  loaded = false;
  NetworkManager::Instance().Enqueue(std::make_shared<NoticeRequest>(Completion<NoticeRequest, &NoticeModel::OnNotice>()),
                                     false);
}

void NoticeModel::OnNotice(NoticeRequest& message) {
  if (message.resultCode != 0) return;
  NoticeModel& model = Instance();
  model.noticeId = message.noticeId;
  model.title = message.title;
  model.body = message.text;
  model.link = message.link;
  model.extra = message.pictureUrl;
  model.loaded = true;
  RefreshFrameBadge();
}

bool NoticeModel::SetLatestId(int32_t id) {
  // Zero means no id is known yet. With 7 seen last, a first reply of 7 returns false, while 8
  // replaces it and returns true. An id the poll has already stored is no longer new to
  // RequestLatestId.
  if (noticeId == 0) noticeId = ServiceLink::Get().GetLastSeenNoticeId();
  if (id == noticeId) return false;
  noticeId = id;
  title.clear();
  body.clear();
  link.clear();
  extra.clear();
  return true;
}

int64_t NoticeModel::AddListener(std::function<void(Change)> listener) {
  return NoticeModelListeners().Add(std::move(listener));
}

void NoticeModel::RemoveListener(int64_t handle) { NoticeModelListeners().Remove(handle); }

}  // namespace game
