/*
 * Switches the published main camera and empties the plain-object statics, which SceneRefs::Clear
 * does together with its own.
 */
#include "game/models/SceneObjects.h"

#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/data/FootprintFrame.h"

namespace game {

void SceneObjects::SetMainCameraEnabled(bool enabled) {
  // Nothing happens while no camera is published.
  if (engine::Camera* camera = mainCamera.Get()) camera->SetEnabled(enabled);
}

void SceneObjects::SetActiveEffect(engine::Camera* camera) { activeEffect = camera; }

void SceneObjects::ClearObjects() {
  // This is a reference to SceneCamera::main, so that is emptied too.
  mainCamera.Reset();
  objectRoot.Reset();
  layers = {};
  extraLayer = 0;
  footprintFrame.Reset();
  layoutMarker.Reset();
  audioSource.Reset();
  activeEffect.Reset();
  spawnRoot.Reset();
  battleRoot.Reset();
  defaultView.Reset();
  groundLayerMask = 0;
}

}  // namespace game
