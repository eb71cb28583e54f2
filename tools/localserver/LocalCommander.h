#pragma once
// The local server's commander roster, kept for the run: the records come
// from content/localserver/commanders.json. 180001 answers the roster,
// 180021 the variants not on sale, 180022 the offer period with its variant
// and commander percents. The commander window's purchases change the kept
// records (LocalCommanderActions.cpp): 180012 the variant in use, 180017 a
// skip of the upgrade time at the server's own price, 180018 a skill level
// for capped points or premium, 180019 a level for resource 3 or premium,
// 180020 an unlock; 180026 and 200006 are answered without changes. Prices
// come from the commander, level and skill tables beside the file. The roster's growth and its items (LocalCommanderRoster.cpp):
// 180010 a grade for counter points, 180011 a variant for premium, 180013
// an outcome, 180014 the grade, 180023 rank points for resource 3 or
// premium, 180024 a rank for the rank currency, 180025 the rank points,
// 200003 the items, 200004 equip or remove, 200005 an item seen, 200007 a
// dismantle for the dismantle currency; each checked against the tables.
//
//   LocalCommander roster(dataDir);  // throws when the file does not read
//   roster.Serve(core);

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "game/json/JsonData.h"
#include "tools/fakeserver/FakeGameServer.h"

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
    int32_t grade = 1;
    int32_t rank = 1;        // the rank track's rank
    int32_t rankPoints = 0;  // cumulative within the rank track
    std::vector<int32_t> ownedVariants;
  };
  // An owned item; a worn one names its holder and its slot.
  struct Item {
    int32_t itemId = 0;
    int32_t definition = 0;
    std::string text;
    int32_t holder = 0;
    int32_t slot = 0;
    bool isNew = false;
  };
  // What the tables say of an item, a variant and a rank level.
  struct ItemDefinition {
    int32_t reservedFor = 0;
    int32_t weight = 0;
    int32_t yield = 0;
  };
  struct VariantDefinition {
    int32_t price = 0;
    int32_t rankRequirement = 0;  // 1: rank 5 or more, 2: rank 10 or more
  };
  struct RankLevel {
    int32_t rank = 0;
    int32_t step = 0;
    int32_t points = 0;
    int32_t capacity = 0;
    int32_t rankUpPrice = 0;
  };
  // Adds to the counter points and gives the amount after (never below 0).
  using CounterChange = std::function<int64_t(int64_t delta)>;
  // The premium price of that much of resource 3.
  using Resource3Price = std::function<int64_t(int32_t amount)>;
  // What the commander table and the level tables say of one commander.
  struct Row {
    int32_t unlockKind = 0;
    int32_t premiumPrice = 0;
    int32_t pointPrice = 0;
    // Level to its upgrade time in seconds; the highest key is the top level.
    std::map<int32_t, int32_t> durations;
    // Level to the experience it needs in all.
    std::map<int32_t, int32_t> thresholds;
    std::array<int32_t, 3> skillIds{};  // the skills of the three slots
  };
  // A skill level: the commander level it needs and its price in capped points.
  struct SkillLevel {
    int32_t commanderLevel = 0;
    int32_t price = 0;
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
  // The commander's upgrade time starts now, as after a battle: the level
  // row's duration, to be waited out or skipped (180017).
  void StartRest(int32_t commanderId);
  // A commander won in play (a stage's reward) joins the owned ones.
  void Grant(int32_t commanderId);

  // Answers the roster's growth and item commands, paid from the run's
  // wallet (the one of ServeActions), its counter points and the roster's
  // own rank and dismantle currencies.
  void ServeRoster(game::FakeGameServer& server, CounterChange counters, Resource3Price resource3Price);
  game::JsonData RosterCommandReply(int32_t command, const game::JsonData& params);
  // Skills are paid from the run's capped points through `cappedPoints`,
  // or for premium at the capped points' price steps beside the roster file.
  void PaySkillsThrough(CounterChange cappedPoints);
  game::JsonData ItemsReply() const;
  std::vector<Item> items() const;
  int64_t rankCurrency() const;
  int64_t dismantleCurrency() const;

  // The records, items and the rank and dismantle currencies kept (true;
  // answers true), or put back as they were kept (false; answers whether
  // any were kept).
  bool Keep(bool keep);

  // The reply elements, as the protocol core sends them.
  game::JsonData RosterReply() const;
  game::JsonData UnavailableVariantsReply() const;
  game::JsonData OffersReply() const;

 private:
  void LoadTables(const std::string& dataDir);
  void LoadRosterTables(const std::string& dataDir);
  void ReadRosterState(const game::JsonObject& top, const std::string& path);
  // The rank level the points reach in the rank; null without its rows.
  const RankLevel* FindRankLevel(int32_t rank, int32_t points) const;
  const RankLevel* FindStep(int32_t rank, int32_t step) const;
  Item* FindItem(int32_t itemId);
  game::JsonData GradeReply(Record& record, const game::JsonObject& values);
  game::JsonData VariantPurchaseReply(Record& record, const game::JsonObject& values, int64_t now);
  game::JsonData RankPointsReply(Record& record, const game::JsonObject& values);
  game::JsonData RankReply(Record& record);
  game::JsonData ItemActionReply(const game::JsonObject& values);
  game::JsonData DismantleReply(const game::JsonObject& values);
  game::JsonData SkillReply(Record& record, const Row& row, const game::JsonObject& values);
  game::JsonData LevelReply(Record& record, const Row& row, const game::JsonObject& values, int64_t now);
  void LoadSkillTables(const std::string& dataDir);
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
  CounterChange counters_;
  CounterChange cappedPoints_;
  std::map<std::pair<int32_t, int32_t>, SkillLevel> skillLevels_;  // by skill, level
  struct PriceStep {
    int32_t threshold = 0;
    float k1 = 0, k2 = 0, k3 = 0;
  };
  std::vector<PriceStep> cappedPriceSteps_;
  Resource3Price resource3Price_;
  std::map<int32_t, ItemDefinition> itemDefinitions_;
  std::map<std::pair<int32_t, int32_t>, VariantDefinition> variants_;  // by commander, variant
  std::map<int32_t, std::vector<int32_t>> gradePoints_;  // counter points of each grade, by commander
  int32_t topGrade_ = 1;
  std::vector<RankLevel> rankLevels_;  // in the table's order
  std::vector<Item> items_;
  int64_t rankCurrency_ = 0;
  int64_t dismantleCurrency_ = 0;
  struct Kept {
    std::vector<Record> records;
    std::vector<Item> items;
    int64_t rankCurrency = 0;
    int64_t dismantleCurrency = 0;
  };
  std::optional<Kept> kept_;
};

}  // namespace localserver
