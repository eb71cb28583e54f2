#pragma once
// The server's notices: the id of the latest one and, once asked for, its
// texts. The main scene polls the latest id while no notice window is open;
// the ids the player has seen are kept by the client settings.

#include <cstdint>
#include <functional>
#include <string>

#include "game/core/ModelBase.h"

namespace game {

class NoticeLatestIdRequest;
class NoticeRequest;

class NoticeModel : public ModelBase {
 public:
  static NoticeModel& Instance() { return InstanceOf<NoticeModel>(); }
  // Told after each notice reply (the open side menu redraws its badge).
  enum class Change { Badge };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  // Whether the notice window is open (it asks for the latest notice
  // itself then): the window registers the question.
  using WindowOpenStep = bool (*)();
  static inline WindowOpenStep windowOpenStep = nullptr;

  // A pending latest-id request stays pending.
  void Reset() override {
    noticeId = 0;
    title.clear();
    body.clear();
    link.clear();
    extra.clear();
    loaded = false;
    hasNew = false;
  }

  int32_t GetNoticeId() const { return noticeId; }
  const std::string& GetTitle() const { return title; }
  const std::string& GetBody() const { return body; }
  const std::string& GetLink() const { return link; }
  const std::string& GetExtra() const { return extra; }
  bool IsTitleEmpty() const { return title.empty(); }
  // The current notice is not the one the player saw last.
  bool HasUnseenNotice() const;
  // Keeps the current notice as the last seen one; the settings file is
  // written only when that changes it.
  void MarkSeen();

  // Sends command 270002 unless a notice window is open; the reply keeps
  // the latest id current.
  void PollLatestId();
  // Command 270002 unless one is on its way; its reply tells (hasNew)
  // whether the latest id is a new one.
  void RequestLatestId();
  // Command 270003: the notice itself, loaded once its reply arrives.
  void RequestNotice();
  // The first id seen takes the settings' last seen id as the known one;
  // an id other than the known one becomes the current notice, its texts
  // not loaded yet (true). The same id again changes nothing (false).
  bool SetLatestId(int32_t id);

  int32_t noticeId = 0;
  std::string title;
  std::string body;
  std::string link;
  std::string extra;
  bool loaded = false;
  bool hasNew = false;
  bool requestPending = false;

 private:
  friend class ModelBase;
  NoticeModel() = default;
  static void OnLatestId(NoticeLatestIdRequest& message);
  static void OnRequestedLatestId(NoticeLatestIdRequest& message);
  static void OnNotice(NoticeRequest& message);
};

}  // namespace game
