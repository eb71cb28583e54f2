#include "game/scene/BootstrapService.h"

#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PriceStepRow.h"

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

int32_t BootstrapService::GetTimeSkipCost(int32_t seconds) const {
  if (seconds <= 0) return 0;
  const auto table = GameDataRegistry::Instance().GetPriceTable();
  return table ? table->GetPrice(PriceTable::kRemainingSeconds, seconds) : 0;
}

}  // namespace game
