#pragma once
// Weak handle to an engine object. It tests false once the object is
// destroyed (the engine's "a destroyed object equals null"), and reaching
// through a dead handle throws MissingReference instead of touching freed
// memory. Game code keeps Ref<T> across frames, never raw pointers.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit like the engine's object references
    if (object != nullptr && object->alive()) {
      life_ = object->lifeline();
      ptr_ = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // The object, or nullptr once destroyed.
  T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
  explicit operator bool() const { return life_ && life_->object; }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // Two handles are equal when they reach the same live object; all dead or
  // empty handles are equal to each other and to nullptr.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* Checked() const {
    if (!life_ || !life_->object) {
      throw MissingReference(life_ ? "The object has been destroyed but you are still trying to access it"
                                   : "The reference is not set to an object");
    }
    return ptr_;
  }

  std::shared_ptr<Lifeline> life_;
  T* ptr_ = nullptr;
};

// Dynamic cast between handles (empty when the object is not a T).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine
