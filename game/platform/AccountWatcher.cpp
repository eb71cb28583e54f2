/*
 * Drives the account session once per frame: it first checks whether the platform player has
 * changed, starting a relogin if so, then updates the session and steps the relogin.
 */
#include "game/platform/AccountWatcher.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/platform/AccountSession.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

void AccountWatcher::Awake() {
  SingletonBehaviour<AccountWatcher>::Awake();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void AccountWatcher::Update() {
  CheckAccountChange(false, nullptr);
  AccountSession& session = AccountSession::Instance();
  session.Update();
  session.StepRelogin();
}

// onDone is handed on only when a relogin starts; the early returns drop it uncalled. An open hub
// screen leaves the check time unchanged, so an unforced check stopped there is tried again next
// frame.
void AccountWatcher::CheckAccountChange(bool force, std::function<void()> onDone) {
  const float now = engine::Time::realtimeSinceStartup();
  if (!force && now - lastCheckTime_ < kCheckSpacingSeconds) return;
  // The catalogue's purchases must not be cut short by a new sign-in.
  if (WindowManager::Instance().Get(kHubScreenKey) != nullptr) return;
  AccountSession& session = AccountSession::Instance();
  if (session.GetPlatformUserId() == storedPlatformId_ || session.GetUserId().empty()) {
    lastCheckTime_ = now;
    return;
  }
  session.StartRelogin(std::move(onDone));
  storedPlatformId_ = session.GetPlatformUserId();
  lastCheckTime_ = now;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::AccountWatcher, &AccountWatcher::ResetToStart);
}  // namespace

}  // namespace game
