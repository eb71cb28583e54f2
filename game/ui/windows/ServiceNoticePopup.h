#pragma once
// Shown when the server refuses play for a while after login: names the
// reason, counts the waiting time down as a clock on real time (a paused
// game does not stop it) and, once the time has run out, reloads the
// start-up scene so the whole start-up runs again. Its button opens the
// share link of the server configuration. Nothing closes it.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ServiceNoticePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ServiceNotice";
  static constexpr int kShareLinkIndex = 0;
  // The countdown is evaluated on every 12th frame.
  static constexpr int32_t kEvaluateAfter = 11;

  engine::Ref<Label2D> reasonLabel;
  engine::Ref<Label2D> countdownLabel;
  engine::Ref<Button2D> linkButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The text of a reason code 10000..10004; 0 for any other.
  static int32_t ReasonTextId(int32_t reasonCode);

  void Setup(int32_t waitingSeconds, int32_t reasonCode);
  void Show() override;
  void Update() override;

 private:
  void OnLink(const UiEvent&);

  int32_t waitingSeconds_ = 0;
  float startTime_ = 0.0f;
  int32_t frameCounter_ = 0;
};

}  // namespace game
