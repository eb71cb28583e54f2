#pragma once
// The local server's achievements, from content/localserver/achievements.json,
// kept for the run: each listed achievement's state (0 in progress, 1 reached
// and claimable, 2 claimed), its count and the premium its claim pays. The
// load answers them; a claim of a claimable one marks it claimed, pays its
// premium into the wallet and answers its id; any other claim answers no id,
// which the client reads as a failed claim. Progress the client posts is
// taken and forgotten.
//
//   LocalAchievements achievements(dataDir);  // throws when the file does not read
//   achievements.Serve(server, signing, changeWallet);

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalAchievements {
 public:
  static constexpr const char* kFile = "achievements.json";
  static constexpr int32_t kClaimable = 1;
  static constexpr int32_t kClaimed = 2;
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;

  struct Record {
    int32_t id = 0;
    int32_t state = 0;
    int32_t count = 0;
    int32_t premium = 0;
  };

  // Reads `dataDir`/achievements.json (a list of id, state, count and
  // premium); throws std::runtime_error naming the file and the fault.
  explicit LocalAchievements(const std::string& dataDir);

  // Answers the load, claim, register and progress paths on `server`, signed
  // with `signing`; the records must outlive the server's handlers.
  void Serve(game::FakeGameServer& server, const std::string& signing, WalletChange changeWallet);

  // The reply texts, as the service sends them.
  std::string Load() const;
  // `params` as the client posted them (the achievement's id among them).
  std::string Claim(const std::vector<std::pair<std::string, std::string>>& params);

  std::vector<Record> records() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Record> records_;
  WalletChange changeWallet_;
};

}  // namespace localserver
