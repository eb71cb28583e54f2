/*
 * Keeps a table of scene builders and replaces the running scene with one of them. A load by name
 * or index goes through Request, which refuses an unregistered scene and otherwise runs DoLoad at
 * once or queues it for the end of the frame. DoLoad destroys the unkept roots, makes the new
 * scene active, runs its builder, then tells the listeners.
 */
#include "engine/runtime/SceneManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

struct Registered {
  std::string name;
  SceneManager::Builder builder;
};

struct SceneState {
  std::map<int, Registered> scenes;
  Scene active;
  std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
  int nextListenerId = 1;
};

SceneState& state() {
  static SceneState s;
  return s;
}

const Registered* FindByIndex(int index) {
  auto it = state().scenes.find(index);
  return it == state().scenes.end() ? nullptr : &it->second;
}

int FindIndexByName(const std::string& name) {
  // The map is walked in ascending index, so a name registered at both 5 and 3 resolves to 3.
  for (const auto& [index, scene] : state().scenes) {
    if (scene.name == name) return index;
  }
  return -1;
}

void DoLoad(int index, const std::shared_ptr<AsyncOperation>& op) {
  const Registered* scene = FindByIndex(index);
  if (scene == nullptr) return;
  Runtime& runtime = Runtime::Current();
  // Roots in creation order; kept roots (and their children) stay.
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* go : runtime.objects()) {
    if (go->transform()->parent() == nullptr && !go->keptAcrossLoads()) doomed.emplace_back(go);
  }
  // Nothing is destroyed while objects() is being walked. Each ref is asked again here, since
  // destroying one root may already have taken a later one.
  for (auto& ref : doomed) {
    if (GameObject* go = ref.Get()) Object::DestroyImmediate(go);
  }
  Scene loaded{scene->name, index};
  // Set before the builder runs, so the builder sees its own scene as active and level time
  // counted from this load.
  state().active = loaded;
  Time::MarkLevelLoaded();
  SceneManager::Builder builder = scene->builder;  // a builder may register scenes
  if (builder) Runtime::Guard(nullptr, "scene builder", builder);
  if (op) op->MarkDone();
  // Iterating a copy lets a listener add or remove listeners: one removed during this pass is
  // still called, one added waits for the next load.
  auto listeners = state().listeners;
  for (auto& [id, listener] : listeners) Runtime::Guard(nullptr, "sceneLoaded", [&] { listener(loaded); });
}

bool Request(int index, const std::string& label, const std::shared_ptr<AsyncOperation>& op, bool deferAlways) {
  if (FindByIndex(index) == nullptr) {
    Debug::LogError("Scene '" + label + "' couldn't be loaded because it has not been registered");
    return false;
  }
  Runtime& runtime = Runtime::Current();
  // A true result means loaded or merely queued, depending on this branch.
  if (runtime.inFrame() || deferAlways) {
    runtime.RequestEndOfFrame([index, op] { DoLoad(index, op); });
  } else {
    DoLoad(index, op);
  }
  return true;
}

}  // namespace

void SceneManager::RegisterScene(int buildIndex, const std::string& name, Builder builder) {
  state().scenes[buildIndex] = {name, std::move(builder)};
}

void SceneManager::ClearScenes() {
  state().scenes.clear();
  state().active = Scene{};
  // The id counter keeps its value, so an id from before the clear cannot remove a listener added
  // after it.
  state().listeners.clear();
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().scenes.size()); }

bool SceneManager::LoadScene(int buildIndex) {
  return Request(buildIndex, std::to_string(buildIndex), nullptr, false);
}

bool SceneManager::LoadScene(const std::string& name) { return Request(FindIndexByName(name), name, nullptr, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  // A refused request completes at once so that a waiter does not hang; isDone alone therefore
  // does not prove that a scene was loaded.
  if (!Request(buildIndex, std::to_string(buildIndex), op, true)) op->MarkDone();
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Request(FindIndexByName(name), name, op, true)) op->MarkDone();
  return op;
}

Scene SceneManager::GetActiveScene() { return state().active; }

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  const int id = state().nextListenerId++;
  state().listeners.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  auto& l = state().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::SceneManager, &SceneManager::ClearScenes);
}  // namespace

}  // namespace engine

