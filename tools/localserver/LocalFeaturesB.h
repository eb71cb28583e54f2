#pragma once
// The local server's rankings, rank reward and defense report, kept for
// the run: 310001 answers a category's lists from
// content/localserver/features_b.json, 310002 grants each rank reward's
// premium once; 300001 answers the player's rank record and 300002 pays
// the current rank's rewards only when the amounts the client sent are
// that rank's (ranks.csv beside it, less its two highest rows, as the
// client counts) and the claim's cooldown has passed;
// 210024 takes the collected report rewards; 130005, a development aid,
// is answered and changes nothing. (The restore, 210018, is the local
// server's own: it clears the restored pieces' staged marks.)
//
//   LocalFeaturesB features(dataDir);  // throws when a file does not read
//   features.Serve(core, changeWallet, now, points);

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

class LocalFeaturesB {
 public:
  static constexpr const char* kFile = "features_b.json";
  static constexpr const char* kRankTable = "ranks.csv";
  static constexpr int64_t kClaimCooldownSeconds = 86400;
  // The refusal of a rank claim whose amounts or time are not the server's.
  static constexpr int64_t kRefused = 1;
  // The rank table's highest rows that do not count for the player's rank.
  static constexpr size_t kTopRanksHeldBack = 2;
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  using Clock = std::function<int64_t()>;  // server seconds
  // Adds to the player's capped and counter points; gives them after.
  using Points = std::function<std::array<int64_t, 2>(const std::array<int64_t, 2>& delta)>;

  // Reads `dataDir`/features_b.json and ranks.csv; throws
  // std::runtime_error naming the file and the fault.
  explicit LocalFeaturesB(const std::string& dataDir);

  // Answers the commands above on `server` from now on. The object must
  // outlive the server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet, Clock now, Points points);

  // The reply elements, as the protocol core sends them.
  game::JsonData RankingReply(const game::JsonData& params) const;
  game::JsonData TrackClaimReply(const game::JsonData& params);
  game::JsonData RankRecordReply() const;
  game::JsonData RankClaimReply(const game::JsonData& params);

  int64_t rankPoints() const { return rankPoints_; }

 private:
  // The rank row the points reach (0: none).
  size_t RankOf(int64_t points) const;

  mutable std::mutex mutex_;
  std::map<std::string, game::JsonData> rankings_;  // by category text
  std::map<std::string, int64_t> trackRewards_;     // premium by reward value text
  int64_t seasonSeconds_ = 0;
  int64_t rankPoints_ = 0;
  int64_t nextClaimAt_ = 0;
  struct RankRow {
    int64_t threshold = 0;
    std::array<int64_t, 5> rewards{};
  };
  std::vector<RankRow> ranks_;
  WalletChange changeWallet_;
  Clock now_;
  Points points_;
};

}  // namespace localserver
