/*
 * Holds one builder table for all threads behind a reader-writer lock, and per-thread tables of
 * kept templates and of the paths that built roots came from. Build is the core: it copies the
 * builder out of the table, runs it under an inactive holder, moves the root to its final parent
 * and records its origin. Templates take the same route with an inactive root and are then
 * recorded a second time as templates. Builders run with the lock released, so they may call back
 * into this class.
 */
#include "engine/assets/Prefabs.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/log/Debug.h"
#include "engine/runtime/ComponentCensus.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct Origin {
  Ref<GameObject> object;
  std::string path;
  bool isTemplate = false;
};

// The builders, for every thread.
struct Builders {
  std::shared_mutex lock;
  // The transparent comparator lets find take a string_view without building a string. The map's
  // order is also the order PathsIn returns.
  std::map<std::string, Prefabs::Builder, std::less<>> byPath;
};

Builders& builders() {
  static Builders b;
  return b;
}

// What was built, by the thread whose runtime holds it.
struct State {
  std::map<std::string, Ref<GameObject>, std::less<>> templates;
  // Built roots by instance id. Entries of destroyed objects are pruned
  // whenever the table has doubled since the last pruning.
  std::map<int, Origin> origins;
  size_t pruneAt = 64;
};

// Thread-local, so these tables need no lock.
State& state() {
  thread_local State s;
  return s;
}

// A copy: the builder may register or unregister prefabs. Empty when the
// path has none.
Prefabs::Builder BuilderOf(std::string_view path) {
  Builders& b = builders();
  const std::shared_lock<std::shared_mutex> guard(b.lock);
  auto it = b.byPath.find(path);
  return it == b.byPath.end() ? Prefabs::Builder() : it->second;
}

void Remember(GameObject* root, std::string_view path, bool isTemplate) {
  State& s = state();
  // Pruning costs a full walk, so it waits for growth. At 64 entries with 50 still alive the next
  // walk comes at 100; with 10 alive it comes at 64 again.
  if (s.origins.size() >= s.pruneAt) {
    std::erase_if(s.origins, [](const auto& entry) { return !entry.second.object; });
    s.pruneAt = std::max<size_t>(64, s.origins.size() * 2);
  }
  // Assigning by id replaces an earlier entry, which MakeTemplate relies on.
  s.origins[root->GetInstanceID()] = Origin{Ref<GameObject>(root), std::string(path), isTemplate};
}

const Origin* Find(const GameObject* object) {
  if (object == nullptr) return nullptr;
  const auto& origins = state().origins;
  auto it = origins.find(object->GetInstanceID());
  // A matching id is not enough: the Ref must still lead to this very object, so an entry left by
  // a destroyed one does not count.
  if (it == origins.end() || it->second.object.Get() != object) return nullptr;
  return &it->second;
}

GameObject* MakeTemplate(std::string_view path) {
  // Built inactive, so moving it out of the holder wakes nothing. There is nothing to place, hence
  // the empty callback.
  GameObject* root = Prefabs::Build(path, nullptr, false, [](GameObject&) {});
  if (root == nullptr) return nullptr;
  Object::DontDestroyOnLoad(root);
  // Build has already recorded this root as an ordinary instance; this overwrites that entry with
  // the template flag set.
  Remember(root, path, true);
  return root;
}

}  // namespace

bool Prefabs::Register(std::string path, Builder builder) {
  if (!Resources::IsSafeResourcePath(path)) {
    Debug::LogError("Prefabs.Register: refused the unsafe prefab path '" + Resources::PrintablePath(path) + "'");
    return false;
  }
  if (!builder) {
    Debug::LogError("Prefabs.Register: the prefab '" + path + "' needs a builder");
    return false;
  }
  // The old template goes so that the next GetTemplate on this thread runs the new builder.
  // Templates kept by other threads stay as they are.
  State& s = state();
  if (auto it = s.templates.find(path); it != s.templates.end()) {
    Object::Destroy(it->second.Get());
    s.templates.erase(it);
  }
  Builders& b = builders();
  const std::unique_lock<std::shared_mutex> guard(b.lock);
  b.byPath[std::move(path)] = std::move(builder);
  return true;
}

