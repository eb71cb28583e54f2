/*
 * Builds, registers and runs the notice popup. Setup stores the wait and its real-time start and
 * sets the reason text; Update then works out the time left from those two fields, writes it as a
 * clock and loads scene 0 of SceneSwitcher once it is used up. Setup must come before the
 * countdown is evaluated: with both fields still 0 the time left is already negative.
 */
#include "game/ui/windows/ServiceNoticePopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/math/Convert.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/core/ServerConfig.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 122;

}  // namespace

engine::GameObject* ServiceNoticePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ServiceNotice", parent);
  auto* w = b.Window<ServiceNoticePopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 420});
  b.Label("Reason", {0, 80}, {560, 120}).Overflow(1, 560).Bind(w->reasonLabel);
  b.Label("Countdown", {0, -30}, {300, 50}).Bind(w->countdownLabel);
  b.Button("Link", {0, -130}, {260, 64}).Text("More").Bind(w->linkButton);
  return b.root();
}

void ServiceNoticePopup::RegisterWindow() {
  WindowManager::Instance().AddRow<ServiceNoticePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ServiceNoticePopup::BuildPrefab);
}

// Codes map to consecutive text ids from 2470: 10002 gives 2472, 10004 gives 2474.
int32_t ServiceNoticePopup::ReasonTextId(int32_t reasonCode) {
  return reasonCode >= 10000 && reasonCode <= 10004 ? 2470 + (reasonCode - 10000) : 0;
}

void ServiceNoticePopup::Setup(int32_t waitingSeconds, int32_t reasonCode) {
  waitingSeconds_ = waitingSeconds;
  startTime_ = engine::Time::realtimeSinceStartup();
  const int32_t textId = ReasonTextId(reasonCode);
  // A code without a text leaves the label as it stands; the countdown runs all the same, its
  // fields being set above.
  if (textId == 0) return;
  if (!reasonLabel) throw engine::MissingReference("ServiceNoticePopup: no reason label");
  reasonLabel->SetTextById(textId);
}

void ServiceNoticePopup::Show() {
  Screen2DHandler::Show();
  if (!linkButton) throw engine::MissingReference("ServiceNoticePopup: no link button");
  linkButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ServiceNoticePopup::OnLink));
}

void ServiceNoticePopup::OnLink(const UiEvent&) {
  const std::string& link = ServerConfig::GetLink(kShareLinkIndex);
  if (!link.empty()) engine::Application::OpenURL(link);
}

void ServiceNoticePopup::Update() {
  if (frameCounter_++ < kEvaluateAfter) return;
  frameCounter_ = 0;
  if (!countdownLabel) return;
  const float remaining = startTime_ + static_cast<float>(waitingSeconds_) - engine::Time::realtimeSinceStartup();
  // With a wait of 30 s, 30.5 s after Setup gives -0.5, which becomes 0; the reload comes once 31
  // s have passed.
  const int32_t whole = engine::SaturateToInt32(remaining);  // toward zero
  if (whole < 0) {
    // Without a scene name nothing is loaded, and the next evaluation, 12 frames on, tries again.
    if (auto scene = SceneSwitcher::GetSceneName(0)) engine::SceneManager::LoadScene(*scene);
    return;
  }
  countdownLabel->SetText(DurationFormatter::FormatClock(whole));
}

}  // namespace game
