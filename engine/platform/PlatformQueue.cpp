#include "engine/platform/PlatformQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/runtime/FramePump.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

struct Entry {
  const void* owner;
  int postedFrame;
  std::function<void()> answer;
};

class QueuePump final : public FramePump {
 public:
  // Never destroyed: a service static may post during static teardown.
  static QueuePump& Instance() {
    static QueuePump* pump = new QueuePump;
    return *pump;
  }

  void Add(const void* owner, std::function<void()> answer) {
    entries_.push_back({owner, Time::frameCount(), std::move(answer)});
    if (!registered_) {
      FramePumps::Add(this);
      registered_ = true;
    }
  }

  void Cancel(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    // A reset during a run must also stop the answers already taken out.
    if (running_) cancelled_.push_back(owner);
  }

  void Clear() {
    entries_.clear();
    if (running_) clearedDuringRun_ = true;
    Unregister();
  }

  size_t size() const { return entries_.size(); }

  void Pump() override {
    const int frame = Time::frameCount();
    // Take the due answers out first: an answer may post (for a later frame)
    // or cancel others while it runs.
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : entries_) (e.postedFrame != frame ? due : later).push_back(std::move(e));
    entries_ = std::move(later);
    running_ = true;
    for (size_t i = 0; i < due.size() && !clearedDuringRun_; ++i) {
      if (std::find(cancelled_.begin(), cancelled_.end(), due[i].owner) != cancelled_.end()) continue;
      Runtime::Guard(nullptr, "platform answer", due[i].answer);
    }
    running_ = false;
    clearedDuringRun_ = false;
    cancelled_.clear();
    if (entries_.empty()) Unregister();
  }

 private:
  void Unregister() {
    if (!registered_) return;
    registered_ = false;
    FramePumps::Remove(this);
  }

  std::vector<Entry> entries_;
  std::vector<const void*> cancelled_;
  bool running_ = false;
  bool clearedDuringRun_ = false;
  bool registered_ = false;
};

}  // namespace

void PlatformQueue::Post(const void* owner, std::function<void()> answer) {
  QueuePump::Instance().Add(owner, std::move(answer));
}

void PlatformQueue::Cancel(const void* owner) { QueuePump::Instance().Cancel(owner); }

size_t PlatformQueue::pendingCount() { return QueuePump::Instance().size(); }

void PlatformQueue::ResetToStart() { QueuePump::Instance().Clear(); }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::PlatformQueue, &PlatformQueue::ResetToStart);
}  // namespace

}  // namespace engine
