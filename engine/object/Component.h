#pragma once
// A part attached to a GameObject. Components are owned by their object and
// destroyed with it. Template members that need GameObject are defined at the
// end of GameObject.h; include that header to use them.

#include <any>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;
class MonoBehaviour;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };
using MessageArg = std::any;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // A component is named after its object.
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  void SendMessage(const std::string& method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessage(const std::string& method, SendMessageOptions options) const;
  void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessageUpwards(const std::string& method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // The component as a MonoBehaviour, or null. The engine asks this of every
  // component it activates, messages and destroys, where a dynamic cast
  // cost a few per cent of a large battle's frame.
  virtual MonoBehaviour* AsMonoBehaviour() { return nullptr; }

 protected:
  Component() = default;
  void DestroyNow() override;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

// Components that can be switched on and off.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

 protected:
  Behaviour() = default;
  // Called when the effective enabled state (enabled and active in the
  // hierarchy) changes; MonoBehaviour turns it into OnEnable / OnDisable.
  virtual void EnabledStateChanged(bool /*nowEnabled*/) {}

 private:
  friend class GameObject;
  bool enabled_ = true;
};

}  // namespace engine
