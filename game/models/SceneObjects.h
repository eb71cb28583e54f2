#pragma once
// The main scene's plain objects, published in statics by the scene's
// SceneRefs component as the scene starts: the camera, the roots objects
// are parented to, the layers and the shared audio sources. They are engine
// objects only, so the models reach them without the scene; SceneRefs adds
// the scene's own components. Every static may be empty (outside the main
// scene, or once the scene is gone): readers test it before use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/SceneCamera.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class FootprintFrame;

class SceneObjects {
 public:
  // Names of the scene's objects and layers the start step looks up.
  static constexpr std::string_view kWorldRootName = "world_root";
  static constexpr std::string_view kSpawnRootName = "spawn_root";
  static constexpr std::string_view kBattleRootName = "battle_root";
  static constexpr std::string_view kRectLayoutViewName = "layout_view_rect";
  static constexpr std::string_view kGridLayoutViewName = "layout_view_cells";
  static constexpr std::string_view kGridOverlayName = "grid_overlay";
  static constexpr std::string_view kFootprintFrameName = "footprint_frame";
  static constexpr std::string_view kGridLinesName = "grid_lines";
  static constexpr std::string_view kLayoutMarkerName = "layout_marker";
  static constexpr std::string_view kControllerName = "scene_controller";
  static constexpr std::string_view kEnvironmentName = "environment";
  static constexpr std::string_view kInterfaceRootName = "interface_root";
  static constexpr std::string_view kAudioName = "scene_audio";
  static constexpr std::string_view kSoundName = "sound_player";
  static constexpr std::string_view kMusicName = "music_player";
  // Layers 0 battle units, 1 ground (screen rays), 2 map objects, 3
  // commander units, 4 effects, 5 pickups; the extra one is the commanders'.
  static constexpr std::array<std::string_view, 6> kLayerNames = {"units", "ground", "map_objects",
                                                                   "commander_units", "effects", "pickups"};
  static constexpr std::string_view kExtraLayerName = "commanders";
  // Slots of `layers`, as kLayerNames lists them.
  static constexpr size_t kUnitLayer = 0;
  static constexpr size_t kGroundLayer = 1;
  static constexpr size_t kMapObjectLayer = 2;
  static constexpr size_t kCommanderLayer = 3;
  static constexpr size_t kPickupLayer = 5;

  // Kept in SceneCamera, where code below the client reads it.
  static inline engine::Ref<engine::Camera>& mainCamera = SceneCamera::main;
  // The world root: spawned visitors and other objects placed on the base
  // are parented to it, and its transform is the map's local space.
  static inline engine::Ref<engine::GameObject> objectRoot;
  // The layer numbers of kLayerNames (-1 for a layer the scene lacks) and
  // of kExtraLayerName.
  static inline std::array<int32_t, 6> layers{};
  static inline int32_t extraLayer = 0;
  static inline engine::Ref<FootprintFrame> footprintFrame;
  // Shown with the grid overlay while the base is edited.
  static inline engine::Ref<engine::GameObject> layoutMarker;
  // The shared audio source: the view of battle entities spawned without one.
  static inline engine::Ref<engine::AudioSource> audioSource;
  // The camera of a battle ability that shows its own view while the main
  // camera's object is off; empty otherwise.
  static inline engine::Ref<engine::Camera> activeEffect;
  // The root spawn entries are parented to.
  static inline engine::Ref<engine::GameObject> spawnRoot;
  // The battle's root object, which parents every battle unit, and the view
  // a unit without one of its own is given.
  static inline engine::Ref<engine::GameObject> battleRoot;
  static inline engine::Ref<engine::AudioSource> defaultView;
  // The layer mask of the ground that screen rays are cast against.
  static inline int32_t groundLayerMask = 0;

  static void SetMainCameraEnabled(bool enabled);
  // Null clears it.
  static void SetActiveEffect(engine::Camera* camera);
  // Called by the flow and the main scene at scene start; nothing to do.
  static void OnSceneReady() {}

  // The mask of one slot of `layers`; 0 (masks nothing) for a slot out of
  // range or a layer the scene lacks.
  static int32_t LayerMask(size_t slot) {
    if (slot >= layers.size() || layers[slot] < 0) return 0;
    return static_cast<int32_t>(1u << (static_cast<uint32_t>(layers[slot]) & 31u));
  }

 protected:
  // SceneRefs clears these with its own as the scene goes or a session
  // starts.
  static void ClearObjects();
};

}  // namespace game
