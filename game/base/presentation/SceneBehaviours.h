#pragma once
// Small behaviours designers attach to scene objects and prefabs; each works
// alone from its own life-cycle steps and nothing calls them.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class BattleUnit;
class MaterialSwap;

// A debug panel of eight buttons switching seven scene objects on and off.
// All seven start hidden, as button 1 leaves them.
class DebugTogglePanel : public engine::MonoBehaviour {
 public:
  struct Button {
    engine::Rect rect;
    std::string_view label;
  };
  static constexpr std::array<Button, 8> kButtons = {{
      {{800, 10, 180, 80}, "Hide all"},
      {{0, 10, 180, 80}, "Show 1"},
      {{0, 100, 180, 80}, "Show 2"},
      {{0, 190, 180, 80}, "Show 3"},
      {{0, 280, 180, 80}, "Show 4"},
      {{0, 370, 180, 80}, "Show 5"},
      {{0, 460, 180, 80}, "Show 6"},
      {{0, 550, 180, 80}, "Show 7"},
  }};

  void Start() override;
  void OnGUI() override;

  std::array<engine::Ref<engine::GameObject>, 7> objects;

 private:
  void Press(size_t button);
  void SetShown(size_t object, bool shown);
};

// Plays a sprite sheet by moving its renderer's texture offset, frame by
// frame; without loop it hides the renderer after the last frame.
class TextureSheetAnimator : public engine::MonoBehaviour {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int32_t columns = 1;
  int32_t rows = 1;
  float frameTime = 0.05f;
  bool loop = true;
  float timer = 0.0f;
  int32_t frame = 0;
  int32_t frameCount = 1;
  engine::Vector2 offset;

 private:
  std::shared_ptr<engine::Material> material_;
};

// Empties its object's trail whenever it is enabled, so a reused object
// does not draw a streak from where it was.
class TrailClearer : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::TrailRenderer> trail_;
};

// Makes an occluding object see-through while it stands between the camera
// and the base: every frame a line from each corner of the base grid to the
// point under the screen centre is tested on the units layer; a hit on an
// object of this object's name with a MaterialSwap counts. The look changes
// only when the answer does, and never before a swap component was found.
class OccluderFade : public engine::MonoBehaviour {
 public:
  void Update() override;

  bool occluding = false;
  bool wasOccluding = false;
  engine::Ref<MaterialSwap> lookSwitcher;
};

// On a battle unit: the moving clip and the moving child while its path
// agent walks it, the standing clip otherwise; outside the home base a unit
// that is not walking sinks back to the ground.
class UnitPathAnimator : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kModelHolderName = "model";
  static constexpr std::string_view kMovingChildName = "moving";
  static constexpr std::string_view kMovingClip = "move";
  static constexpr std::string_view kStandingClip = "stand";
  // Units per second of battle time at which a unit above the ground drops.
  static constexpr float kFallSpeed = 30.0f;

  void Awake() override;
  void Update() override;

 private:
  void PlayClip(std::string_view clip);
  void ShowMovingChild(bool shown);

  engine::Ref<BattleUnit> unit_;
  engine::Ref<engine::GameObject> modelHolder_;
  engine::Ref<engine::GameObject> movingChild_;
};

}  // namespace game
