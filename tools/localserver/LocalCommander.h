#pragma once
// The local server's commander roster, kept for the run: the records come
// from content/localserver/commanders.json. 180001 answers the roster,
// 180021 the variants not on sale, 180022 the offer period with its variant
// and commander percents. The commander window's purchases change the kept
// records (LocalCommanderActions.cpp): 180012 the variant in use, 180017 a
// skip of the upgrade time at the server's own price, 180018 a skill level,
// 180019 a level, 180020 an unlock; 180026 and 200006 are answered without
// changes. Prices come from the commander and level tables beside
// the file.
//
//   LocalCommander roster(dataDir);  // throws when the file does not read
//   roster.Serve(core);

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "testing/FakeGameServer.h"

namespace localserver {

class LocalCommander {
 public:
  static constexpr const char* kFile = "commanders.json";

  struct Record {
    int32_t commanderId = 0;
    int32_t status = 0;
    int32_t level = 1;
    int32_t variant = 0;
    std::array<int32_t, 3> skills{1, 1, 1};  // the three skill slots' ids
    std::array<int32_t, 3> skillLevels{1, 1, 1};
    int64_t upgradeStart = 0;  // server seconds the running level-up began; 0 for none
  };
  // What the commander table and the level tables say of one commander.
  struct Row {
    int32_t unlockKind = 0;
    int32_t premiumPrice = 0;
    int32_t pointPrice = 0;
    // Level to its upgrade time in seconds; the highest key is the top level.
    std::map<int32_t, int32_t> durations;
  };
  using WalletChange = game::FakeGameServer::StageMode::WalletChange;
  // The premium price of skipping that many seconds.
  using SkipPrice = std::function<int64_t(int32_t seconds)>;
  using Clock = std::function<int64_t()>;
  // The status of an owned commander in the roster.
  static constexpr int32_t kOwnedStatus = 3;
  static constexpr int32_t kOfferedUnlock = 3;
  static constexpr int32_t kPayPremium = 2;
  struct Percent {
    int32_t id = 0;
    int32_t percent = 0;
  };

  // Reads `dataDir`/commanders.json; throws std::runtime_error naming the
  // file and the fault when it is missing or not of that shape.
  explicit LocalCommander(const std::string& dataDir);

  // Answers 180001, 180021 and 180022 on `server` from now on. The roster
  // must outlive the server's handlers.
  void Serve(game::FakeGameServer& server);
  // Answers the purchases too, paid from the run's wallet through `change`.
  void ServeActions(game::FakeGameServer& server, WalletChange change, SkipPrice skipPrice, Clock now);
  // The reply element of one purchase command.
  game::JsonData ActionReply(int32_t command, const game::JsonData& params);

  std::vector<Record> records() const;

  // The reply elements, as the protocol core sends them.
  game::JsonData RosterReply() const;
  game::JsonData UnavailableVariantsReply() const;
  game::JsonData OffersReply() const;

 private:
  void LoadTables(const std::string& dataDir);
  Record* FindRecord(int32_t commanderId);
  const Row* FindRow(int32_t commanderId) const;
  // Seconds of the record's level-up still to run at `now`.
  int32_t UpgradeLeft(const Record& record, int64_t now) const;

  mutable std::mutex mutex_;
  std::map<int32_t, Row> rows_;
  WalletChange change_;
  SkipPrice skipPrice_;
  Clock now_;
  std::vector<Record> records_;
  std::vector<int32_t> unavailableVariants_;
  int64_t offerStart_ = 0;
  int64_t offerEnd_ = 0;
  std::vector<Percent> variantOffers_;
  std::vector<Percent> commanderOffers_;
};

}  // namespace localserver
