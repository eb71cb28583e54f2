#pragma once
// Turns the completion message a VeskerAnimation forwards to its notify
// target into a callback.

#include <functional>

#include "engine/object/MonoBehaviour.h"
#include "game/battle/units/VeskerAnimation.h"

namespace game {

class AnimationNotifier : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNotifiedMessage = VeskerAnimation::kCompletedMessage;

  void Awake() override;
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  void OnNotified();

 private:
  std::function<void()> callback_;
};

}  // namespace game
