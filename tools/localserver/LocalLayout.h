#pragma once
// The local server's answers to the base layout editor, kept for the run:
// the eight layout slots (140033 lists their states, 140031 one slot's
// placements, 140032 buys a locked slot for premium at its price from
// layout.json, 140044 copies a slot, 140047 and 140048 save one, 140049
// activates one) and the sceneries (360001 lists them with the price
// percent, 360002 buys one for premium, 360003 answers the two selections,
// 360004 sets one).
//
//   LocalLayout layout(dataDir);  // throws when layout.json does not read
//   layout.Serve(core, changeWallet);

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalLayout {
 public:
  static constexpr const char* kFile = "layout.json";
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;

  struct Placement {
    int64_t id = 0, x = 0, y = 0;
  };
  struct Scenery {
    int64_t id = 0;
    int64_t price = 0;
    bool owned = false;
  };

  // Reads `dataDir`/layout.json; throws std::runtime_error naming the file
  // and the fault when it is missing or not of that shape.
  explicit LocalLayout(const std::string& dataDir);

  // Answers the layout and scenery commands on `server` from now on;
  // purchases pay through `changeWallet`. This must outlive the handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet);

  // The base's own rows ("id|type|level|x|y"): the active home slot's
  // layout while the player has saved none there, since that slot is the
  // base itself.
  using BaseRows = std::function<std::vector<std::string>()>;
  void SetBaseRows(BaseRows base);

  // The reply elements, as the protocol core sends them; a refusal is a
  // negative status (or, for a purchase, a negative element code).
  game::JsonData StatesReply() const;
  game::JsonData SlotReply(const game::JsonData& params) const;
  int32_t Unlock(const game::JsonData& params, game::JsonData& reply);
  game::JsonData CopyReply(const game::JsonData& params);
  game::JsonData SaveReply(const game::JsonData& params, bool complete);
  game::JsonData ActivateReply(const game::JsonData& params);
  game::JsonData SceneriesReply() const;
  game::JsonData BuySceneryReply(const game::JsonData& params);
  game::JsonData SelectionsReply() const;
  game::JsonData SelectReply(const game::JsonData& params);

  // The test-only set-up's operations on the slots (app/LocalServerSetupKeys.h):
  // kLayoutSlotCopy stores in slot "id" the saved layout of slot "value"
  // (0: none), as a player's copy would, and answers whether "id" held one
  // before. Nothing for another operation.
  std::optional<game::JsonData> SetupReply(std::string_view op, const game::JsonObject& args);

  bool IsLocked(int32_t slot) const;
  std::vector<Placement> Slot(int32_t slot) const;
  int32_t ActiveSlot() const;
  int32_t Selection(int32_t mode) const;

 private:
  // The saved layout of the slot, or for the active home slot without one
  // the base's; call without the lock held.
  std::vector<Placement> LayoutOf(int32_t slot) const;

  mutable std::mutex mutex_;
  BaseRows base_;
  std::map<int32_t, int64_t> prices_;  // the lockable slots' premium prices
  std::set<int32_t> locked_;
  std::map<int32_t, std::vector<Placement>> slots_;
  std::set<int32_t> marked_;
  int32_t activeHome_ = 1;
  int32_t activeWar_ = 6;
  std::vector<Scenery> sceneries_;
  int64_t pricePercent_ = 100;
  std::array<int32_t, 2> selections_{1, 1};
  WalletChange changeWallet_;
};

}  // namespace localserver
