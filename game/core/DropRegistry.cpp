/*
 * Keeps the drops in one registry created on first use, and pays out currency drops. GrantCurrency
 * reads only the record it is given and leaves its state alone, so marking a drop as collected is
 * up to the caller.
 */
#include "game/core/DropRegistry.h"

#include "game/base/WorldLabelManager.h"
#include "game/scene/MainSceneController.h"

#include <memory>
#include <string>
#include <utility>

namespace game {
namespace {

std::unique_ptr<DropRegistry>& Slot() {
  static std::unique_ptr<DropRegistry> instance;
  return instance;
}

}  // namespace

DropRegistry& DropRegistry::Instance() {
  if (!Slot()) Slot().reset(new DropRegistry());
  return *Slot();
}

void DropRegistry::ResetForTesting() { Slot().reset(); }

void DropRegistry::Add(int32_t dropId, DropRecord record) { drops_.insert_or_assign(dropId, std::move(record)); }

DropRecord* DropRegistry::Find(int32_t dropId) { return drops_.find(dropId); }

bool DropRegistry::GrantCurrency(const DropRecord& drop) {
  const int32_t k = drop.kind;
  if (k < 1 || k > 4) return false;
  // Kind 4 shows as text kind 5. A drop of kind 2 and amount 50 adds 0, 50, 0.
  WorldLabelManager::ShowFloatingTextAt(k == 4 ? 5 : k, std::to_string(drop.amount), drop.object.Get(), 0.0f);
  if (k == 4) {
    MainSceneController::AddPremiumResource(drop.amount);
  } else {
    MainSceneController::AddResources(k == 1 ? drop.amount : 0, k == 2 ? drop.amount : 0, k == 3 ? drop.amount : 0);
  }
  return true;
}

}  // namespace game
