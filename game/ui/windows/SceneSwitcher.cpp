/*
 * Holds the current and the pending scene and carries a switch from request to load. SwitchTo
 * records the target, prepares the old scene and starts a fade-out; the fade later calls
 * LoadPendingNow, which makes the target current and loads it by name. A pending scene blocks
 * further requests until LoadPendingNow or SetCurrentScene clears it.
 */
#include "game/ui/windows/SceneSwitcher.h"

#include <memory>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/ClientSession.h"
#include "game/ui/windows/SceneFade.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

std::unique_ptr<SceneSwitcher>& Slot() {
  static std::unique_ptr<SceneSwitcher> instance;
  return instance;
}

SceneFade* InstantiateFade() {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(SceneSwitcher::kFadePrefabPath);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* overlay = engine::Instantiate(prefab);
  return overlay ? overlay->GetComponent<SceneFade>() : nullptr;
}

}  // namespace

SceneSwitcher& SceneSwitcher::Instance() {
  // The constructor is private, so std::make_unique could not call it. A reference from here
  // dangles after ResetToStart, so fetch it anew.
  if (!Slot()) Slot().reset(new SceneSwitcher());
  return *Slot();
}

void SceneSwitcher::ResetToStart() { Slot().reset(); }

void SceneSwitcher::RegisterPrefabs() {
  engine::Prefabs::Register(std::string(kFadePrefabPath), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SceneFade", parent);
    auto* fade = root->AddComponent<SceneFade>();
    fade->overlayTexture = std::make_shared<engine::Texture2D>(1, 1);  // black
    return root;
  });
}

std::optional<std::string> SceneSwitcher::GetSceneName(int32_t scene) {
  // NoScene is 6, one past the last index, so it yields no name and LoadPendingNow then loads
  // nothing.
  if (scene < 0 || scene >= static_cast<int32_t>(kSceneNames.size())) return std::nullopt;
  return std::string(kSceneNames[static_cast<size_t>(scene)]);
}

void SceneSwitcher::SwitchTo(int32_t scene) {
  if (scene == NoScene || scene == current_ || pending_ != NoScene) return;
  pending_ = scene;
  // PrepareLeave must run before the fade is set up, because it finds the audio source handed over
  // below.
  PrepareLeave();
  if (SceneFade* fade = InstantiateFade()) {
    fade->SetFadeOut();
    fade->SetAudioSource(fadeAudio_.Get());
  }
}

void SceneSwitcher::PrepareLeave() {
  VeskerUI::SetTouchEnabled(false);
  // Dropping the old handle first means a scene without music fades with no audio source.
  fadeAudio_.Reset();
  if (current_ == 2 || current_ == 3) {
    if (engine::GameObject* object = engine::GameObject::Find(std::string(kControllerObject))) {
      engine::MonoBehaviour* controller = sceneController_.Get();
      // Only the registered controller is disabled, and only if it sits on the object found by
      // name.
      if (controller != nullptr && controller->gameObject() == object) controller->SetEnabled(false);
    }
    engine::GameObject* music = engine::GameObject::Find(std::string(kMusicObject));
    if (music == nullptr) return;
    fadeAudio_ = music->GetComponent<engine::AudioSource>();
  } else if (current_ == 4) {
    if (engine::GameObject* music = engine::GameObject::Find(std::string(kVisitMusicObject))) {
      fadeAudio_ = music->GetComponent<engine::AudioSource>();
    }
  }
}

void SceneSwitcher::SetCurrentScene(int32_t scene) {
  // The listener runs before current_ is written, so GetCurrentScene still returns the earlier
  // value inside it.
  if (sceneSetListener_) sceneSetListener_();
  current_ = scene;
  pending_ = NoScene;
}

void SceneSwitcher::LoadPendingNow() {
  // The state is settled before the load, so code run by LoadScene sees the new scene as current
  // and nothing pending: from 2 with 3 pending, it reads 3 and 6.
  current_ = pending_;
  pending_ = NoScene;
  fadeAudio_.Reset();
  if (auto name = GetSceneName(current_)) engine::SceneManager::LoadScene(*name);
}

void SceneSwitcher::FadeIn() {
  if (SceneFade* fade = InstantiateFade()) fade->SetFadeIn();
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::SceneSwitcher, &SceneSwitcher::ResetToStart);
}  // namespace

}  // namespace game
