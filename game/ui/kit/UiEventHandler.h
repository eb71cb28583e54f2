#pragma once
// A listener of kit events: a callback taking one UiEvent.
//
// Two forms. A handler bound to an object's method (Bind) is a pair (object,
// method): a handler bound again to the same pair is equal to it, so it finds
// and removes the one registered earlier, as the kit's windows rely on. A
// handler made from a lambda is equal only to its own copies.
//
// A bound handler whose object is an engine object skips the call once that
// object has been destroyed, rather than reaching through a dead pointer.
// Copies share the callable, so copying a handler never allocates.

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/object/Object.h"
#include "game/ui/kit/UiEvent.h"

namespace game {

class UiEventHandler {
 public:
  using Function = std::function<void(const UiEvent&)>;

  UiEventHandler() = default;

  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, UiEventHandler> && std::invocable<F&, const UiEvent&>)
  UiEventHandler(F&& function)  // NOLINT: a lambda converts to a handler where one is expected
      : function_(std::make_shared<const Function>(std::forward<F>(function))) {}

  template <class T>
  static UiEventHandler Bind(T* target, void (T::*method)(const UiEvent&)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "method pointer larger than expected");
    UiEventHandler handler;
    handler.function_ = std::make_shared<const Function>([target, method](const UiEvent& e) { (target->*method)(e); });
    handler.target_ = target;
    handler.methodType_ = &typeid(method);
    std::memcpy(handler.method_.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      if (target != nullptr) handler.life_ = target->lifeline();
    }
    return handler;
  }

  // Runs the callback; a bound handler whose object is gone does nothing.
  void operator()(const UiEvent& event) const {
    if (!function_) return;
    if (life_ && life_->object == nullptr) return;
    (*function_)(event);
  }

  explicit operator bool() const { return static_cast<bool>(function_); }

  friend bool operator==(const UiEventHandler& a, const UiEventHandler& b) {
    if (a.methodType_ != nullptr || b.methodType_ != nullptr) {
      return a.target_ == b.target_ && a.methodType_ != nullptr && b.methodType_ != nullptr &&
             *a.methodType_ == *b.methodType_ && a.method_ == b.method_;
    }
    return a.function_ == b.function_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 16>;

  std::shared_ptr<const Function> function_;
  const void* target_ = nullptr;
  const std::type_info* methodType_ = nullptr;
  MethodBytes method_{};
  std::shared_ptr<engine::Lifeline> life_;
};

}  // namespace game
