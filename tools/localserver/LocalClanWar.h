#pragma once
// The local server's clan war, kept for the run: the opposing clan, its
// participants with their bases, the player's fellow participants, the war
// sizes, the phase lengths and the rewards come from
// content/localserver/clan_war.json; the upgrade tracks' prices from the
// match score table, the claim's scaling from the outcome table and the
// paid clan action's price from the game constants copied beside it.
//
// A leader or co-leader (rank 1 or 2) of a clan starts a search at one of
// the war sizes (320002); the search runs for its seconds on the run's
// clock, then a repeated 320002 reveals the opponent and the three phases
// follow one another: preparation, battle (the only phase in which
// attacks are allowed, two per participant) and the result. Everything the
// war windows ask for is answered from that one war: its timing (320001,
// 320023), sides and rewards (320006), upgrades (320007, 320008), lineups
// (320009 to 320012), attacks and their reports (320013 to 320015, 320019,
// 320020), statistics and battle logs (320016 to 320018), the reward claim
// (320021, once, after the battle phase) and the option (320022). A
// participant's base layout (140013) is the one an attack on it fights,
// its exchange lists (370005) are empty. Prices
// a client sends are checked against the tables, never trusted.
//
//   LocalClanWar war(dataDir, clans);  // throws when a file does not read
//   war.Serve(core, changeWallet, changePoints, clock);
//   war.Reply(320001, params, userId);           // what a command is answered with

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalClan;

class LocalClanWar {
 public:
  static constexpr const char* kFile = "clan_war.json";
  static constexpr const char* kScoreTable = "match_scores.csv";
  // The outcome rewards by war tier (the war's size) and outcome.
  static constexpr const char* kOutcomeTable = "match_pairs.csv";
  static constexpr const char* kConstantsTable = "game_constants.csv";
  // The code of a command refused for who sent it or what it carries.
  static constexpr int64_t kRefused = 1700301;

  // Resources 1 to 3, then premium (the run's wallet).
  using Wallet = std::array<int64_t, 4>;
  // Capped and counter points.
  using Points = std::array<int64_t, 2>;
  using ChangeWallet = std::function<Wallet(const Wallet&)>;
  using ChangePoints = std::function<Points(const Points&)>;
  using Clock = std::function<int64_t()>;

  struct Participant {
    std::string userId;
    std::string name;
    int32_t level = 1;
    // The best stars an attack took from this participant (0 to 3), and
    // the best percent.
    int32_t starsLost = 0;
    int32_t percentLost = 0;
    int32_t attacksUsed = 0;
    // The base layout texts ("id|type|level|x|y") an attack plays against.
    std::vector<std::string> base;
    // The war lineup members send: unit type ids and commander ids.
    std::vector<int32_t> units;
    std::vector<int32_t> commanders;
  };
  // The war's reward amounts: premium, resources 1 to 3, capped and counter points.
  struct Reward {
    int32_t premium = 0;
    std::array<int32_t, 3> resources{};
    int32_t capped = 0;
    int32_t counter = 0;
  };
  // An attack from its start (320013) to its final report.
  struct Battle {
    int64_t battleId = 0;
    std::string attackerId;
    std::string defenderId;
    int32_t stars = -1;  // -1 until the final report
    int32_t percent = 0;
    int64_t time = 0;
    std::string clientVersion;
    std::string report;
  };
  enum class Phase : int32_t { None = 0, Searching = 1, Preparation = 2, Battle = 3, Result = 4, Over = 5 };

  // Reads the war file and the two tables of `dataDir`; throws
  // std::runtime_error naming the file and the fault.
  LocalClanWar(const std::string& dataDir, const LocalClan& clans);

  // Answers the war's commands on `server` from now on; the war must
  // outlive the server's handlers. 320019 is left to the caller (Replay).
  void Serve(game::FakeGameServer& server, ChangeWallet changeWallet, ChangePoints changePoints, Clock clock);
  // The wallet, the points and the clock the replies use, without a server.
  void Attach(ChangeWallet changeWallet, ChangePoints changePoints, Clock clock);

  // The reply element of a war command for the asking user.
  game::JsonData Reply(int32_t command, const game::JsonData& params, const std::string& userId);
  // A war battle's kept report (320019); none for a battle id the war did not keep.
  std::optional<game::JsonData> Replay(const game::JsonData& params) const;
  // A participant's base layout (140013, which a war attack's loading sends
  // with the defender's id); none for a user the war does not know.
  std::optional<game::JsonData> Base(const game::JsonData& params) const;
  // A participant's exchange lists (370005, in the same loading): empty,
  // the war's participants keep no items; none for a user the war does not know.
  std::optional<game::JsonData> Inventory(const game::JsonData& params) const;

  Phase PhaseNow() const;
  // Seconds since the search started; none before.
  std::optional<int64_t> Elapsed() const;
  std::vector<Participant> opponents() const;
  // The file's opponents, whose bases a visit sees before any war.
  std::vector<Participant> opponentsOnFile() const;
  std::vector<Participant> allies() const;
  std::vector<Battle> battles() const;
  bool claimed() const;
  std::array<int32_t, 2> trackLevels() const;