void Prefabs::Unregister(std::string_view path) {
  State& s = state();
  {
    Builders& b = builders();
    const std::unique_lock<std::shared_mutex> guard(b.lock);
    // Found first and erased by iterator, because map::erase by key does not take a string_view
    // before C++23.
    if (auto it = b.byPath.find(path); it != b.byPath.end()) b.byPath.erase(it);
  }
  if (auto it = s.templates.find(path); it != s.templates.end()) {
    Object::Destroy(it->second.Get());
    s.templates.erase(it);
  }
}

bool Prefabs::Contains(std::string_view path) {
  Builders& b = builders();
  const std::shared_lock<std::shared_mutex> guard(b.lock);
  return b.byPath.find(path) != b.byPath.end();
}

std::vector<std::string> Prefabs::PathsIn(std::string_view folder) {
  std::vector<std::string> out;
  Builders& b = builders();
  const std::shared_lock<std::shared_mutex> guard(b.lock);
  for (const auto& [path, builder] : b.byPath) {
    const size_t slash = path.rfind('/');
    // "UI/MessageBox" has the parent "UI" and "Root" has the empty one. "UI/Sub/Box" has "UI/Sub",
    // so it is not listed for "UI".
    const std::string_view parent = slash == std::string::npos ? std::string_view() : std::string_view(path).substr(0, slash);
    if (parent == folder) out.push_back(path);
  }
  return out;
}

GameObject* Prefabs::GetTemplate(std::string_view path) {
  State& s = state();
  if (auto it = s.templates.find(path); it != s.templates.end()) {
    // An entry whose object was destroyed falls through to a new build, which then replaces it.
    if (GameObject* kept = it->second.Get()) return kept;
  }
  GameObject* root = MakeTemplate(path);
  // Looked up again by key, since the builder may have changed the map meanwhile. A failed build
  // stores nothing, so the next call tries again.
  if (root != nullptr) state().templates[std::string(path)] = Ref<GameObject>(root);
  return root;
}

GameObject* Prefabs::BuildTemplate(std::string_view path) { return MakeTemplate(path); }

std::string Prefabs::SourcePathOf(const GameObject* object) {
  const Origin* origin = Find(object);
  return origin != nullptr ? origin->path : std::string();
}

bool Prefabs::IsTemplate(const GameObject* object) {
  const Origin* origin = Find(object);
  return origin != nullptr && origin->isTemplate;
}

GameObject* Prefabs::Build(std::string_view path, Transform* parent, bool active,
                           const std::function<void(GameObject& root)>& place) {
  const Builder builder = BuilderOf(path);
  if (!builder) {
    if (ComponentCensus* census = ComponentCensus::Current()) census->PrefabMissing(std::string(path));
    return nullptr;
  }

  GameObject* holder = GameObject::Create("Prefab " + std::string(path));
  holder->SetActive(false);
  // Followed through a Ref because builder code and hooks run before the holder is destroyed.
  Ref<GameObject> holderRef(holder);
  GameObject* root = nullptr;
  try {
    root = builder(holder->transform());
  } catch (...) {
    Object::DestroyImmediate(holderRef.Get());
    throw;
  }
  Ref<GameObject> rootRef(root);
  // Refuses a null root, one already destroyed, and the holder itself, which is destroyed below
  // and cannot serve as the result.
  if (!rootRef || root == holder) {
    Debug::LogError("Prefabs: the builder of '" + std::string(path) + "' made no object");
    Object::DestroyImmediate(holderRef.Get());
    return nullptr;
  }
  // Must come before the move: leaving the inactive holder is what wakes a root that is still
  // active. The place callback runs before it too, so Awake sees its changes.
  if (!active) root->SetActive(false);
  place(*root);
  root->transform()->SetParent(parent, false);
  // Whatever else the builder left in the holder goes with it.
  Object::DestroyImmediate(holderRef.Get());
  if (!rootRef) return nullptr;  // a hook destroyed it while it woke
  // Reached only by roots that survived waking, so the table gets no entry for an object that is
  // already gone.
  Remember(root, path, false);
  return root;
}

// Builders go for every thread, but templates and origins only for the calling one. The tables are
// emptied without destroying the objects they refer to.
void Prefabs::ResetToStart() {
  {
    Builders& b = builders();
    const std::unique_lock<std::shared_mutex> guard(b.lock);
    b.byPath.clear();
  }
  State& s = state();
  s.templates.clear();
  s.origins.clear();
  s.pruneAt = 64;
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Prefabs, &Prefabs::ResetToStart);
}  // namespace

}  // namespace engine
