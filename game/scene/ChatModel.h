#pragma once
// The chat's model. What stands here are the marks of the challenges posted
// in the clan chat, by challenge id, with the real time each mark arrived,
// and the busy mark: set while a squad status or a squad entry call is under
// way, so the chat screens wait for it.

#include <cstdint>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"

namespace game {

class ChatModel : public ModelBase {
 public:
  static ChatModel& Instance() { return InstanceOf<ChatModel>(); }
  void Reset() override {
    challengeMarks.clear();
    challengeMarkTimes.clear();
    busy = false;
  }

  engine::OrderedMap<int64_t, int32_t> challengeMarks;
  engine::OrderedMap<int64_t, float> challengeMarkTimes;  // real time since start-up
  bool busy = false;

 private:
  friend class ModelBase;
  ChatModel() = default;
};

}  // namespace game
