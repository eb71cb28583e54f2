#pragma once
// A scene object: a name, tag and layer, an active flag, a Transform and an
// ordered list of components. Created through GameObject::Create; the
// runtime keeps every scene object and destroys it when asked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Transform.h"

namespace engine {

class Runtime;

// dynamic_cast<T*>(component), answered from a table of the dynamic types
// already asked about: a cast walks the class tree comparing type names, and
// the same few types are asked about again and again (every unit looking for
// its renderers, animation and trails). Each dynamic type's answer is the
// same for all its objects: none, or T at a fixed offset. The table is the
// calling thread's; a full one leaves further types to the cast.
struct ComponentCastTable {
  static constexpr size_t kSize = 64;
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  const std::type_info* types[kSize];
  std::ptrdiff_t offsets[kSize];
  size_t used;
};

template <class T>
T* CastComponent(Component* component) {
  using Table = ComponentCastTable;
  static thread_local Table table{};
  if (component == nullptr) return nullptr;
  const std::type_info* type = &typeid(*component);
  size_t at = (reinterpret_cast<uintptr_t>(type) >> 4) & (Table::kSize - 1);
  for (;;) {
    if (table.types[at] == type) {
      const std::ptrdiff_t offset = table.offsets[at];
      if (offset == Table::kNone) return nullptr;
      return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(component) + offset));
    }
    if (table.types[at] == nullptr) break;
    at = (at + 1) & (Table::kSize - 1);
  }
  T* cast = dynamic_cast<T*>(component);
  if (table.used < Table::kSize * 3 / 4) {
    ++table.used;
    table.types[at] = type;
    table.offsets[at] = cast == nullptr ? Table::kNone
                                        : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
  }
  return cast;
}

class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new active object at the scene's root, with its Transform.
  static GameObject* Create(std::string name = "New Game Object");
  static GameObject* Create(std::string name, Transform* parent);

  Transform* transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable / OnDisable (and a deferred first Awake) down the
  // hierarchy for every behaviour whose effective state changes.
  void SetActive(bool active);

  // Creates a T, runs its Awake and OnEnable at once when the object is
  // active, and returns it.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>();
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  // The first component that is a T (derived classes match), in add order.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = CastComponent<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void SendMessage(const std::string& method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(const std::string& method, SendMessageOptions options) { SendMessage(method, {}, options); }
  void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessageUpwards(const std::string& method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // An active object by name, or by path ("Root/Child"; a leading '/' means
  // a root object).
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindGameObjectWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  template <class T>
  static T* FindObjectOfType();
  // Components of active objects, in the order the objects were created.
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  bool keptAcrossLoads() const { return dontDestroyOnLoad_; }

  // Every live scene object in creation order.
  static const std::vector<GameObject*>& All();

 protected:
  void DestroyNow() override;

 private:
  friend class Object;
  friend class Component;
  friend class Transform;
  friend class Runtime;
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component);
  void DetachAndFree(Component* component);
  // Applies a change of activeInHierarchy to this object and its subtree.
  void RefreshActive(bool parentActive);
  void DeliverMessage(const std::string& method, const MessageArg& arg, bool& received);
  void CollectSubtree(std::vector<GameObject*>& out);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroying_ = false;
};

// ---- template members -------------------------------------------------

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = CastComponent<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (int i = 0; i < transform_->childCount(); ++i) {
    transform_->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

// The object's component of the type; null for no object as for none.
template <class T>
T* ComponentOf(const GameObject* object) {
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (auto* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
  for (GameObject* go : All()) {
    if (!go->activeInHierarchy_) continue;
    if (auto* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  for (GameObject* go : All()) {
    if (!go->activeInHierarchy_) continue;
    for (const auto& c : go->components_) {
      if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
