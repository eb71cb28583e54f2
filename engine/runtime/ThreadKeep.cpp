#include "engine/runtime/ThreadKeep.h"

#include <mutex>
#include <vector>

namespace engine {

void ThreadKeep::Hold(const void* object) {
  // Never destroyed, as what it holds.
  static auto* held = new std::vector<const void*>();
  static std::mutex lock;
  const std::lock_guard<std::mutex> guard(lock);
  held->push_back(object);
}

}  // namespace engine
