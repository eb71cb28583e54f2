#pragma once
// The local server's unit levels and their three upgrade lanes, kept for
// the run: the levels of content/localserver/unit_levels.json (every other
// unit type at level 1), priced and timed by the demo upgrade table. 160001
// answers the levels, 160005 the lanes with their start on the run's
// clock; 160002 starts a type's next level on its free lane for the
// table's resources, 160003 ends a lane whose time ran out, 160004
// finishes it for the skip price of its seconds left, 160006 buys the next
// level at once for the skip price of its whole time and the price of its
// resources, 360013 ends a running lane free of charge. Every price comes
// from the tables, never from the client; each reply carries the server's
// wallet. 410018 answers the battles' factor table of the same file.
//
//   LocalUnitLevels levels(dataDir);  // throws when a file does not read
//   levels.Serve(core, changeWallet, now, price);

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalUnitLevels {
 public:
  static constexpr const char* kFile = "unit_levels.json";
  static constexpr const char* kLevelTable = "upgrade_levels.csv";
  using Amounts = std::array<int64_t, 4>;  // resources 1 to 3, then premium
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  using Clock = std::function<int64_t()>;  // server seconds
  // The price of an amount on a price list: 0 to 2 the resources, 3 seconds.
  using Price = std::function<int64_t(size_t list, int32_t amount)>;
  static constexpr size_t kTimeList = 3;

  struct Level {
    std::array<int64_t, 3> cost{};
    int32_t seconds = 0;
  };
  struct Lane {
    int32_t unitType = 0;  // 0: idle
    int64_t start = 0;
  };

  explicit LocalUnitLevels(const std::string& dataDir);

  // Answers 160001 to 160006, 360013 and 410018 on `server` from now on.
  // The levels must outlive the server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet, Clock now, Price price);

  // The reply elements, as the protocol core sends them.
  game::JsonData LevelsReply() const;
  game::JsonData LanesReply() const;
  game::JsonData StartReply(const game::JsonData& params);
  game::JsonData DoneReply(const game::JsonData& params);
  game::JsonData FinishNowReply(const game::JsonData& params);
  game::JsonData InstantReply(const game::JsonData& params);
  game::JsonData FreeFinishReply(const game::JsonData& params);
  game::JsonData FactorReply() const;

  int32_t level(int32_t unitType) const;
  Lane lane(int32_t number) const;  // 1 to 3

  // The lane of a unit type as the client names it (0: none).
  static int32_t LaneOf(int32_t unitType);

 private:
  const Level* NextLocked(int32_t unitType) const;
  int32_t LevelLocked(int32_t unitType) const;
  game::JsonData WalletReply(const Amounts& wallet) const;
  // The lane running this unit type; nullptr when none does.
  Lane* RunningLocked(int32_t unitType);
  int64_t Now() const { return now_ ? now_() : 0; }

  mutable std::mutex mutex_;
  std::map<int32_t, int32_t> levels_;
  std::array<Lane, 3> lanes_{};
  std::map<std::pair<int32_t, int32_t>, Level> table_;  // (unit type, level)
  std::vector<std::pair<int32_t, std::array<std::string, 4>>> factors_;
  WalletChange changeWallet_;
  Clock now_;
  Price price_;
};

}  // namespace localserver
