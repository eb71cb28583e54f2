#pragma once
// Anything a coroutine can wait on besides the built-in waits: web transfers,
// asynchronous loads, scene loads. The runtime polls IsReady once per frame in
// the coroutine phase and resumes the waiting coroutine when it answers true.

namespace engine {

class Awaitable {
 public:
  virtual ~Awaitable() = default;
  virtual bool IsReady() const = 0;
};

}  // namespace engine
