#pragma once
// The local server's answers to the building windows, kept for the run:
// the garrisons (140041 lists what 140042 saved, by building), the
// commander posts' assignments (140025), and the building boosts bought
// for premium (360014, priced from building_boosts.csv beside the player
// file and refused at any other price or without the premium; 360015 lists
// the boosts running, each by its target, until its end), and the avatar
// chosen (120017: an id of avatars.csv beside the player file is kept, any
// other refused).
//
//   LocalBaseWindows windows(dataDir);
//   windows.Serve(core, changeWallet, now);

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

class LocalBaseWindows {
 public:
  static constexpr const char* kBoostFile = "building_boosts.csv";
  static constexpr const char* kAvatarFile = "avatars.csv";
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  using Clock = std::function<int64_t()>;  // seconds

  struct BoostOption {
    int32_t durationSeconds = 0;
    int32_t price = 0;
  };

  // Reads the boost options of `dataDir`; none when the file does not read.
  explicit LocalBaseWindows(const std::string& dataDir);

  // Answers 120017, 140025, 140041, 140042, 360014 and 360015 on `server` from now
  // on; purchases pay through `changeWallet`. This must outlive the
  // server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet, Clock now);

  // The reply elements, as the protocol core sends them.
  game::JsonData GarrisonsReply() const;
  game::JsonData SaveGarrisonReply(const game::JsonData& params);
  game::JsonData AssignReply(const game::JsonData& params);
  game::JsonData BuyBoostReply(const game::JsonData& params);
  game::JsonData BoostsReply() const;
  game::JsonData SetAvatarReply(const game::JsonData& params);

  std::vector<int32_t> Garrison(int32_t buildingId) const;
  // Stations a garrison as a save of 140042 would (the base's start).
  void SetGarrison(int32_t buildingId, std::vector<int32_t> unitTypes);
  int32_t Stationed(int32_t slotId) const;
  // The avatar last chosen; 0 before any.
  int32_t Avatar() const;

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, BoostOption> options_;     // by row id
  std::map<int32_t, std::vector<int32_t>> garrisons_;  // unit types by building
  std::map<int32_t, int32_t> stationed_;       // commander by post
  std::map<int32_t, int64_t> boostEnds_;       // end second by target
  std::vector<int32_t> avatarIds_;             // the avatar table's ids
  int32_t avatar_ = 0;
  WalletChange changeWallet_;
  Clock now_;
};

}  // namespace localserver
