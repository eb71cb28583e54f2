#pragma once
// The clan chat's state. So far its busy mark: set while a squad status or a
// squad entry call is under way, so the chat screens wait for it.

namespace game {

class ChatModel {
 public:
  static ChatModel& Instance() {
    static ChatModel model;
    return model;
  }

  bool busy = false;

  static void ResetForTesting() { Instance() = ChatModel{}; }
};

}  // namespace game
