/*
 * Turns each co_await into a WaitState in the promise, which the Runtime's frame phases read to
 * decide when to resume. An await_transform overload records what is waited for and suspends, or
 * returns {false} so that the coroutine goes straight on. IEnumerator owns the coroutine frame
 * until Release hands it to a CoroutineRecord.
 */
#include "engine/runtime/Coroutine.h"

#include "engine/object/MonoBehaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

WaitState MakeWait(WaitKind kind) {
  Runtime& runtime = Runtime::Current();
  WaitState w;
  w.kind = kind;
  // Runtime::WaitSatisfied compares both stamps with its own counters, so that a wait isn't met by
  // the walk that made it.
  w.frame = runtime.coroutineFrame();
  w.serial = runtime.NextWaitSerial();
  return w;
}

}  // namespace

bool Coroutine::running() const { return record_ && !record_->finished && !record_->stopped; }
bool Coroutine::finished() const { return record_ && record_->finished; }
bool Coroutine::stopped() const { return record_ && record_->stopped; }

CoroutineRecord::~CoroutineRecord() {
  // A coroutine frame may be destroyed only while suspended, so one inside a resume is left alone.
  if (handle && !running) handle.destroy();
}

IEnumerator& IEnumerator::operator=(IEnumerator&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

IEnumerator::~IEnumerator() {
  if (handle_) handle_.destroy();
}

using Suspend = IEnumerator::Suspend;

Suspend IEnumerator::promise_type::await_transform(NextFrame) {
  wait = MakeWait(WaitKind::NextFrame);
  return {};
}

Suspend IEnumerator::promise_type::await_transform(WaitForSeconds w) {
  wait = MakeWait(WaitKind::ScaledTime);
  wait.until = Time::timeAsDouble() + w.seconds;
  return {};
}

Suspend IEnumerator::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = MakeWait(WaitKind::RealTime);
  wait.until = static_cast<double>(Time::realtimeSinceStartup()) + w.seconds;
  return {};
}

Suspend IEnumerator::promise_type::await_transform(WaitForEndOfFrame) {
  wait = MakeWait(WaitKind::EndOfFrame);
  return {};
}

Suspend IEnumerator::promise_type::await_transform(WaitForFixedUpdate) {
  wait = MakeWait(WaitKind::FixedUpdate);
  return {};
}

Suspend IEnumerator::promise_type::await_transform(WaitUntil w) {
  wait = MakeWait(WaitKind::Predicate);
  wait.predicate = std::move(w.predicate);
  return {};
}

Suspend IEnumerator::promise_type::await_transform(const Coroutine& other) {
  if (!other) return {false};  // nothing was started: go on
  if (other.finished()) return {false};
  wait = MakeWait(WaitKind::Coroutine);
  wait.child = other.record();
  return {};
}

Suspend IEnumerator::promise_type::await_transform(IEnumerator nested) {
  // The child runs to its first wait inside StartCoroutine. If it ends there, or could not start,
  // the parent doesn't suspend.
  MonoBehaviour* owner = record != nullptr ? record->owner : nullptr;
  Coroutine child = Runtime::Current().StartCoroutine(owner, std::move(nested));
  return await_transform(child);
}

Suspend IEnumerator::promise_type::await_transform(const Awaitable& awaitable) {
  wait = MakeWait(WaitKind::Awaitable);
  // Only the address is kept: the awaitable must outlive the wait.
  wait.awaitable = &awaitable;
  return {};
}

Suspend IEnumerator::promise_type::AwaitShared(std::shared_ptr<const Awaitable> awaitable) {
  if (!awaitable) return {false};
  wait = MakeWait(WaitKind::Awaitable);
  // The pointer is read before the move empties the shared_ptr.
  wait.awaitable = awaitable.get();
  wait.keepAlive = std::move(awaitable);
  return {};
}

}  // namespace engine
