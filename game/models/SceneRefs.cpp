/*
 * Publishes the main scene's named objects and components in statics, and empties them when the
 * scene goes or the session resets. Start does all its searching in one pass, hiding the editing
 * views only after they are found. Components owned by the scene's control and the flow are filled
 * in through function pointers those parts supply, so their types are not needed here.
 */
#include "game/models/SceneRefs.h"

#include <string>

#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/BlurEffect.h"
#include "game/base/presentation/BaseGridLines.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/base/EnvironmentPreset.h"
#include "game/core/ClientSession.h"
#include "game/data/FootprintFrame.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

engine::GameObject* FindObject(std::string_view name) { return engine::GameObject::Find(std::string(name)); }

// The component of type T on the named object; null when either is missing.
template <class T>
T* FindOn(std::string_view name) {
  engine::GameObject* object = FindObject(name);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Takes null, so a view missing from the scene needs no test by the caller.
void Hide(engine::GameObject* object) {
  if (object != nullptr) object->SetActive(false);
}

}  // namespace

void SceneRefs::Start() {
  mainCamera = engine::Camera::main();
  objectRoot = FindObject(kWorldRootName);
  for (size_t i = 0; i < kLayerNames.size(); ++i) {
    layers[i] = engine::LayerMask::NameToLayer(std::string(kLayerNames[i]));
  }
  extraLayer = engine::LayerMask::NameToLayer(std::string(kExtraLayerName));
  // A missing ground layer is -1, and shifting by a negative number is undefined, so the mask
  // stays 0. Layer 9 gives 1 << 9 = 512.
  groundLayerMask = layers[1] >= 0 ? int32_t{1} << layers[1] : 0;
  // Looked up while still active (a search finds active objects only), then hidden.
  rectLayoutView = FindOn<ObjectLayoutView>(kRectLayoutViewName);
  gridLayoutView = FindOn<ObjectLayoutView>(kGridLayoutViewName);
  gridOverlay = FindOn<GridOverlay>(kGridOverlayName);
  footprintFrame = FindOn<FootprintFrame>(kFootprintFrameName);
  gridLines = FindOn<BaseGridLines>(kGridLinesName);
  // Hidden through its own method; its object stays active, unlike those of the views below.
  if (gridLines) gridLines->Hide();
  layoutMarker = FindObject(kLayoutMarkerName);
  if (rectLayoutView) Hide(rectLayoutView->gameObject());
  if (gridLayoutView) Hide(gridLayoutView->gameObject());
  if (gridOverlay) Hide(gridOverlay->gameObject());
  if (footprintFrame) Hide(footprintFrame->gameObject());
  Hide(layoutMarker.Get());
  environment = FindOn<EnvironmentPreset>(kEnvironmentName);
  worldLabels = FindOn<WorldLabelManager>(kInterfaceRootName);
  if (findSceneComponents != nullptr) {
    findSceneComponents(objectRoot.Get(), FindObject(kControllerName), FindObject(kInterfaceRootName));
  } else {
    // Without the step nothing would overwrite these, so they are emptied rather than left
    // pointing at an earlier scene's components.
    boardSceneHolder.Reset();
    sceneController.Reset();
    frameGuard.Reset();
    inputController.Reset();
    selection.Reset();
    homeScreenMode.Reset();
  }
  audioSource = FindOn<engine::AudioSource>(kAudioName);
  soundPlayer = FindOn<SoundPlayer>(kSoundName);
  if (findMusicPlayer != nullptr) {
    findMusicPlayer(FindObject(kMusicName));
  } else {
    musicPlayer.Reset();
  }
  spawnRoot = FindObject(kSpawnRootName);
  battleRoot = FindObject(kBattleRootName);
  // Taken from the battle root itself, so it is empty whenever battleRoot is.
  defaultView = FindOn<engine::AudioSource>(kBattleRootName);
  DisableCameraComponent(mainCamera.Get());
  if (engine::GameObject* root = FindObject(kInterfaceRootName)) WindowManager::Instance().SetRoot(root->transform());
  // The lookup is needed once. OnDestroy still runs on the disabled component and clears the
  // statics.
  SetEnabled(false);
}

// Only the blur goes off; the camera keeps rendering.
void SceneRefs::DisableCameraComponent(engine::Camera* camera) {
  if (camera == nullptr) return;
  if (auto* blur = camera->GetComponent<BlurEffect>()) blur->SetEnabled(false);
}

// The function pointers are left alone: they are given once as the program loads, and a later
// scene's Start needs them again.
void SceneRefs::Clear() {
  ClearObjects();
  boardSceneHolder.Reset();
  rectLayoutView.Reset();
  gridLayoutView.Reset();
  gridOverlay.Reset();
  gridLines.Reset();
  inputController.Reset();
  environment.Reset();
  selection.Reset();
  sceneController.Reset();
  worldLabels.Reset();
  frameGuard.Reset();
  soundPlayer.Reset();
  musicPlayer.Reset();
  homeScreenMode.Reset();
}

// Enters the client session.
namespace {
// Constructed during static initialization, which hands ResetToStart to the client session before
// any scene starts.
const ClientSession::Part kSessionPart(SessionPart::SceneRefs, &SceneRefs::ResetToStart);
}  // namespace

}  // namespace game
