#pragma once
// A component of the main scene that publishes the scene's well-known
// components in statics, so models and reply handlers reach them without
// searching. Every static may be empty (outside the main scene, or once the
// scene is gone): readers test it before use.

#include <array>
#include <cstdint>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
}

namespace engine {
class AudioSource;
class Camera;
}

namespace game {

class BattleInputController;
class EnvironmentPreset;
class GridOverlay;
class HomeScreenMode;
class MainSceneController;
class MapSelectionController;
class ObjectLayoutView;
class SoundPlayer;
class WorldLabelManager;

class SceneRefs : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<MainSceneController> sceneController;
  static inline engine::Ref<WorldLabelManager> worldLabels;
  static inline engine::Ref<SoundPlayer> soundPlayer;
  // The scene's touch input controller; it holds the camera mover.
  static inline engine::Ref<BattleInputController> inputController;
  // The shared audio source: the view of battle entities spawned without one.
  static inline engine::Ref<engine::AudioSource> audioSource;
  // The scene object whose transform parents spawned visitors and other
  // objects placed on the base; the spawn root parents spawn entries.
  static inline engine::Ref<engine::GameObject> objectRoot;
  static inline engine::Ref<engine::GameObject> spawnRoot;
  // The scene's main camera (the window manager's screen capture renders it).
  static inline engine::Ref<engine::Camera> mainCamera;
  // The cell-grid layout view the footprint markers draw on.
  static inline engine::Ref<ObjectLayoutView> layoutViewB;
  // The environment component the presets are applied with.
  static inline engine::Ref<EnvironmentPreset> environment;
  // The battle's root object, which parents every battle unit, and the view
  // a unit without one of its own is given.
  static inline engine::Ref<engine::GameObject> battleRoot;
  static inline engine::Ref<engine::AudioSource> defaultView;
  // The home screen's mode object.
  static inline engine::Ref<HomeScreenMode> homeScreenMode;
  // The cell overlay of the base map, which shows the footprint counts.
  static inline engine::Ref<GridOverlay> gridOverlay;
  // The base's selection and the group of buildings moving with it.
  static inline engine::Ref<MapSelectionController> selection;
  // The layer mask of the ground that screen rays are cast against.
  static inline int32_t groundLayerMask = 0;
  // The layer numbers of the scene's six named layers (the ground is the
  // second, the board entries the third), and the camera of a battle ability
  // that shows its own view while it runs.
  static inline std::array<int32_t, 6> layers{};
  static inline engine::Ref<engine::Camera> activeEffect;

  // The scene is going: its components are no longer published.
  void OnDestroy() override { Clear(); }

  static void Clear();
  static void ResetForTesting() { Clear(); }
};

}  // namespace game
