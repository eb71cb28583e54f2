#include "game/models/SceneRefs.h"

#include "engine/object/GameObject.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/base/WorldLabelManager.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "game/data/EnvironmentPreset.h"
#include "game/models/ObjectLayoutView.h"
#include "game/scene/MainSceneController.h"

namespace game {

void SceneRefs::Clear() {
  sceneController.Reset();
  worldLabels.Reset();
  soundPlayer.Reset();
  objectRoot.Reset();
  spawnRoot.Reset();
  mainCamera.Reset();
  layoutViewB.Reset();
  homeScreenMode.Reset();
  environment.Reset();
  gridOverlay.Reset();
  battleRoot.Reset();
  defaultView.Reset();
  groundLayerMask = 0;
}

}  // namespace game
