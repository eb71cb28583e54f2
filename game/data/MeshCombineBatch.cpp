/*
 * Bakes the meshes of several members into one mesh on a separate object and switches drawing
 * between that object and the members. Add and Remove only change the list and send the state
 * machine back to waiting; Step drives it on to built, where entering calls Build and leaving
 * calls ShowSeparately.
 */
#include "game/data/MeshCombineBatch.h"

#include <algorithm>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/MeshCombineRegistry.h"
#include "game/data/RendererSetup.h"

namespace game {
namespace {

class WaitState : public GenericState<int32_t> {
 public:
  explicit WaitState(const MeshCombineBatch& batch) : batch_(batch) {}
  void OnEnter() override { frames_ = 0; }
  void OnUpdate() override {
    // A delay of 3 builds on the third update after entry, when frames_ goes from 2 to 3; delays
    // of 1 and 0 both build on the first.
    if (++frames_ >= batch_.GetBuildDelay()) Machine()->ChangeState(MeshCombineBatch::kBuilt);
  }

 private:
  const MeshCombineBatch& batch_;
  int32_t frames_ = 0;
};

class BuiltState : public GenericState<int32_t> {
 public:
  explicit BuiltState(MeshCombineBatch& batch) : batch_(batch) {}
  void OnEnter() override { batch_.Build(); }
  void OnExit() override { batch_.ShowSeparately(); }

 private:
  MeshCombineBatch& batch_;
};

}  // namespace

MeshCombineBatch::MeshCombineBatch(MeshCombineRegistry* registry, int32_t buildDelay)
    : registry_(registry), buildDelay_(buildDelay) {
  // The states keep references to this batch, so it must stay at one address. The registry holds
  // batches by unique_ptr, which lets its lists grow without moving them.
  machine_.AddState(kWaiting, std::make_unique<WaitState>(*this));
  machine_.AddState(kBuilt, std::make_unique<BuiltState>(*this));
  machine_.ChangeState(kWaiting);
}

MeshCombineBatch::~MeshCombineBatch() = default;

int32_t MeshCombineBatch::GetStateKey() const {
  return machine_.CurrentState() ? machine_.CurrentState()->Key : kWaiting;
}

bool MeshCombineBatch::Contains(const RendererSetup* member) const {
  return std::any_of(members_.begin(), members_.end(), [member](const auto& m) { return m.Get() == member; });
}

void MeshCombineBatch::Add(RendererSetup* member) {
  // A member already present is not counted twice, but the batch still returns to waiting and so
  // rebuilds from the member's current placement.
  if (!Contains(member)) {
    members_.emplace_back(member);
    vertexTotal_ += member->GetVertexCount();
  }
  machine_.ChangeState(kWaiting);
}

bool MeshCombineBatch::Remove(RendererSetup* member) {
  auto it = std::find_if(members_.begin(), members_.end(), [member](const auto& m) { return m == member; });
  if (it == members_.end()) return false;
  members_.erase(it);
  // Relies on the member reporting the same vertex count as when it was added.
  vertexTotal_ -= member->GetVertexCount();
  // The member has left the list, so ShowSeparately no longer reaches it on the way back to
  // waiting; its renderer has to be enabled here.
  if (buildDelay_ > 0 && member->rejoinChecks > 0 && member->GetRenderer() != nullptr) {
    member->GetRenderer()->SetEnabled(true);
  }
  machine_.ChangeState(kWaiting);
  return true;
}

// Creates the object once, under the registry and named after the material; later calls only
// replace the material.
void MeshCombineBatch::EnsureCombinedObject(const std::shared_ptr<engine::Material>& material) {
  if (!combinedObject_) {
    engine::GameObject* object = engine::GameObject::Create(material ? material->name() : std::string(),
                                                            registry_ ? registry_->transform() : nullptr);
    object->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    object->transform()->SetLocalRotation(engine::Quaternion::identity);
    combinedObject_ = object;
    combinedFilter_ = object->AddComponent<engine::MeshFilter>();
    combinedRenderer_ = object->AddComponent<engine::MeshRenderer>();
  }
  combinedRenderer_->SetSharedMaterial(material);
}

void MeshCombineBatch::Build() {
  // Members that went away without leaving are passed over.
  std::erase_if(members_, [](const auto& m) { return !m; });
  // A lone member keeps drawing itself, although the state still becomes built.
  if (members_.size() < 2) return;
  std::vector<engine::CombineInstance> entries;
  entries.reserve(members_.size());
  bool first = true;
  for (const auto& member : members_) {
    engine::Renderer* renderer = member->GetRenderer();
    auto* filter = member->gameObject()->GetComponent<engine::MeshFilter>();
    if (renderer == nullptr || filter == nullptr) continue;
    // World matrices put each member's placement into the vertices, so the combined object must
    // sit at the origin: an unrotated, unscaled member at x = 5 turns a vertex at x = 1 into x =
    // 6. A member that moves later needs a rebuild.
    entries.push_back({filter->sharedMesh(), 0, renderer->transform()->localToWorldMatrix()});
    if (first) EnsureCombinedObject(renderer->sharedMaterial());
    first = false;
    renderer->SetEnabled(false);
  }
  if (!combinedFilter_) return;
  // The batch's own mesh, filled again by later builds.
  if (!combinedFilter_->sharedMesh()) combinedFilter_->SetMesh(std::make_shared<engine::Mesh>());
  combinedFilter_->sharedMesh()->CombineMeshes(entries, true, true);
  combinedRenderer_->SetEnabled(true);
}

void MeshCombineBatch::ShowSeparately() {
  if (buildDelay_ <= 0) return;
  std::erase_if(members_, [](const auto& m) { return !m; });
  if (!members_.empty() && members_.front()->GetRenderer() != nullptr) {
    EnsureCombinedObject(members_.front()->GetRenderer()->sharedMaterial());
  }
  for (const auto& member : members_) {
    if (engine::Renderer* renderer = member->GetRenderer()) renderer->SetEnabled(true);
  }
  if (combinedRenderer_) combinedRenderer_->SetEnabled(false);
}

// Members' renderers are left as they are: those hidden by Build stay hidden.
void MeshCombineBatch::Destroy() {
  if (combinedFilter_ && combinedFilter_->sharedMesh()) combinedFilter_->SetSharedMesh(nullptr);
  if (combinedObject_ && combinedObject_->activeSelf()) engine::Object::Destroy(combinedObject_.Get());
}

}  // namespace game
