#pragma once
// The local server's timed store, kept for the run: the timed offer and the
// seven-day pass of content/localserver/shop.json. 250010 answers the offer
// with its time left from the run's start and whether it was bought (an
// ended offer with no rewards), 250011 buys it once from the run's premium
// while it lasts, 360011 buys the pass (its time left
// while one runs, which a second purchase does not charge again), and
// 250008 answers the store timers as none running. The rotating shop of
// the file's "rotating" section answers 431001 (its offers with their sold
// marks, the featured offer, the wheel and the countdowns from the run's
// start), 431002 (a paid refresh from premium: every offer on sale again),
// 431003 (an offer bought once), 431004 with 1 (a wheel draw, the
// positions in turn) and with 2 (the featured offer bought once).
//
//   LocalShop shop(dataDir);  // throws when the file does not read
//   shop.Serve(core, changeWallet, now);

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

class LocalShop {
 public:
  static constexpr const char* kFile = "shop.json";
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;
  using Clock = std::function<int64_t()>;  // server seconds

  struct Offer {
    int32_t seconds = 0;  // its lifetime from the run's start
    int32_t percentOff = 0;
    int32_t regularPrice = 0;
    int32_t price = 0;
    std::string title;
    std::vector<std::array<int32_t, 2>> rewards;  // item key number, amount
  };
  struct Pass {
    int32_t price = 0;
    int32_t value = 0;
    int32_t seconds = 0;
    // What it gives, as the catalogue and the timed list show it: two
    // values and their durations in seconds.
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t secondsA = 0;
    int32_t secondsB = 0;
  };
  struct ShopItem {
    int32_t id = 0;
    int32_t kind = 0;
    int32_t count = 0;
    int32_t price = 0;
    int32_t discount = 0;
    int32_t seconds = 0;  // the featured offer's lifetime from the run's start
    bool sold = false;
  };
  struct Rotating {
    int32_t refreshPrice = 0;
    int32_t refreshSeconds = 0;
    int32_t drawPrice = 0;
    int32_t drawDiscount = 0;
    std::vector<ShopItem> offers;  // slots 1 to N
    ShopItem featured;
    std::vector<std::array<int32_t, 4>> wheel;  // item, amount, slot, kind
  };

  // Reads `dataDir`/shop.json; throws std::runtime_error naming the file
  // and the fault when it is missing or not of that shape.
  explicit LocalShop(const std::string& dataDir);

  // Answers 250008, 250010, 250011 and 360011 on `server` from now on;
  // purchases pay through `changeWallet`, time runs on `now`. The shop
  // must outlive the server's handlers.
  void Serve(game::FakeGameServer& server, WalletChange changeWallet, Clock now);

  const Offer& offer() const { return offer_; }
  const Pass& pass() const { return pass_; }
  const Rotating& rotating() const { return rotating_; }

  // The reply elements, as the protocol core sends them.
  game::JsonData OfferReply() const;
  game::JsonData BuyOfferReply();
  game::JsonData BuyPassReply();
  // The pass as the player's data reads it: its value while it runs (0
  // once it has ended) and its seconds left.
  std::array<int64_t, 2> PassCounters() const;
  // The pass runs `seconds` from now (0: it has ended); its seconds left
  // before.
  int64_t SetPassSecondsLeft(int64_t seconds);
  // Where the timed offer stands. An ended offer (its time run out, or an
  // end staged) answers no rewards and 0 seconds, so the client shows the
  // pass in its place, and sells nothing.
  enum class OfferState { OnSale, Sold, Ended };
  OfferState offerState() const;
  // The offer put in `state`, its state before: OnSale takes back a sale and
  // a staged end (an offer whose time ran out stays ended), Sold marks it
  // bought, Ended ends it now.
  OfferState SetOfferState(OfferState state);
  game::JsonData RotatingStateReply() const;
  game::JsonData PaidRefreshReply();
  game::JsonData BuyRotatingOfferReply(const game::JsonData& params);
  game::JsonData SpecialReply(const game::JsonData& params);

 private:
  std::array<int64_t, 2> PassCountersLocked() const;  // under mutex_
  int64_t OfferSecondsLeftLocked() const;             // under mutex_; 0 once ended
  OfferState OfferStateLocked() const;                // under mutex_

  Offer offer_;
  Pass pass_;
  Rotating rotating_;
  bool hasRotating_ = false;
  size_t nextWheelPosition_ = 0;
  mutable std::mutex mutex_;
  bool offerBought_ = false;
  bool offerEndStaged_ = false;
  int64_t startedAt_ = 0;
  int64_t passEnd_ = 0;
  WalletChange changeWallet_;
  Clock now_;
};

}  // namespace localserver
