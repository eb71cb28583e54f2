#include "engine/runtime/FramePump.h"

#include <algorithm>
#include <exception>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {
std::vector<FramePump*>& Pumps() {
  static std::vector<FramePump*> pumps;
  return pumps;
}
}  // namespace

void FramePumps::Add(FramePump* pump) {
  auto& pumps = Pumps();
  if (std::find(pumps.begin(), pumps.end(), pump) == pumps.end()) pumps.push_back(pump);
}

void FramePumps::Remove(FramePump* pump) {
  auto& pumps = Pumps();
  pumps.erase(std::remove(pumps.begin(), pumps.end(), pump), pumps.end());
}

void FramePumps::RunAll() {
  auto& pumps = Pumps();
  // By index against the live size: a pump may remove itself or add another.
  for (size_t i = 0; i < pumps.size(); ++i) {
    FramePump* pump = pumps[i];
    try {
      pump->Pump();
    } catch (const std::exception& e) {
      Debug::LogException("frame pump", e.what());
    }
    if (i < pumps.size() && pumps[i] != pump) --i;  // it removed itself
  }
}

size_t FramePumps::Count() { return Pumps().size(); }

}  // namespace engine
