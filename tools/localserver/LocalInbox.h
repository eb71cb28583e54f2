#pragma once
// The local server's reward inbox and board sign-up, kept for the run: the
// inbox's entries come from content/localserver/reward_inbox.json; 250004
// answers the states of the ids asked for, 250005 claims a claimable entry
// (it leaves the inbox and its reward goes into the run's wallet, whose
// resources 1, 2 and premium the reply carries), and 430011 sets or clears
// the player's board sign-up flag (a member's flag is answered and not kept).
//
//   LocalInbox inbox(dataDir);  // throws when the file does not read
//   inbox.Serve(core, changeWallet);

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalInbox {
 public:
  static constexpr const char* kFile = "reward_inbox.json";
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;

  struct Entry {
    std::string id;
    std::string state;
    Amounts reward{};
  };

  // Reads `dataDir`/reward_inbox.json; throws std::runtime_error naming the
  // file and the fault when it is missing or not of that shape.
  explicit LocalInbox(const std::string& dataDir);

  // Answers 250004, 250005 and 430011 on `server` from now on; claims pay
  // through `changeWallet`. The inbox must outlive the server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet);

  std::vector<Entry> entries() const;
  bool signedUp() const;

  // The reply elements, as the protocol core sends them.
  game::JsonData StatesReply(const game::JsonData& params) const;
  game::JsonData ClaimReply(const game::JsonData& params);
  game::JsonData SignUpReply(const game::JsonData& params, const std::string& ownUserId);

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  bool signedUp_ = false;
  WalletChange changeWallet_;
};

}  // namespace localserver
