#include "game/scene/BootstrapService.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<BootstrapService>& Slot() {
  static std::unique_ptr<BootstrapService> instance;
  return instance;
}

}  // namespace

BootstrapService& BootstrapService::Instance() {
  if (!Slot()) Slot().reset(new BootstrapService());
  return *Slot();
}

void BootstrapService::ResetForTesting() { Slot().reset(); }

}  // namespace game
