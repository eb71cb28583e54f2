/*
 * Collects restart functions from Entry constructors and, on request, runs them sorted by Service
 * value, whatever order they entered in.
 */
#include "engine/runtime/Services.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {
namespace {

struct Registered {
  Service service;
  void (*restart)();
};

// Never freed: services enter during static initialisation, in any order.
std::vector<Registered>& Entries() {
  static auto* entries = new std::vector<Registered>();
  return *entries;
}

void RestartInOrder(std::optional<Service> kept) {
  // Sorting a copy leaves the shared list in entry order; the stable sort keeps that order between
  // entries of one service.
  std::vector<Registered> entries = Entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Registered& a, const Registered& b) { return a.service < b.service; });
  for (const Registered& entry : entries) {
    // An empty kept equals no service, so Restart skips none on that account.
    if (entry.service != kept && entry.restart != nullptr) entry.restart();
  }
}

}  // namespace

Services::Entry::Entry(Service service, void (*restart)()) { Entries().push_back({service, restart}); }

void Services::Restart() { RestartInOrder(std::nullopt); }

void Services::RestartAllBut(Service kept) { RestartInOrder(kept); }

}  // namespace engine
