#pragma once
// The local server's unit training, kept for the run: each production
// building's queue and the army, the saved army presets and the wallet they
// pay from. The server stays authoritative: a queue the client sends (150001)
// is charged or refunded by the units it gained or lost against the queue
// the server holds, at the troop table's costs (the client's amounts are not
// read), and every reply carries the server's wallet, which the client takes
// over. The queues advance by the server's clock at each login (150002) and
// before a queue or all of them are finished for premium (150004, 150010,
// priced from the seconds' price list); a unit the client reports
// delivered (150001 with its type) joins the army.
//
//   LocalTraining training(dataDir, player.replies);
//   training.Serve(core, changeWallet, now, timePrice);

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalTraining {
 public:
  static constexpr const char* kTroopFile = "troops.csv";
  static constexpr const char* kConstantsFile = "game_constants.csv";
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  // Adds the signed amounts to the wallet and answers the wallet after; a
  // delta of zeros reads it.
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  using Clock = std::function<int64_t()>;  // seconds
  using TimePrice = std::function<int64_t(int32_t seconds)>;
  // Unit type and count, in queue order.
  using Units = std::vector<std::pair<int32_t, int32_t>>;

  struct Troop {
    int32_t space = 0;
    int32_t seconds = 0;
    // Resource type code and amount of both cost parts (codes 1 to 3 and
    // 5 for premium; another code costs nothing).
    std::array<std::pair<int32_t, int32_t>, 2> cost{};
  };
  struct Queue {
    Units items;
    int64_t startSeconds = 0;  // when the head unit started
  };

  // Reads the troop table and the preset prices of `dataDir`; the run
  // starts with the army and the presets of the player file's scripted
  // replies to 150003 and 150011 (none without them).
  LocalTraining(const std::string& dataDir, const std::map<int32_t, game::JsonData>& scripted);

  // Answers 150001 to 150004, 150008 to 150013 on `server`
  // from now on. This must outlive the server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet, Clock now, TimePrice timePrice);

  // The reply elements, as the protocol core sends them.
  game::JsonData QueueReply(const game::JsonData& params);
  game::JsonData FinishNowReply(const game::JsonData& params);
  // 150010: every queue finished for the sum of their skip prices, when
  // the wallet's premium holds it.
  game::JsonData FinishAllReply(const game::JsonData& params);
  game::JsonData QueuesReply();
  game::JsonData ArmyReply() const;
  game::JsonData StorageReply() const;
  game::JsonData WalletOnlyReply() const;
  game::JsonData PresetsReply() const;
  game::JsonData UnlockPresetReply();
  game::JsonData SavePresetReply(const game::JsonData& params);

  // The state of the run, for a test.
  Queue QueueOf(int32_t buildingId) const;
  Units Army() const;
  std::map<int32_t, std::vector<std::string>> Presets() const;
  const std::map<int32_t, Troop>& troops() const { return troops_; }
  // Takes `count` units of the type out of the army (a clan donation);
  // false, taking none, when it holds fewer. A negative count adds them.
  bool TakeFromArmy(int32_t unitType, int32_t count);
  // The wallet change one unit of the type costs (negative amounts).
  Amounts CostOf(int32_t unitType) const;
  // The presets kept (true; answers true), or put back as they were kept
  // (false; answers whether any were kept).
  bool KeepPresets(bool keep);

 private:
  // Delivers the finished units of every queue up to now.
  void AdvanceAll(int64_t now);
  // The skip price of the queue's time left (an advanced queue), and its
  // units put into the army.
  int64_t FinishPrice(const Queue& queue, int64_t now) const;
  void Deliver(Queue& queue, int64_t now);
  void Advance(Queue& queue, int64_t now);
  void AddToArmy(int32_t unitType, int32_t count);
  game::JsonData WalletElement(const Amounts& wallet) const;

  mutable std::mutex mutex_;
  std::map<int32_t, Troop> troops_;
  // Premium prices of presets 2 and 3.
  std::array<int64_t, 2> presetPrices_{};
  std::map<int32_t, Queue> queues_;  // by building id
  Units army_;
  std::map<int32_t, std::vector<std::string>> presets_;
  std::optional<std::map<int32_t, std::vector<std::string>>> keptPresets_;
  WalletChange changeWallet_;
  Clock now_;
  TimePrice timePrice_;
};

}  // namespace localserver
