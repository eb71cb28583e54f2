/*
 * Keeps a per-thread tally of component instances by their dynamic class. Created makes the kind
 * on first sight and an entry for the instance; Running and Destroyed find that entry and pass the
 * change to Move, which opens or closes the kind's run of frames. EndFrame raises only one shared
 * counter, so a kind's frames are worked out as a difference, and both readers call Settle first
 * to bring it up to date.
 */
#include "engine/runtime/ComponentCensus.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/object/Component.h"

namespace engine {
namespace {
thread_local std::unique_ptr<ComponentCensus> g_census;
}  // namespace

ComponentCensus* ComponentCensus::Current() { return g_census.get(); }
void ComponentCensus::Open() { g_census = std::make_unique<ComponentCensus>(); }
void ComponentCensus::Close() { g_census.reset(); }

std::string ComponentCensus::KindName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Demangling can fail, and then the raw type name stands in. The buffer comes from malloc, so it
  // is copied here and released with free; free accepts null.
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  for (const std::string prefix : {"engine::", "game::"}) {
    if (name.rfind(prefix, 0) == 0) {
      name.erase(0, prefix.size());
      break;
    }
  }
  return name;
}

void ComponentCensus::Created(const Component* component, bool behaviour) {
  // This reads the dynamic type, so the component must be fully constructed: inside a base
  // constructor it would name the base class.
  const std::type_info& type = typeid(*component);
  auto [it, fresh] = byType_.try_emplace(std::type_index(type), nullptr);
  if (fresh) {
    kinds_.push_back(std::make_unique<ComponentKind>());
    kinds_.back()->name = KindName(type);
    kinds_.back()->behaviour = behaviour;
    it->second = kinds_.back().get();
  }
  ComponentKind* kind = it->second;
  ++kind->created;
  Move(*kind, &ComponentKind::live, 1);
  instances_[component] = Entry{kind, false};
}

void ComponentCensus::Move(ComponentKind& kind, int64_t ComponentKind::*count, int64_t step) {
  // Plain components run while they live.
  const bool counts = (count == &ComponentKind::running) == kind.behaviour;
  const bool ranBefore = kind.*count > 0;
  kind.*count += step;
  if (!counts || ranBefore == (kind.*count > 0)) return;
  if (ranBefore) {
    // A run opened at 5 ended frames and closed at 8 adds 3.
    kind.frames += framesEnded_ - kind.runningSince;
  } else {
    kind.runningSince = framesEnded_;
  }
}

void ComponentCensus::Settle() const {
  for (const auto& kind : kinds_) {
    if ((kind->behaviour ? kind->running : kind->live) <= 0) continue;
    kind->frames += framesEnded_ - kind->runningSince;
    // Moving the start forward keeps a second read in the same frame from adding the same frames
    // again.
    kind->runningSince = framesEnded_;
  }
}

void ComponentCensus::Running(const Component* component, bool on) {
  const auto it = instances_.find(component);
  // Components made before Open have no entry and are passed over.
  if (it == instances_.end() || it->second.running == on) return;
  it->second.running = on;
  Move(*it->second.kind, &ComponentKind::running, on ? 1 : -1);
}

void ComponentCensus::Destroyed(const Component* component) {
  const auto it = instances_.find(component);
  if (it == instances_.end()) return;
  // A behaviour destroyed while running must leave the running count too, or its kind's run would
  // stay open.
  if (it->second.running) Move(*it->second.kind, &ComponentKind::running, -1);
  Move(*it->second.kind, &ComponentKind::live, -1);
  instances_.erase(it);
}

std::vector<const ComponentKind*> ComponentCensus::Kinds() const {
  Settle();
  std::vector<const ComponentKind*> out;
  out.reserve(kinds_.size());
  for (const auto& kind : kinds_) out.push_back(kind.get());
  std::sort(out.begin(), out.end(), [](const ComponentKind* a, const ComponentKind* b) { return a->name < b->name; });
  return out;
}

const ComponentKind* ComponentCensus::Find(const std::string& name) const {
  Settle();
  for (const auto& kind : kinds_) {
    if (kind->name == name) return kind.get();
  }
  return nullptr;
}

}  // namespace engine
