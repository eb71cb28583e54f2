#pragma once
// Prefabs are builder functions registered by resource path. A builder makes
// the prefab's object tree and returns its root; it gets a parent to create
// the root under, an inactive holder, so that no Awake runs before the whole
// tree and its fields are in place:
//
//   Prefabs::Register("UI/MessageBox", [](Transform* parent) {
//     GameObject* root = GameObject::Create("MessageBox", parent);
//     auto* box = root->AddComponent<MessageBox>();   // no Awake yet
//     box->label = GameObject::Create("Label", root->transform())->AddComponent<Label>();
//     return root;
//   });
//
// Loading a prefab (Resources::Load<GameObject>) gives its template: the
// tree built once and kept, inactive (so Find and FindObjectsOfType skip it
// and none of its hooks run) and kept across scene loads. Its components can
// be called like any others. Instantiate (engine/assets/Instantiate.h) runs
// the builder again for every instance rather than copying the template.
// Every built root remembers the path it came from, so instances can be
// instantiated again.
//
// The builders serve every thread (a battle thread builds what the main
// thread registered); templates and remembered paths are the thread's own,
// as their objects belong to its runtime.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Prefabs {
 public:
  using Builder = std::function<GameObject*(Transform* parent)>;

  // False (with an error line) for an unsafe path (see Resources) or an
  // empty builder. Registering a path again replaces its builder and drops
  // the template this thread built by the old one.
  static bool Register(std::string path, Builder builder);
  static void Unregister(std::string_view path);
  static bool Contains(std::string_view path);
  // Registered paths directly inside `folder` ("" for the top), in byte order.
  static std::vector<std::string> PathsIn(std::string_view folder);

  // The kept template of the prefab, built on first ask (and again after it
  // was destroyed, e.g. with its runtime); nullptr when none is registered.
  static GameObject* GetTemplate(std::string_view path);
  // A new template that is not kept here (a resource bundle keeps its own).
  static GameObject* BuildTemplate(std::string_view path);

  // The prefab path a built root came from; empty for any other object.
  static std::string SourcePathOf(const GameObject* object);
  static bool IsTemplate(const GameObject* object);

  // Engine use (Instantiate). Runs the builder under an inactive holder,
  // calls `place` on the root while it is still there, then moves the root
  // to `parent` (nullptr: the scene's top), where it wakes when `active` is
  // true. nullptr when the path has no builder or the builder made nothing.
  // A builder that throws leaves nothing behind; the exception goes on.
  static GameObject* Build(std::string_view path, Transform* parent, bool active,
                           const std::function<void(GameObject& root)>& place);

  // Forgets every builder, and this thread's templates and remembered paths.
  static void ResetToStart();
};

}  // namespace engine
