#include "game/models/SceneRefs.h"

#include "engine/object/GameObject.h"
#include "game/battle/control/BattleInputController.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/base/WorldLabelManager.h"
#include "engine/media/AudioSource.h"
#include "game/battle/control/MapSelectionController.h"
#include "engine/media/Camera.h"
#include "game/data/EnvironmentPreset.h"
#include "game/models/ObjectLayoutView.h"
#include "game/scene/MainSceneController.h"

namespace game {

void SceneRefs::Clear() {
  sceneController.Reset();
  worldLabels.Reset();
  soundPlayer.Reset();
  inputController.Reset();
  audioSource.Reset();
  objectRoot.Reset();
  spawnRoot.Reset();
  mainCamera.Reset();
  layoutViewB.Reset();
  homeScreenMode.Reset();
  environment.Reset();
  gridOverlay.Reset();
  selection.Reset();
  battleRoot.Reset();
  defaultView.Reset();
  groundLayerMask = 0;
  layers = {};
  activeEffect = nullptr;
}

}  // namespace game
