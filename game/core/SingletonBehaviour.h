#pragma once
// Base of scene components with one well-known instance per class:
//   class DeferredCallRunner : public SingletonBehaviour<DeferredCallRunner> { ... };
// The first component of a class to wake is stored; later ones stay in the
// scene unregistered. The base never creates or destroys an instance: a
// derived class that must exist on demand has its own creation operation
// that tests Instance() and adds the component to a new scene object.
//
// A derived class that overrides Awake calls SingletonBehaviour<T>::Awake()
// first, which registers it.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

template <class T>
class SingletonBehaviour : public engine::MonoBehaviour {
 public:
  // The stored component; empty before the first registration and false
  // once the stored component is destroyed, until the next one registers.
  static engine::Ref<T> Instance() { return stored(); }

  // Stores this component when no live instance is stored.
  void Register() {
    if (!stored()) stored() = engine::Ref<T>(static_cast<T*>(this));
  }

  void Awake() override { Register(); }

  static void ResetToStart() { stored().Reset(); }

 protected:
  SingletonBehaviour() = default;

 private:
  static engine::Ref<T>& stored() {
    static engine::Ref<T> instance;
    return instance;
  }
};

}  // namespace game
