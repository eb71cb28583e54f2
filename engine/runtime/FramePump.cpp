#include "engine/runtime/FramePump.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/log/Debug.h"
#include "engine/runtime/ThreadKeep.h"

namespace engine {
namespace {

// The pumps of this thread's runtime; never destroyed, as a pump may leave
// its list during the process's teardown.
std::array<std::vector<FramePump*>, 3>& Lists() {
  thread_local auto* lists = ThreadKeep::Keep(new std::array<std::vector<FramePump*>, 3>());
  return *lists;
}

std::vector<FramePump*>& Pumps(FramePhase phase) { return Lists()[static_cast<size_t>(phase)]; }

}  // namespace

void FramePumps::Add(FramePump* pump, FramePhase phase) {
  auto& pumps = Pumps(phase);
  if (std::find(pumps.begin(), pumps.end(), pump) == pumps.end()) pumps.push_back(pump);
}

void FramePumps::Remove(FramePump* pump) {
  for (auto& pumps : Lists()) pumps.erase(std::remove(pumps.begin(), pumps.end(), pump), pumps.end());
}

void FramePumps::RunAll(FramePhase phase) {
  auto& pumps = Pumps(phase);
  // By index against the live size: a pump may remove itself or add another.
  size_t i = 0;
  while (i < pumps.size()) {
    FramePump* pump = pumps[i];
    try {
      pump->Pump();
    } catch (const std::exception& e) {
      Debug::LogException("frame pump", e.what());
    }
    // Go on after this pump wherever it now stands; if it left, the one that
    // took its slot is next.
    auto it = std::find(pumps.begin(), pumps.end(), pump);
    i = it == pumps.end() ? i : static_cast<size_t>(it - pumps.begin()) + 1;
  }
}

size_t FramePumps::Count(FramePhase phase) { return Pumps(phase).size(); }

}  // namespace engine
