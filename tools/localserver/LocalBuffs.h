#pragma once
// The local server's timed buffs, kept for the run: the time-skip discount
// of content/localserver/buffs.json (type 71; the demo file names none),
// active for its seconds from the first time the run's clock is read for
// it. 350001 answers it as the buff list; while it lasts the
// instant upgrade prices the client sends are checked against the
// discounted price, rounded as the client rounds it.
//
//   LocalBuffs buffs(dataDir);  // throws when the file does not read
//   buffs.Serve(core, now);

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalBuffs {
 public:
  static constexpr const char* kFile = "buffs.json";
  static constexpr int32_t kDiscountType = 71;
  using Clock = std::function<int64_t()>;  // server seconds

  explicit LocalBuffs(const std::string& dataDir);

  // Answers 350001 on `server` from now on.
  void Serve(game::FakeGameServer& server, Clock now);

  game::JsonData BuffListReply() const;
  // The discount's percent at a server time; 0 outside it.
  int32_t DiscountPercent(int64_t now) const;
  // An amount less the discount, truncated, never below 1 (with no discount
  // the amount itself).
  int64_t ApplyDiscount(int64_t amount, int64_t now) const;

 private:
  mutable std::mutex mutex_;
  int32_t percent_ = 0;
  int64_t seconds_ = 0;
  // When the discount started; none before the clock was first read.
  int64_t StartLocked(int64_t now) const;
  mutable std::optional<int64_t> start_;
  Clock now_;
};

}  // namespace localserver