  // ---- set-ups, for tests and the main job's tour ----
  // The war of the user's clan at the start of `phase` (preparation,
  // battle or result), as its leader's search at the file's first size
  // would have begun it: fresh sides with the user, registered, first among
  // the participants. `Searching`: that search with a second left, and
  // still waiting for an opponent when it runs out (a second left is what
  // it answers until the set-up ends).
  void BeginForSetup(const std::string& userId, Phase phase);
  // No war and nobody registered, as before the run's first search.
  void EndForSetup();
  // The next search start's answer is held back this long (real time), as
  // a slow server's is; the hold is spent by that answer.
  void HoldNextSearchAnswer(std::chrono::milliseconds hold) { searchAnswerHoldMs_ = hold.count(); }

 private:
  struct Lengths {
    int32_t search = 0;
    int32_t preparation = 0;
    int32_t battle = 0;
    int32_t result = 0;
  };
  struct Opponent {
    int32_t clanId = 0;
    std::string name;
    int32_t emblem = 1;
    // The stars the opponent took from the player's clan.
    int32_t starsTaken = 0;
  };

  // Locked helpers.
  const Participant* FindAny(const std::string& userId) const;
  Phase PhaseAt(int64_t now) const;
  // The remaining seconds of each phase on its own (the full length of one
  // that has not begun, negative for one that ended; all negative before a war).
  std::array<int32_t, 3> PhaseTimes(int64_t now) const;
  int32_t SearchLeft(int64_t now) const;
  int32_t RankOf(const std::string& userId) const;
  Participant* FindIn(std::vector<Participant>& side, const std::string& userId);
  // The player's clan's participants: the player first, then the file's allies.
  std::vector<Participant>& OwnSide(const std::string& userId);
  // A new war searching from `start`: fresh sides, no battles, nothing claimed.
  void StartLocked(int64_t start, int32_t size, const std::string& userId);
  int32_t OwnStars() const;
  bool Won() const;
  const Reward& CurrentReward() const;
  // What the claim pays: the outcome table's main amount as premium and the
  // rest at its percent, rounded up, as the overview shows them; the
  // reward as it stands without a row.
  Reward ClaimedReward() const;
  game::JsonData Refuse(const std::string& why) const;

  game::JsonData Status(const std::string& userId);
  game::JsonData Search(const game::JsonData& params, const std::string& userId);
  game::JsonData CancelSearch(const std::string& userId);
  game::JsonData Sides(const std::string& userId);
  game::JsonData Progress(const std::string& userId);
  game::JsonData Scores() const;
  game::JsonData BuyUpgrade(const game::JsonData& params);
  game::JsonData LineupChange(const game::JsonData& params, const std::string& userId);
  game::JsonData LineupValues(const std::string& userId);
  game::JsonData Lineup(const game::JsonData& params, const std::string& userId);
  game::JsonData AttackCheck(const game::JsonData& params, const std::string& userId, bool start);
  game::JsonData AttackReport(const game::JsonData& params, const std::string& userId);
  game::JsonData KeepReport(const game::JsonData& params);
  game::JsonData MemberStats(const game::JsonData& params, const std::string& userId);
  game::JsonData SideStats(const std::string& userId);
  game::JsonData BattleLog(const game::JsonData& params, const std::string& userId);
  game::JsonData Claim(const std::string& userId);
  game::JsonData ChooseOption(const game::JsonData& params);
  game::JsonData PaidAction(const game::JsonData& params);

  const LocalClan& clans_;
  ChangeWallet changeWallet_;
  ChangePoints changePoints_;
  Clock clock_;

  // ---- from the files ----
  std::vector<int32_t> sizes_;
  Lengths lengths_;
  int32_t pollSeconds_ = 10;
  int32_t attacksPerMember_ = 2;
  int32_t rewardPercent_ = 100;
  std::vector<int32_t> options_;
  std::array<int32_t, 2> squadCapacity_{};  // unit space, commander places
  Opponent opponent_;
  std::vector<Participant> opponentsFile_;
  std::vector<Participant> alliesFile_;
  Reward wonReward_;
  Reward lostReward_;
  // The match score rows by (track key, level): premium price, counter price.
  std::map<std::pair<int32_t, int32_t>, std::array<int32_t, 2>> trackPrices_;
  // The outcome table's rows by (war tier, outcome): percent, main amount.
  std::map<std::pair<int32_t, int32_t>, std::array<int32_t, 2>> outcomeRewards_;
  int32_t paidActionPrice_ = 0;
  int32_t freeActionInterval_ = 0;

  // ---- the run's war ----
  mutable std::mutex mutex_;
  std::atomic<int64_t> searchAnswerHoldMs_{0};
  std::optional<int64_t> searchStart_;
  // A set-up's search that finds no opponent: it stays in its phase.
  bool searchHeld_ = false;
  int32_t size_ = 0;
  bool registered_ = false;
  std::vector<Participant> opponents_;
  std::vector<Participant> own_;
  std::vector<Battle> battles_;
  int64_t nextBattleId_ = 7001;
  int32_t selectedOption_ = 0;
  bool claimed_ = false;
  std::array<int32_t, 2> trackLevels_{1, 1};
  std::optional<int64_t> lastFreeAction_;
};

}  // namespace localserver
