/*
 * Builds scene objects, runs their behaviours' hooks, routes messages and searches by name or tag.
 * Create hands the object to the current Runtime and returns a borrowed pointer, while each object
 * owns its components. The flags awoken_ and onEnableCalled_ on a behaviour decide which hooks are
 * still due when it is attached, activated, detached or destroyed. Hooks can call back into this
 * code, so state is updated before a hook runs.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/object/LayerMask.h"
#include "engine/log/Debug.h"
#include "engine/runtime/ComponentCensus.h"
#include "engine/runtime/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

// Popping from the back frees the Transform last, because Create puts it in first.
GameObject::~GameObject() {
  // Components go first, while the object they point at still exists.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  Runtime& runtime = Runtime::Current();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go.get();
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  GameObject* raw = go.get();
  runtime.AddObject(std::move(go));
  return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = Create(std::move(name));
  if (parent != nullptr) go->transform_->SetParent(parent, false);
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerMask::kLayerCount) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

const std::vector<GameObject*>& GameObject::All() { return Runtime::Current().objects(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Must come before the hooks: name(), transform() and GetComponent() on the component all go
  // through this pointer.
  c->gameObject_ = this;
  auto* mb = AsMonoBehaviour(c);
  if (ComponentCensus* census = ComponentCensus::Current()) census->Created(c, mb != nullptr);
  components_.push_back(std::move(component));
  transform_->NoteSubtreeChange();
  if (mb == nullptr) return;
  Runtime::Current().AddBehaviour(mb);
  if (!activeInHierarchy_) return;  // Awake waits for activation
  // Set before the call, so an Awake that switches the object off and on again does not get a
  // second Awake from RefreshActive.
  mb->awoken_ = true;
  Ref<MonoBehaviour> ref(mb);
  Runtime::Guard(mb, "Awake", [mb] { mb->Awake(); });
  // Awake may have destroyed the behaviour, disabled it, deactivated the object, or already caused
  // OnEnable by toggling either one. The ref is tested first because the other conditions read
  // memory that may be gone.
  if (ref && mb->enabled() && activeInHierarchy_ && !mb->onEnableCalled_) {
    mb->MarkEnabled();
    Runtime::Guard(mb, "OnEnable", [mb] { mb->OnEnable(); });
  }
}

// Runs the closing hooks while the component is still in the list, so they can still find it and
// its siblings. A behaviour that never woke gets neither hook.
void GameObject::DetachAndFree(Component* component) {
  auto* mb = AsMonoBehaviour(component);
  if (mb != nullptr) {
    if (mb->onEnableCalled_) {
      // Cleared before OnDisable, so disabling or deactivating from inside the hook does not run
      // it twice.
      mb->onEnableCalled_ = false;
      if (ComponentCensus* census = ComponentCensus::Current()) census->Running(mb, false);
      Runtime::Guard(mb, "OnDisable", [mb] { mb->OnDisable(); });
    }
    if (mb->awoken_) Runtime::Guard(mb, "OnDestroy", [mb] { mb->OnDestroy(); });
  }
  // Searched only after the hooks, since they may have changed components_ and made an earlier
  // iterator invalid.
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
  if (it == components_.end()) return;
  // Taking ownership first lets the destructor run after the list is whole again, not in the
  // middle of the erase.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  transform_->NoteSubtreeChange();
  owned.reset();  // the MonoBehaviour destructor leaves the runtime's lists
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  // A root has no parent to hold it back, so it counts as having an active one.
  RefreshActive(parent == nullptr || parent->gameObject()->activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  // Descendants depend only on this result and their own flags, so when it is unchanged the whole
  // subtree can be skipped.
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  Ref<GameObject> self(this);
  // By index: a hook may add components.
  for (size_t i = 0; i < components_.size() && self; ++i) {
    auto* mb = AsMonoBehaviour(components_[i].get());
    if (mb == nullptr) continue;
    if (nowActive) {
      if (!mb->awoken_) {
        mb->awoken_ = true;
        Runtime::Guard(mb, "Awake", [mb] { mb->Awake(); });
      }
      if (self && activeInHierarchy_ && mb->enabled() && !mb->onEnableCalled_) {
        mb->MarkEnabled();
        Runtime::Guard(mb, "OnEnable", [mb] { mb->OnEnable(); });
      }
    } else {
      // Stands outside the onEnableCalled_ test, so a behaviour that was disabled on its own loses
      // its coroutines too.
      Runtime::Current().StopAllCoroutines(mb);
      if (mb->onEnableCalled_) {
        mb->MarkDisabled();
        Runtime::Guard(mb, "OnDisable", [mb] { mb->OnDisable(); });
      }
    }
  }
  for (size_t i = 0; self && i < transform_->children_.size(); ++i) {
    // Passes the current flag and not nowActive, because a hook above may have switched this
    // object again.
    transform_->children_[i]->gameObject()->RefreshActive(activeInHierarchy_);
  }
}

// Lists a parent before its children; DestroyNow depends on that order when it frees in reverse.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (Transform* child : transform_->children_) child->gameObject()->CollectSubtree(out);
}

// Works in phases over the whole subtree: OnDisable for all behaviours that are due it, then
// OnDestroy, then cutting the lifelines, then freeing. An OnDestroy hook can therefore still reach
// the other objects of the subtree.
void GameObject::DestroyNow() {
  if (destroying_ || !alive()) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  // Marks the whole subtree before any hook runs, so a hook that destroys one of these objects or
  // their components returns at once from DestroyNow.
  for (GameObject* go : subtree) go->destroying_ = true;

  std::vector<Ref<MonoBehaviour>> behaviours;
  for (GameObject* go : subtree) {
    for (const auto& c : go->components_) {
      if (auto* mb = AsMonoBehaviour(c.get())) behaviours.emplace_back(mb);
    }
  }
  for (auto& ref : behaviours) {
    MonoBehaviour* mb = ref.Get();
    if (mb == nullptr) continue;
    Runtime::Current().StopAllCoroutines(mb);
    Runtime::Current().CancelInvokes(mb, nullptr);
    if (mb->onEnableCalled_) {
      mb->onEnableCalled_ = false;
      if (ComponentCensus* census = ComponentCensus::Current()) census->Running(mb, false);
      Runtime::Guard(mb, "OnDisable", [mb] { mb->OnDisable(); });
    }
  }
  for (auto& ref : behaviours) {
    MonoBehaviour* mb = ref.Get();
    if (mb != nullptr && mb->awoken_) Runtime::Guard(mb, "OnDestroy", [mb] { mb->OnDestroy(); });
  }
  // Everything in the subtree dies together; handles see it at once.
  for (GameObject* go : subtree) {
    for (const auto& c : go->components_) c->CutLifeline();
    go->CutLifeline();
  }
  if (Transform* parent = transform_->parent_) {
    if (!parent->gameObject()->destroying_) parent->RemoveChild(transform_);
    transform_->parent_ = nullptr;
    transform_->DropWorld();
  }
  Runtime& runtime = Runtime::Current();
  // Children go before parents: for a root with child b and grandchild c the order is c, b, root.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) runtime.FreeObject(*it);
}

// Only ever sets received, so one flag can gather the result over many objects. It walks by index
// because a handler may add components, and tests self before touching components_ because a
// handler may destroy this object.
void GameObject::DeliverMessage(const std::string& method, const MessageArg& arg, bool& received) {
  Ref<GameObject> self(this);
  for (size_t i = 0; self && i < components_.size(); ++i) {
    auto* mb = AsMonoBehaviour(components_[i].get());
    if (mb == nullptr || !mb->HasHandler(method)) continue;
    // Set before the call, so a handler that throws still counts as a receiver.
    received = true;
    Runtime::Guard(mb, method.c_str(), [&] { mb->CallHandler(method, arg); });
  }
}

void GameObject::SendMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  // An inactive object delivers nothing, and with RequireReceiver that is logged as having no
  // receiver.
  if (activeInHierarchy_) DeliverMessage(method, arg, received);
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Debug::LogError("SendMessage " + method + " has no receiver!");
  }
}

void GameObject::BroadcastMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  // The targets are fixed up front as Refs: a handler may destroy or move objects, and those gone
  // or inactive by their turn are skipped.
  std::vector<Ref<GameObject>> targets;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  targets.assign(subtree.begin(), subtree.end());
  for (auto& target : targets) {
    if (GameObject* go = target.Get(); go != nullptr && go->activeInHierarchy_) {
      go->DeliverMessage(method, arg, received);
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Debug::LogError("BroadcastMessage " + method + " has no receiver!");
  }
}

void GameObject::SendMessageUpwards(const std::string& method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  std::vector<Ref<GameObject>> targets;
  // The chain starts with this object, and reparenting by a handler does not alter who is asked.
  for (Transform* t = transform_; t != nullptr; t = t->parent()) targets.emplace_back(t->gameObject());
  for (auto& target : targets) {
    if (GameObject* go = target.Get(); go != nullptr && go->activeInHierarchy_) {
      go->DeliverMessage(method, arg, received);
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Debug::LogError("SendMessageUpwards " + method + " has no receiver!");
  }
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  const bool rootOnly = nameOrPath.front() == '/';
  const std::string path = rootOnly ? nameOrPath.substr(1) : nameOrPath;
  const size_t slash = path.find('/');
  // Only the first name is matched here; the rest goes to Transform::Find. "/Root/Panel/Button"
  // gives first "Root" and rest "Panel/Button". Without a slash, npos makes this the whole path.
  const std::string first = path.substr(0, slash);
  for (GameObject* go : All()) {
    if (!go->activeInHierarchy_ || go->name() != first) continue;
    if (rootOnly && go->transform_->parent() != nullptr) continue;
    if (slash == std::string::npos) return go;
    Transform* found = go->transform_->Find(path.substr(slash + 1));
    // An active start does not make the object found active, so it is checked too. On failure the
    // search moves on to the next object of the same name.
    if (found != nullptr && found->gameObject()->activeInHierarchy_) return found->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindGameObjectWithTag(const std::string& tag) {
  for (GameObject* go : All()) {
    if (go->activeInHierarchy_ && go->tag_ == tag) return go;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : All()) {
    if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
  }
  return out;
}

}  // namespace engine
