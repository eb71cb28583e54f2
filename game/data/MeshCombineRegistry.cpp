/*
 * Sorts members into batches by material name and steps the batches each late update, which is
 * when delayed rebuilds happen. Add picks or creates a batch within the vertex limit, and Remove
 * drops batches and names that become empty. The bulk methods act on the batches directly, without
 * going through their states.
 */
#include "game/data/MeshCombineRegistry.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/ClientSession.h"
#include "game/data/RendererSetup.h"

namespace game {

void MeshCombineRegistry::EnsureInstance() {
  if (Instance()) return;
  engine::GameObject::Create(kObjectName)->AddComponent<MeshCombineRegistry>();
}

void MeshCombineRegistry::Start() {
  transform()->SetPosition({0.0f, 0.0f, 0.0f});
  engine::Object::DontDestroyOnLoad(gameObject());
}

void MeshCombineRegistry::LateUpdate() {
  // A step may rebuild but never adds or removes batches.
  for (auto& [name, list] : batches_) {
    for (auto& batch : list) batch->Step();
  }
}

void MeshCombineRegistry::Add(RendererSetup* member, int32_t buildDelay) {
  engine::Renderer* renderer = member->GetRenderer();
  if (renderer == nullptr || !renderer->sharedMaterial()) return;
  // Materials are told apart by name only. A batch draws with one member's material, so materials
  // of the same name must look alike.
  const std::string key = renderer->sharedMaterial()->name();
  const int32_t vertices = member->GetVertexCount();
  if (BatchList* list = batches_.find(key)) {
    // A member already in a batch (a still check after its registration)
    // stays there: in a second batch its mesh would be drawn twice.
    for (auto& batch : *list) {
      if (batch->Contains(member)) {
        batch->Add(member);
        return;
      }
    }
    // Tries the newest batch first. With batches of 60000 and 10000 vertices, a member of 30000
    // joins the second, making 40000. A joined batch keeps its own build delay; the argument
    // counts only for a new one.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if ((*it)->GetVertexCount() + vertices <= MeshCombineBatch::kMaxVertices) {
        (*it)->Add(member);
        return;
      }
    }
  }
  auto batch = std::make_unique<MeshCombineBatch>(this, buildDelay);
  batch->Add(member);
  if (BatchList* list = batches_.find(key)) {
    list->push_back(std::move(batch));
  } else {
    BatchList fresh;
    fresh.push_back(std::move(batch));
    batches_.insert_or_assign(key, std::move(fresh));
  }
}

void MeshCombineRegistry::Remove(RendererSetup* member) {
  std::vector<std::string> emptied;
  for (auto& [name, list] : batches_) {
    for (size_t b = 0; b < list.size();) {
      // The index moves on only when nothing was erased, since erasing shifts the next batch into
      // this position.
      if (list[b]->Remove(member) && list[b]->GetMemberCount() == 0) {
        list[b]->Destroy();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(b));
      } else {
        ++b;
      }
    }
    // Names are collected first so that the map is not changed while it is being walked.
    if (list.empty()) emptied.push_back(name);
  }
  for (const std::string& key : emptied) batches_.erase(key);
}

// The states do not change, so a built batch stays separate until a member is added or removed or
// CombineAll runs.
void MeshCombineRegistry::ShowAllSeparately() {
  for (auto& [name, list] : batches_) {
    for (auto& batch : list) batch->ShowSeparately();
  }
}

// Builds at once, skipping the delay; a batch still waiting builds again when its delay ends.
void MeshCombineRegistry::CombineAll() {
  for (auto& [name, list] : batches_) {
    for (auto& batch : list) batch->Build();
  }
}

void MeshCombineRegistry::DestroyAll() {
  for (auto& [name, list] : batches_) {
    for (auto& batch : list) batch->Destroy();
  }
  batches_.clear();
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::MeshCombineRegistry, &MeshCombineRegistry::ResetToStart);
}  // namespace

}  // namespace game
