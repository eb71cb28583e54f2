#pragma once
// The main scene's controller. Its static wallet operations are where the
// client's wallet is set to what the server decided; each one then redraws
// the heads-up display's currency counters when that window is open.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class ResourceBundle;

class KeyedListRequest;

class MainSceneController : public engine::MonoBehaviour {
 public:
  // True while the main scene holds a battle layout (a battle, a replay or
  // the tutorial battle); the scene builders set and clear it.
  static inline bool IsBattleLayout = false;

  // The player's wallet: the same object as PlayerData::GetWallet.
  static ResourceBundle& GetWallet();

  // Sets the four amounts as given (no clamping to the storage capacities).
  static void SetResources(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium);
  // The same with the wallet's current resource 3.
  static void SetResourcesKeepThird(int32_t resource1, int32_t resource2, int32_t premium);
  static void SetPremiumResource(int32_t premium);
  static void AddPremiumResource(int32_t amount);
  // Whether the wallet holds at least the premium amount. (The offer to buy
  // premium currency that follows a refusal belongs to the store screens.)
  static bool CheckPremiumAmount(int32_t amount);

  // The owned-item lists reply: the registry is emptied and refilled from the
  // reply's entries.
  static void OnKeyedLists(KeyedListRequest& reply);

 private:
  static void RefreshCurrencyCounters();
};

}  // namespace game
