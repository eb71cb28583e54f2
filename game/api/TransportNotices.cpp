/*
 * Turns the transport's events into what the player sees. One listener switches on the event's
 * kind and passes it to the popup manager, for boxes, notices and the wait indicator, or to the
 * scene switcher for a restart from the boot scene. Subscribing also gives the transport a
 * function for asking which scene is current. The notice box works in the other direction: its
 * button calls back into ServerCallParams.
 */
#include "game/api/TransportNotices.h"

#include <cstdint>
#include <string>

#include "engine/runtime/SceneManager.h"
#include "game/net/ServerCallParams.h"
#include "game/net/TransportEvents.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"

namespace game {
namespace {

void ShowBox(const TransportEvent& event) {
  if (event.style == TransportEvent::BoxStyle::Notice) {
    // The tap notice's button starts over from the boot scene.
    PopupManager::Instance().ShowMessageBoxOfType(
        MessageBoxStyle::Notice, event.title, event.text,
        UiEventHandler([](const UiEvent&) { ServerCallParams::RestartFromBoot(); }));
    return;
  }
  // The empty handler means the button has no action of its own here, unlike the notice above.
  PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::OneButton, event.title, event.text, UiEventHandler());
}

void RestartFromBoot() {
  // The index is set before the load begins, so anything asking for the current scene during the
  // asynchronous load already gets 0.
  SceneSwitcher::Instance().SetCurrentScene(0);
  // In the next frame: the box whose button called this is still closing.
  if (auto name = SceneSwitcher::GetSceneName(0)) engine::SceneManager::LoadSceneAsync(*name);
}

void Show(const TransportEvent& event) {
  switch (event.kind) {
    case TransportEvent::Kind::Box:
      ShowBox(event);
      break;
    case TransportEvent::Kind::Notice:
      PopupManager::Instance().ShowNotice(event.text);
      break;
    case TransportEvent::Kind::WaitHidden:
      PopupManager::Instance().HideWaitIndicator();
      break;
    case TransportEvent::Kind::RetryShown:
      PopupManager::Instance().SetWaitRetryVisible(true);
      break;
    case TransportEvent::Kind::RestartFromBoot:
      RestartFromBoot();
      break;
  }
}

}  // namespace

void TransportNotices::Subscribe() {
  // A function-local static is initialised once, so repeated calls cannot add a second listener,
  // which would show every box twice. The handle is not kept for removal: the subscription lasts
  // as long as the process.
  static const int64_t handle = TransportEvents::AddListener(&Show);
  (void)handle;
  TransportEvents::CurrentScene = [] { return SceneSwitcher::Instance().GetCurrentScene(); };
}

}  // namespace game
