/*
 * Hands out scene objects by name and takes them back for reuse. A get searches the list of the
 * name's key for a free entry and otherwise asks the factory; a return finds the same list through
 * the key stored in the item. Each thread has its own pool, while the factory is shared by the
 * whole process. The lists hold engine refs, which read as null once their object is destroyed.
 */
#include "game/core/ObjectPool.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

engine::GameObject* LoadAndInstantiate(const std::string& name) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(name);
  return prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
}

ObjectPool::Factory& factory() {
  static ObjectPool::Factory f = LoadAndInstantiate;
  return f;
}

// Each thread's own: its objects belong to the thread's runtime, and two
// battles on two threads must not share one list.
ObjectPool*& instance() {
  thread_local ObjectPool* pool = nullptr;
  // Deletes the thread's pool when the thread ends. It refers to the pointer itself, so after a
  // reset it is the current pool that goes.
  thread_local struct Owner {
    ObjectPool*& held;
    ~Owner() {
      delete held;
      held = nullptr;
    }
  } owner{pool};
  return pool;
}

}  // namespace

ObjectPool& ObjectPool::Instance() {
  if (instance() == nullptr) instance() = new ObjectPool();
  return *instance();
}

void ObjectPool::SetFactory(Factory f) { factory() = f ? std::move(f) : Factory(LoadAndInstantiate); }

// Replaces only the calling thread's pool, which Instance makes anew on next use. Unlike Clear, it
// does not destroy the root.
void ObjectPool::ResetToStart() {
  delete instance();
  instance() = nullptr;
  SetFactory(nullptr);
}

engine::GameObject* ObjectPool::Get(std::string_view name) {
  const std::string key = std::string(kKeyPrefix) + std::string(name);
  // Cuts at the first '|', the one in the prefix, so a name with its own '|' stays whole:
  // "pool|a|b" gives "a|b".
  const std::string namePart = key.substr(key.find('|') + 1);
  // Creates the list on first request, so a name whose factory gives nothing still has an empty
  // list afterwards.
  std::vector<engine::Ref<PooledItem>>& list = lists_[key];

  PooledItem* chosen = nullptr;
  bool chosenAlive = false;
  for (engine::Ref<PooledItem>& entry : list) {
    // A destroyed entry reads as free with no object, and stays listed.
    if (entry && entry->inUse) continue;
    chosen = entry.Get();
    chosenAlive = chosen != nullptr;
    if (chosenAlive) chosen->gameObject()->SetActive(true);
    break;
  }
  if (!chosenAlive) {
    engine::GameObject* created = factory()(namePart);
    if (created == nullptr) return nullptr;
    PooledItem* item = created->GetComponent<PooledItem>();
    if (item == nullptr) return created;  // untracked
    created->SetName(namePart);
    // Return looks the list up by this key; without it the item would never become free again.
    item->poolKey = key;
    list.emplace_back(item);
    chosen = item;
  }
  chosen->inUse = true;
  return chosen->gameObject();
}

void ObjectPool::Return(PooledItem* item) {
  engine::Ref<PooledItem> ref(item);
  if (!ref) return;
  const auto found = lists_.find(item->poolKey);
  // An item handed out before a Clear may find no list; it then stays active and marked in use.
  if (found == lists_.end()) return;
  std::erase_if(found->second, [](const engine::Ref<PooledItem>& entry) { return !entry; });
  item->inUse = false;
  item->gameObject()->SetActive(false);
  if (engine::GameObject* root = GetRoot()) item->transform()->SetParent(root->transform(), false);
}

void ObjectPool::Clear() {
  // Objects still handed out are only forgotten here; those not under the root stay in the scene.
  lists_.clear();
  if (root_) engine::Object::Destroy(root_.Get());
  // Dropped at once, so the next GetRoot makes a new root even if the old one has not gone yet.
  root_.Reset();
}

engine::GameObject* ObjectPool::GetRoot() {
  if (!root_) {
    engine::GameObject* root = engine::GameObject::Create(std::string(kRootName));
    root->transform()->SetRotation(engine::Quaternion::identity);
    root_ = root;
  }
  return root_.Get();
}

const std::vector<engine::Ref<PooledItem>>* ObjectPool::ListOf(std::string_view key) const {
  const auto found = lists_.find(key);
  return found != lists_.end() ? &found->second : nullptr;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ObjectPool, &ObjectPool::ResetToStart);
}  // namespace

}  // namespace game
