#include "game/scene/MainSceneController.h"

#include "game/core/KeyedListRegistry.h"
#include "game/net/messages/KeyedListRequest.h"

#include "game/data/ResourceBundle.h"
#include "game/scene/PlayerData.h"

namespace game {

ResourceBundle& MainSceneController::GetWallet() { return PlayerData::GetWallet(); }

void MainSceneController::SetResources(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium) {
  ResourceBundle& wallet = GetWallet();
  wallet.SetResource1(resource1);
  wallet.SetResource2(resource2);
  wallet.SetResource3(resource3);
  wallet.SetPremium(premium);
  RefreshCurrencyCounters();
}

void MainSceneController::SetResourcesKeepThird(int32_t resource1, int32_t resource2, int32_t premium) {
  SetResources(resource1, resource2, GetWallet().GetResource3(), premium);
}

void MainSceneController::SetPremiumResource(int32_t premium) {
  GetWallet().SetPremium(premium);
  RefreshCurrencyCounters();
}

void MainSceneController::AddPremiumResource(int32_t amount) {
  SetPremiumResource(static_cast<int32_t>(static_cast<uint32_t>(GetWallet().GetPremium()) + static_cast<uint32_t>(amount)));
}

bool MainSceneController::CheckPremiumAmount(int32_t amount) { return GetWallet().GetPremium() >= amount; }

void MainSceneController::RefreshCurrencyCounters() {
  // The heads-up display is the only window that shows the counters; while
  // the client has no such window it is never open, and the change stands.
}

void MainSceneController::OnKeyedLists(KeyedListRequest& reply) {
  KeyedListRegistry& registry = KeyedListRegistry::Instance();
  registry.Clear();
  registry.Merge(reply.keyedEntries);
}

}  // namespace game
