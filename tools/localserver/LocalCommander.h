#pragma once
// The local server's commander roster, kept for the run: the records come
// from content/localserver/commanders.json. 180001 answers the roster,
// 180021 the variants not on sale, 180022 the offer period with its variant
// and commander percents.
//
//   LocalCommander roster(dataDir);  // throws when the file does not read
//   roster.Serve(core);

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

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
  };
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

  std::vector<Record> records() const;

  // The reply elements, as the protocol core sends them.
  game::JsonData RosterReply() const;
  game::JsonData UnavailableVariantsReply() const;
  game::JsonData OffersReply() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Record> records_;
  std::vector<int32_t> unavailableVariants_;
  int64_t offerStart_ = 0;
  int64_t offerEnd_ = 0;
  std::vector<Percent> variantOffers_;
  std::vector<Percent> commanderOffers_;
};

}  // namespace localserver
