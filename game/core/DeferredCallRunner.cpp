#include "game/core/DeferredCallRunner.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"

namespace game {

DeferredCallRunner* DeferredCallRunner::EnsureExists() {
  if (Instance()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
  engine::Object::DontDestroyOnLoad(go);
  return go->AddComponent<DeferredCallRunner>();
}

void DeferredCallRunner::Enqueue(DeferredQueue kind, DeferredCall call) {
  if (kind == DeferredQueue::A) {
    AddA(std::move(call));
  } else if (kind == DeferredQueue::B) {
    AddB(std::move(call));
  }
}

void DeferredCallRunner::Append(std::vector<DeferredCall>& queue, DeferredCall call) {
  if (call) queue.push_back(std::move(call));
}

void DeferredCallRunner::RemoveLast(std::vector<DeferredCall>& queue, const DeferredCall& call) {
  for (size_t i = queue.size(); i-- > 0;) {
    if (queue[i] == call) {
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void DeferredCallRunner::Run(std::vector<DeferredCall>& queue) {
  if (queue.empty()) return;
  // The combined callback as it stood when the step began; what its handlers
  // add to this queue goes with the clearing below.
  const std::vector<DeferredCall> running = queue;
  for (const DeferredCall& call : running) (*call)();
  queue.clear();
}

void DeferredCallRunner::RunQueued() {
  Run(QueueA);
  Run(QueueB);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::DeferredCallRunner, &DeferredCallRunner::ResetToStart);
}  // namespace

}  // namespace game
