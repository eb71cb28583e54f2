#pragma once
// A component of the main scene that publishes the scene's well-known
// objects and components in statics, so the play's classes and reply
// handlers reach them without searching. Its start step looks them up once
// by name; every static may be empty (outside the main scene, or once the
// scene is gone): readers test it before use. The plain engine objects
// (camera, roots, layers, audio) are SceneObjects', which the models read;
// this class adds the scene's, the base's and the battle control's
// components.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/models/SceneObjects.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class BattleInputController;
class CameraMover;
class EnvironmentPreset;
class BaseGridLines;
class FrameGuard;
class BoardSceneHolder;
class GridOverlay;
class HomeScreenMode;
class MainSceneController;
class MapSelectionController;
class MusicPlayer;
class ObjectLayoutView;
class SoundPlayer;
class WorldLabelManager;

class SceneRefs : public engine::MonoBehaviour, public SceneObjects {
 public:
  // The holder on the world root, with the overlay the entry board shows.
  static inline engine::Ref<BoardSceneHolder> boardSceneHolder;
  // The footprint markers draw on the cell-grid view.
  static inline engine::Ref<ObjectLayoutView> rectLayoutView;
  static inline engine::Ref<ObjectLayoutView> gridLayoutView;
  // The cell overlay of the base map, which shows the footprint counts.
  static inline engine::Ref<GridOverlay> gridOverlay;
  // The base map's cell lines, shown while the layout is edited.
  static inline engine::Ref<BaseGridLines> gridLines;
  // The scene's touch input controller; it holds the camera mover.
  static inline engine::Ref<BattleInputController> inputController;
  // The environment component the presets are applied with.
  static inline engine::Ref<EnvironmentPreset> environment;
  // The base's selection and the group of buildings moving with it.
  static inline engine::Ref<MapSelectionController> selection;
  static inline engine::Ref<MainSceneController> sceneController;
  static inline engine::Ref<WorldLabelManager> worldLabels;
  static inline engine::Ref<FrameGuard> frameGuard;
  static inline engine::Ref<SoundPlayer> soundPlayer;
  static inline engine::Ref<MusicPlayer> musicPlayer;
  // Sets musicPlayer to the one on the object (none without an object):
  // the flow, which owns the music player, gives the step as the program
  // loads.
  static inline void (*findMusicPlayer)(engine::GameObject* object) = nullptr;
  // The home screen's mode object.
  static inline engine::Ref<HomeScreenMode> homeScreenMode;
  // Sets boardSceneHolder to the one on the world root, sceneController,
  // frameGuard, inputController and homeScreenMode to those on the
  // controller object and selection to the one on the interface root (none
  // without the object): the scene builders, which put them there, give the
  // step as the program loads.
  static inline void (*findSceneComponents)(engine::GameObject* worldRoot, engine::GameObject* controller,
                                            engine::GameObject* interfaceRoot) = nullptr;
  // The camera mover the input controller holds; null without either (the
  // battle's control, which owns the controller, gives the step).
  static inline CameraMover* (*inputCameraMover)() = nullptr;
  static CameraMover* InputCameraMover() { return inputCameraMover != nullptr ? inputCameraMover() : nullptr; }

  // Fills the statics (the camera first, then the named objects; a missing
  // object leaves its fields empty), hides the layout views, the grid
  // overlay, the footprint frame and the marker, switches the main camera's
  // blur off, gives the window manager the interface root and switches
  // itself off.
  void Start() override;
  // The scene is going: its objects are no longer published.
  void OnDestroy() override { Clear(); }

  // Switches off the camera's blur effect when it has one.
  static void DisableCameraComponent(engine::Camera* camera);

  // Both halves' statics.
  static void Clear();
  static void ResetToStart() { Clear(); }
};

}  // namespace game
