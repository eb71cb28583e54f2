/*
 * Decides when a renderer takes part in mesh combining and tells MeshCombineRegistry so. Start
 * binds the renderer and its mesh filter, Update makes one timed registration, and CheckMotion
 * removes the member when it moves and adds it again after enough still checks. combineState
 * follows only the timed registration and the DetachAll and AttachAll pair, while stillCount_
 * follows the motion. Without an enabled registry nothing is added or removed.
 */
#include "game/data/RendererSetup.h"

#include <string>

#include "engine/media/Animation.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/DebugLog.h"
#include "game/data/MeshCombineRegistry.h"

namespace game {
namespace {

// Compared with squared lengths, so 1e-10 stands for a shift of 1e-5 between two checks.
constexpr float kMotionTolerance = 1e-10f;
// Every seventh call checks: the counter runs 0..6.
constexpr int32_t kChecksSkipped = 5;

MeshCombineRegistry* Registry() {
  auto registry = MeshCombineRegistry::Instance();
  return registry && registry->enabled() ? registry.Get() : nullptr;
}

}  // namespace

void RendererSetup::ApplyToChildren(engine::GameObject* root, int32_t rejoinChecks, int32_t buildDelay) {
  if (root == nullptr) return;
  for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true)) {
    engine::GameObject* object = renderer->gameObject();
    if (object->GetComponent<engine::Animation>() != nullptr) continue;
    RendererSetup* setup = object->GetComponent<RendererSetup>();
    // A member already present skips these conditions and just takes the new settings. More than
    // one material or sub-mesh is only logged; the member is added all the same.
    if (setup == nullptr) {
      auto* filter = object->GetComponent<engine::MeshFilter>();
      if (!renderer->sharedMaterial() || filter == nullptr || !filter->sharedMesh()) continue;
      if (renderer->sharedMaterials().size() > 1 || filter->sharedMesh()->subMeshCount() > 1) {
        DebugLog::Log("RendererSetup: " + object->name() + " has more than one material or sub-mesh");
      }
      setup = object->AddComponent<RendererSetup>();
    }
    setup->rejoinChecks = rejoinChecks;
    setup->buildDelay = buildDelay;
  }
}

void RendererSetup::DetachAll(engine::GameObject* root) {
  MeshCombineRegistry* registry = Registry();
  if (root == nullptr || registry == nullptr) return;
  for (RendererSetup* member : root->GetComponentsInChildren<RendererSetup>()) {
    // Members that Update never registered stay kNotAdded and are passed over, so AttachAll does
    // not add them either.
    if (member->combineState != kAttached) continue;
    member->combineState = kDetached;
    registry->Remove(member);
  }
}

void RendererSetup::AttachAll(engine::GameObject* root) {
  MeshCombineRegistry* registry = Registry();
  if (root == nullptr || registry == nullptr) return;
  for (RendererSetup* member : root->GetComponentsInChildren<RendererSetup>()) {
    if (member->combineState != kDetached) continue;
    member->combineState = kAttached;
    registry->Add(member, member->buildDelay);
  }
}

void RendererSetup::Start() {
  engine::Transform* parent = transform()->parent();
  // Returning before the references are set keeps Bound() false, which stops both Update and
  // CheckMotion from adding the member. A renderer without a shared material ends up the same way,
  // since its mesh filter is not looked up.
  if (transform()->root()->name() == kExcludedRootName ||
      (parent != nullptr && parent->gameObject()->name() == kExcludedParentName)) {
    return;
  }
  renderer_ = gameObject()->GetComponent<engine::Renderer>();
  if (renderer_ && renderer_->sharedMaterial()) meshFilter_ = gameObject()->GetComponent<engine::MeshFilter>();
  startTime_ = engine::Time::time();
}

void RendererSetup::Update() {
  if (registered_ || engine::Time::time() - startTime_ <= kRegisterDelay) return;
  // Set before the conditions are tested, so Update tries once only: a member that is not bound at
  // this moment keeps combineState at kNotAdded.
  registered_ = true;
  MeshCombineRegistry* registry = Registry();
  if (!Bound() || registry == nullptr) return;
  lastPosition_ = transform()->position();
  lastRotation_ = transform()->rotation();
  lastTextureOffset_ = {};
  registry->Add(this, buildDelay);
  combineState = kAttached;
}

bool RendererSetup::Bound() const { return renderer_ && meshFilter_ && meshFilter_->sharedMesh(); }

int32_t RendererSetup::GetVertexCount() const {
  return meshFilter_ && meshFilter_->sharedMesh() ? meshFilter_->sharedMesh()->vertexCount() : 0;
}

void RendererSetup::CheckMotion() {
  if (checkCounter_++ <= kChecksSkipped) return;
  checkCounter_ = 0;
  MeshCombineRegistry* registry = Registry();
  if (!Bound() || registry == nullptr) return;
  const engine::Vector3 position = transform()->position();
  const engine::Quaternion rotation = transform()->rotation();
  // The renderer's own material: copies of one material keep its name, so
  // they still share batches.
  auto material = renderer_->material();
  const engine::Vector2 offset = material ? material->mainTextureOffset() : engine::Vector2{};
  // Movement is measured against the previous check, not against the place where the member
  // joined.
  const bool moved = (position - lastPosition_).sqrMagnitude() >= kMotionTolerance ||
                     engine::Quaternion::Dot(rotation, lastRotation_) <= engine::Quaternion::kEqualityDot ||
                     (offset - lastTextureOffset_).sqrMagnitude() >= kMotionTolerance;
  int32_t n = stillCount_;
  if (moved) {
    // A count above rejoinChecks means the member has been added by the branch below, so only then
    // is there something to take out.
    if (rejoinChecks > 0 && rejoinChecks < stillCount_) registry->Remove(this);
    stillCount_ = 0;
    n = 0;
  }
  lastPosition_ = position;
  lastRotation_ = rotation;
  lastTextureOffset_ = offset;
  // With rejoinChecks 2, still checks raise the count 0, 1, 2; the third one adds the member and
  // sets 3, after which still checks do nothing. A moving check then removes it (2 < 3) and leaves
  // the count at 1, so the second still check after it adds the member again.
  if (n < rejoinChecks) {
    stillCount_ = n + 1;
  } else if (n == rejoinChecks) {
    registry->Add(this, buildDelay);
    stillCount_ = n + 1;
  }
}

void RendererSetup::Leave() {
  if (MeshCombineRegistry* registry = Registry()) registry->Remove(this);
  stillCount_ = 0;
}

void RendererSetup::Exclude() {
  // Leaving alone would not last: the count restarts at 0 and later still checks would add the
  // member again, so it is disabled too.
  Leave();
  SetEnabled(false);
}

}  // namespace game
