#pragma once
// Put on each renderer of a spawned prefab: one member of the run-time mesh
// combining. A moment after it starts it joins the batch of its material;
// it watches its own transform and texture offset, leaves its batch when it
// moves and rejoins once it has been still for `rejoinChecks` checks (0: it
// never leaves). `buildDelay` is the number of frames a batch it creates
// waits after a change before rebuilding.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class MeshFilter;
class Renderer;
}  // namespace engine

namespace game {

class RendererSetup : public engine::MonoBehaviour {
 public:
  // A member whose topmost ancestor bears the first name, or whose parent
  // bears the second, never joins.
  static constexpr const char* kExcludedRootName = "no_combine";
  static constexpr const char* kExcludedParentName = "no_combine_parts";
  // Seconds after start before the first registration.
  static constexpr float kRegisterDelay = 0.3f;

  enum CombineState : int32_t { kNotAdded = 0, kAttached = 1, kDetached = 2 };

  // Gives every renderer under the root (the root included) that carries
  // no Animation its member settings, adding a member where the renderer
  // has a shared material and its mesh filter a shared mesh.
  static void ApplyToChildren(engine::GameObject* root, int32_t rejoinChecks, int32_t buildDelay);
  // Take the active members under the root out of their batches, and put
  // them back; the scene code runs them around a change of models.
  static void DetachAll(engine::GameObject* root);
  static void AttachAll(engine::GameObject* root);

  void Start() override;
  void Update() override;
  void LateUpdate() override { CheckMotion(); }
  void OnEnable() override { stillCount_ = 0; }
  void OnDisable() override { Leave(); }
  void OnDestroy() override { Leave(); }

  // Leaves the batch and disables the member for good (a view that tints
  // its renderers calls it first).
  void Exclude();
  // Runs its check on every seventh call.
  void CheckMotion();

  engine::Renderer* GetRenderer() const { return renderer_.Get(); }
  // The vertex count of the member's shared mesh; 0 without one.
  int32_t GetVertexCount() const;

  int32_t rejoinChecks = 1;
  int32_t buildDelay = 1;
  int32_t combineState = kNotAdded;

 private:
  bool Bound() const;
  void Leave();

  int32_t checkCounter_ = 0;
  engine::Ref<engine::Renderer> renderer_;
  engine::Ref<engine::MeshFilter> meshFilter_;
  engine::Vector3 lastPosition_{};
  engine::Quaternion lastRotation_{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector2 lastTextureOffset_{};
  int32_t stillCount_ = 0;
  float startTime_ = 0.0f;
  bool registered_ = false;
};

}  // namespace game
