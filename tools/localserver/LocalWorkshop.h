#pragma once
// The local server's workshop (command family 37), kept for the run: the
// items, material counts, slot level and bought cells of
// content/localserver/workshop.json, priced by the demo tables (forge
// recipes, productions, slot levels, inventory cells, skip prices).
// 370001 answers the state with the running production's seconds left on
// the run's clock (a production that ran out is counted in and reported
// once without seconds), 370002 forges from the recipe's material, 370003
// dismantles an unequipped item for its reward, 370006 raises the slot
// level for counter points or premium, 370007 starts a production when
// none runs and the material suffices, 370008 finishes it for premium at
// the skip price of its seconds left, 370009 equips (within the slots) or
// takes off, 370010 buys the next inventory cell. Prices come from the
// tables, never from the client.
//
//   LocalWorkshop workshop(dataDir);  // throws when a file does not read
//   workshop.Serve(core, changeWallet, now);

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalWorkshop {
 public:
  static constexpr const char* kFile = "workshop.json";
  using Amounts = std::array<int64_t, 4>;  // resources 1 to 3, then premium
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  using Points = std::function<int64_t(int64_t delta)>;  // counter points after the change
  using Clock = std::function<int64_t()>;                // server seconds

  struct Item {
    int32_t id = 0;
    int32_t definition = 0;
    int32_t recipe = 0;
    int32_t level = 1;
    int32_t type = 0;
    int32_t equipped = 0;
    std::vector<std::array<int32_t, 2>> stats;  // effect id, value
  };
  struct Forge {
    int32_t type = 0;
    int32_t value = 0;
    int32_t material = 0;
    int32_t amount = 0;
    int32_t rewardKey = 0;
    int32_t rewardAmount = 0;
  };
  struct Production {
    int32_t product = 0;
    int32_t consumed = 0;
    int32_t amount = 0;
    int32_t seconds = 0;
  };
  struct Job {
    int32_t product = 0;  // 0: none
    int32_t consumed = 0;
    int64_t endsAt = 0;
  };

  explicit LocalWorkshop(const std::string& dataDir);

  // Answers 370001 to 370010 on `server` from now on. The workshop must
  // outlive the server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet, Points points, Clock now);

  // The reply elements, as the protocol core sends them.
  game::JsonData StateReply(bool withJob);
  game::JsonData ForgeReply(const game::JsonData& params);
  game::JsonData DismantleReply(const game::JsonData& params);
  game::JsonData SlotLevelReply(const game::JsonData& params);
  game::JsonData StartProductionReply(const game::JsonData& params);
  game::JsonData FinishNowReply();
  game::JsonData EquipReply(const game::JsonData& params);
  game::JsonData BuyCellReply();

  std::vector<Item> items() const;
  int32_t materialCount(int32_t material) const;
  int32_t slotLevel() const;
  int32_t boughtCells() const;
  Job job() const;

 private:
  game::JsonData StateLocked(bool withJob);
  // A production that ran out counts its product in and ends.
  bool SettleJobLocked(int64_t now);
  int32_t SkipPrice(int64_t seconds) const;
  int64_t Now() const { return now_ ? now_() : 0; }

  mutable std::mutex mutex_;
  std::vector<Item> items_;
  std::map<int32_t, int32_t> materials_;
  int32_t slotLevel_ = 0;
  int32_t boughtCells_ = 0;
  int32_t nextItemId_ = 1;
  Job job_;
  bool reportFinished_ = false;
  int32_t finishedProduct_ = 0;
  std::map<int32_t, Forge> forges_;
  // Each craft item definition's main effect: the effect a forged item carries.
  std::map<int32_t, int32_t> mainEffects_;
  std::map<int32_t, Production> productions_;
  std::map<int32_t, std::array<int32_t, 2>> slotPrices_;  // level: premium, counter points
  std::vector<int32_t> cellPrices_;
  std::vector<std::array<float, 4>> skipSteps_;  // threshold, k1, k2, k3
  WalletChange changeWallet_;
  Points points_;
  Clock now_;
};

}  // namespace localserver
