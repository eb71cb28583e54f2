#pragma once
// Test support only: the screens' part of some calls' replies, recorded
// while it lives. Each recorded call's step adds what its note reads off
// the message (the call's name without a note), in the order they ran; the
// recorder's steps are taken away again when it goes.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/api/ServerApi.h"

namespace game::testing {

class ScreenStepRecorder {
 public:
  using Note = std::function<std::string(ServerRequest&)>;

  ScreenStepRecorder() = default;
  ~ScreenStepRecorder() {
    for (const std::string& call : calls_) ServerApi::SetScreenStep(call, kOwner, {});
  }
  ScreenStepRecorder(const ScreenStepRecorder&) = delete;
  ScreenStepRecorder& operator=(const ScreenStepRecorder&) = delete;

  void Record(std::string_view call, Note note = {}) {
    calls_.emplace_back(call);
    ServerApi::SetScreenStep(call, kOwner, [this, name = std::string(call), note](ServerRequest& message) {
      steps_.push_back(note ? note(message) : name);
    });
  }
  // The steps run since the last look.
  std::vector<std::string> Take() { return std::exchange(steps_, {}); }

 private:
  static constexpr std::string_view kOwner = "ScreenStepRecorder";
  std::vector<std::string> calls_;
  std::vector<std::string> steps_;
};

}  // namespace game::testing
