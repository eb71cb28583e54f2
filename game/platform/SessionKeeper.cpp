#include "game/platform/SessionKeeper.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/data/AssetBundleManager.h"
#include "game/platform/AccountSession.h"
#include "game/platform/FacebookGameBridge.h"

namespace game {

void SessionKeeper::InitialiseSession() {
  AssetBundleManager::DeleteDownloadedBundlesOnce();
  AccountSession& session = AccountSession::Instance();
  if (session.GetInitialised()) return;
  session.SetInitialised(true);
  session.Init();
  engine::GameObject* kept = keptObject ? keptObject.Get() : gameObject();
  engine::Object::DontDestroyOnLoad(kept);
  FacebookGameBridge::Init();
}

void SessionKeeper::LoadStartScene() {
  SceneSwitcher::Instance().SetCurrentScene(5);
  if (auto name = SceneSwitcher::GetSceneName(SceneSwitcher::Instance().GetCurrentScene())) {
    engine::SceneManager::LoadScene(*name);
  }
}

}  // namespace game
