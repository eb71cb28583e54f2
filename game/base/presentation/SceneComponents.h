#pragma once
// Small components that base and battle prefabs carry to reveal, move,
// animate or switch their parts. The engine drives them through their
// life-cycle steps; only EffectPartObjects is called by other code.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/TimedEffect.h"

namespace engine {
class Animation;
class AudioSource;
class GameObject;
class Material;
class ParticleEmitter;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class BattleEntity;
class TweenEngine;

// Hides every emitter and renderer under its object at start and shows them
// again once the delay has run out, then removes itself.
class DelayedReveal : public engine::MonoBehaviour {
 public:
  void Start() override;
  void Update() override;

  float delay = 0.0f;

 private:
  void SetShown(bool shown);
  std::vector<engine::Ref<engine::ParticleEmitter>> emitters_;
  std::vector<engine::Ref<engine::Renderer>> renderers_;
};

// Moves its object by a random point of a ball at start and starts the
// emitters under it.
class RandomStartOffset : public engine::MonoBehaviour {
 public:
  void Start() override;

  float radius = 1.0f;
};

// Shows a sprite sheet one cell per change of the frame index, left to
// right and row by row from the top (row 1 at the top).
class SpriteSheetAnimator : public engine::MonoBehaviour {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  float currentColumn = 0.0f;
  float currentRow = 1.0f;
  int32_t columns = 1;
  int32_t rows = 1;
  int32_t framesPerSecond = 10;

 private:
  engine::Vector2 cellSize_;
  engine::Ref<engine::Renderer> renderer_;
  std::shared_ptr<engine::Material> material_;
  int32_t lastFrameIndex_ = -1;
};

// After its lifetime stops the emitters and hides the renderers under its
// object, as set, then removes itself; the timed effect's own step (expiry
// and target following) runs first every frame.
class TimedEmitterStop : public TimedEffect {
 public:
  void Start() override;
  void Update() override;
  // Every emitter under the object on or off.
  void SetEmitting(bool on);

  float lifetime = 9999.0f;
  bool stopEmitters = true;
  bool hideRenderers = false;
  float timer = 0.0f;
};

// Scrolls its renderer's texture, wrapping each axis back into -1..1.
class TextureScroller : public engine::MonoBehaviour {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Vector2 speed;
  engine::Vector2 offset;

 private:
  engine::Ref<engine::Renderer> renderer_;
  std::shared_ptr<engine::Material> material_;
};

// Gives its renderer's shared material a random texture offset at start
// (every object using that material sees it).
class RandomTextureOffset : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Renderer> renderer_;
};

// Removes its object when the tween under it completes.
class TweenEndDestroyer : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kCompleteMessage = "OnTweenEnd";

  void Awake() override;
  void Start() override;

  engine::Ref<TweenEngine> tween;
};

// Three named children of an effect, kept inactive until the second is
// switched on; the environment effect switch uses it.
class EffectPartObjects : public engine::MonoBehaviour {
 public:
  static constexpr std::array<std::string_view, 3> kPartNames = {"PartA", "PartB", "PartC"};

  void Awake() override;
  // The second part on or off.
  void SetActive(bool active);
  void Forget();
  engine::GameObject* GetPart(size_t index) const { return parts_.at(index).Get(); }

 private:
  std::array<engine::Ref<engine::GameObject>, 3> parts_;
};

// Keeps a walking base figure's model on the ground or on the raised special
// surface, with the footstep sound and the surface animations.
class SurfaceHeightFollower : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kModelChild = "Model";
  static constexpr std::string_view kFootChild = "Foot";
  static constexpr std::string_view kSoundChild = "Steps";
  static constexpr std::string_view kEffectChild = "Splash";
  static constexpr std::string_view kSpecialSurface = "RaisedSurface";
  static constexpr std::string_view kSpecialAnimation = "climb";
  static constexpr std::string_view kAfterSpecialAnimation = "walk_raised";
  static constexpr std::string_view kGroundAnimation = "land";
  static constexpr std::string_view kIdleAnimation = "idle";
  static constexpr std::string_view kWalkAnimation = "walk";
  static constexpr std::string_view kAttackingAnimation = "work";
  static constexpr float kRayLength = 0.7f;
  static constexpr float kFootRayLength = 2.0f;
  static constexpr int32_t kFootIgnoredLayer = 8;

  void Awake() override;
  void Start() override;
  void Update() override;

  float groundHeight = 0.0f;
  float raisedHeight = 1.0f;
  bool onSpecialSurface = false;
  bool onNormalSurface = false;
  engine::Vector3 lastPositionUp;

 private:
  void PlayAnimation(std::string_view name);
  void PlayStateAnimation();
  engine::Animation* FindAnimation();
  engine::Transform* FindModel();

  engine::Ref<BattleEntity> entity_;
  engine::Ref<engine::AudioSource> sound_;
  engine::Ref<engine::Transform> foot_;
  engine::Ref<engine::GameObject> animated_;
};

}  // namespace game
