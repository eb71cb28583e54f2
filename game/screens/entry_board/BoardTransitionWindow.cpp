/*
 * Plays a three-part banner over the screen while the entry board is being opened and takes it
 * away once the board's entries are answered. Open starts the entry clips and a timed coroutine
 * that closes the launcher and runs the completion. The answer step registered in RegisterWindow
 * starts the exit, which waits, plays the exit clips and closes the window. Both coroutines hold
 * the window by Ref and test it after each wait.
 */
#include "game/screens/entry_board/BoardTransitionWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "game/api/ServerApi.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7762;
// The index is shared with the window's animations and the part names in BuildPrefab, so the order
// must match in all three. The third part has no exit clip.
constexpr std::array<std::string_view, 3> kEntryClips = {"BoardBannerIn", "BoardCloudsIn", "BoardLogoIn"};
constexpr std::array<std::string_view, 2> kExitClips = {"BoardBannerOut", "BoardCloudsOut"};

engine::IEnumerator RunEntry(engine::Ref<BoardTransitionWindow> window) {
  co_await engine::WaitForSeconds{BoardTransitionWindow::kEntrySeconds};
  // The window may have been destroyed during the wait, in which case the completion is not run.
  if (!window) co_return;
  if (auto* launcher = WindowManager::Instance().Get<BattleModeLauncherWindow>(); launcher != nullptr && launcher->IsOpen()) {
    launcher->Close();
  }
  if (window->completion) {
    // Cleared first: the completion may open the transition again.
    auto completion = std::move(window->completion);
    // Moving from the member need not leave it empty, so it is reset before the call. Resetting it
    // afterwards would wipe a completion set by a reopened transition.
    window->completion = nullptr;
    completion();
  }
}

engine::IEnumerator RunExit(engine::Ref<BoardTransitionWindow> window) {
  co_await engine::WaitForSeconds{BoardTransitionWindow::kExitSeconds};
  if (!window) co_return;
  for (size_t i = 0; i < kExitClips.size(); ++i) {
    if (window->animations[i]) window->animations[i]->Play(std::string(kExitClips[i]));
  }
  // Having no exit clip, the logo is switched off at once while the other two play out.
  if (window->animations[2]) window->animations[2]->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds{BoardTransitionWindow::kExitCloseSeconds};
  if (window) window->Close();
}

}  // namespace

engine::GameObject* BoardTransitionWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BoardTransition", parent);
  auto* w = b.Window<BoardTransitionWindow>();
  b.Modal(w->screen.Get());
  const char* names[] = {"Banner", "Clouds", "Logo"};
  for (size_t i = 0; i < w->animations.size(); ++i) {
    engine::Ref<Element2D> part;
    b.Image(names[i], {0, 0}, {900, 200}).Bind(part);
    w->animations[i] = TimescaleIndependentAnimation::AttachOneShot(part->gameObject(), std::string(kEntryClips[i]),
                                                                    kEntrySeconds);
    if (i < kExitClips.size()) {
      // The exit clip joins the entry clip on the same component, under the name RunExit later
      // plays it by. AttachOneShot therefore has to come first.
      auto* animation = part->gameObject()->GetComponent<engine::Animation>();
      animation->AddClip(engine::AnimationClip::Create(std::string(kExitClips[i]), kExitSeconds, engine::WrapMode::Once),
                         std::string(kExitClips[i]));
    }
  }
  return b.root();
}

void BoardTransitionWindow::RegisterWindow() {
  // The entries' answer is in: the entry banner leaves, whatever its status.
  ServerApi::SetScreenStep("SyncEntryBoard.Answered", "BoardTransitionWindow", [](ServerRequest&) {
    auto* banner = WindowManager::Instance().Get<BoardTransitionWindow>();
    // The answer can arrive when no transition is showing, so only an open banner is sent off.
    if (banner != nullptr && banner->IsOpen()) banner->PlayExit();
  });
  WindowManager::Instance().AddRow<BoardTransitionWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BoardTransitionWindow::BuildPrefab);
}

void BoardTransitionWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  StartEntry();
}

void BoardTransitionWindow::StartEntry() {
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i]) {
      // An earlier exit left the logo inactive, so each part is activated before its clip plays.
      animations[i]->gameObject()->SetActive(true);
      animations[i]->Play(std::string(kEntryClips[i]));
    }
  }
  StartCoroutine(RunEntry(engine::Ref<BoardTransitionWindow>(this)));
}

void BoardTransitionWindow::PlayExit() { StartCoroutine(RunExit(engine::Ref<BoardTransitionWindow>(this))); }

}  // namespace game
