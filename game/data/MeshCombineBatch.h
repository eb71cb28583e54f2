#pragma once
// One combined mesh of members that share a material, at most 65534
// vertices. Two states: waiting (0) counts frames after a change up to the
// build delay, built (1) combines on entry and shows the members separately
// again on exit; every add or remove goes back to waiting, so a burst of
// changes costs one rebuild.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/GenericStateMachine.h"

namespace engine {
class GameObject;
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class MeshCombineRegistry;
class RendererSetup;

class MeshCombineBatch {
 public:
  static constexpr int32_t kMaxVertices = 65534;
  enum StateKey : int32_t { kWaiting = 0, kBuilt = 1 };

  MeshCombineBatch(MeshCombineRegistry* registry, int32_t buildDelay);
  ~MeshCombineBatch();

  void Add(RendererSetup* member);
  // False when the member is not in the batch.
  bool Remove(RendererSetup* member);
  bool Contains(const RendererSetup* member) const;
  int32_t GetMemberCount() const { return static_cast<int32_t>(members_.size()); }
  int32_t GetVertexCount() const { return vertexTotal_; }
  int32_t GetBuildDelay() const { return buildDelay_; }
  int32_t GetStateKey() const;
  void Step() { machine_.Update(); }

  void EnsureCombinedObject(const std::shared_ptr<engine::Material>& material);
  // With two members or more: hides them and draws their meshes as one.
  void Build();
  // With a build delay above 0: the members draw themselves again.
  void ShowSeparately();
  void Destroy();

  engine::GameObject* GetCombinedObject() const { return combinedObject_.Get(); }
  engine::MeshRenderer* GetCombinedRenderer() const { return combinedRenderer_.Get(); }

 private:
  MeshCombineRegistry* registry_;
  // In insertion order, each once; members leave before they are destroyed.
  std::vector<engine::Ref<RendererSetup>> members_;
  engine::Ref<engine::GameObject> combinedObject_;
  engine::Ref<engine::MeshFilter> combinedFilter_;
  engine::Ref<engine::MeshRenderer> combinedRenderer_;
  int32_t buildDelay_ = 1;
  int32_t vertexTotal_ = 0;
  GenericStateMachine<int32_t> machine_;
};

}  // namespace game
