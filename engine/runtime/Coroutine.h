#pragma once
// Coroutines on behaviours, as C++20 coroutines. A coroutine function returns
// IEnumerator and waits with co_await:
//
//   engine::IEnumerator Blink() {
//     co_await engine::WaitForSeconds{0.5f};   // scaled time
//     co_await engine::NextFrame{};            // the engine's "yield null"
//     co_await *request;                       // any engine::Awaitable
//     co_await StartCoroutine(Other());        // another coroutine to its end
//   }
//
// The runtime owns started coroutines and resumes them in its frame phases
// (engine/runtime/Runtime.h). A wait never completes inside the frame it was
// made in, except waiting on another coroutine, which resumes the waiter as
// soon as that one ends. A coroutine waiting on a stopped one never resumes.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/runtime/Awaitable.h"

namespace engine {

class MonoBehaviour;
struct CoroutineRecord;

struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// Resumes in the first frame phase in which the predicate answers true.
struct WaitUntil {
  std::function<bool()> predicate;
};

// Handle of a started coroutine (the engine's Coroutine object).
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<CoroutineRecord> record) : record_(std::move(record)) {}
  explicit operator bool() const { return record_ != nullptr; }
  // Still waiting or running: neither finished nor stopped.
  bool running() const;
  bool finished() const;
  bool stopped() const;
  const std::shared_ptr<CoroutineRecord>& record() const { return record_; }

 private:
  std::shared_ptr<CoroutineRecord> record_;
};

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, FixedUpdate, Coroutine, Awaitable, Predicate };

struct WaitState {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;   // frame in which the wait was made
  int64_t serial = 0;  // runtime wait serial when it was made
  double until = 0.0;
  const Awaitable* awaitable = nullptr;
  std::shared_ptr<const Awaitable> keepAlive;  // for awaitables held by shared_ptr
  std::shared_ptr<CoroutineRecord> child;
  std::function<bool()> predicate;
};

class IEnumerator {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Suspends unless the wait is already satisfied.
  struct Suspend {
    bool suspend = true;
    bool await_ready() const noexcept { return !suspend; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    CoroutineRecord* record = nullptr;

    IEnumerator get_return_object() { return IEnumerator(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitForEndOfFrame);
    Suspend await_transform(WaitForFixedUpdate);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(const Coroutine& other);
    // A nested coroutine: started on the same behaviour, waited to its end.
    Suspend await_transform(IEnumerator nested);
    Suspend await_transform(const Awaitable& awaitable);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Awaitable, T>>>
    Suspend await_transform(const std::shared_ptr<T>& awaitable) {
      return AwaitShared(std::static_pointer_cast<const Awaitable>(awaitable));
    }

   private:
    Suspend AwaitShared(std::shared_ptr<const Awaitable> awaitable);
  };

  IEnumerator() = default;
  IEnumerator(IEnumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  IEnumerator& operator=(IEnumerator&& other) noexcept;
  IEnumerator(const IEnumerator&) = delete;
  IEnumerator& operator=(const IEnumerator&) = delete;
  ~IEnumerator();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit IEnumerator(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// What the runtime keeps of a started coroutine.
struct CoroutineRecord {
  IEnumerator::Handle handle;
  MonoBehaviour* owner = nullptr;
  std::shared_ptr<Lifeline> ownerLife;
  bool running = false;   // inside a resume right now
  bool finished = false;  // ran to its end
  bool stopped = false;   // stopped from outside, or by an exception
  ~CoroutineRecord();
};

}  // namespace engine
