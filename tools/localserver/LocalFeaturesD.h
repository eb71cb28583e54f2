#pragma once
// The local server's inbox, challenge marks and friendly-battle record,
// from content/localserver/features_d.json. The inbox
// is kept for the run: its list (420001), read marks (420002), one entry's
// claim (420003) and every entry's (420004), deletion (420005: refused while
// an attachment waits), counters (420006) and purge of expired entries
// (420007). Attachments of the file's wallet items pay into the run's
// wallet once; others are shown and claimed only (the demo keeps no
// inventory). Times are given in the file as seconds from now.
// The chat's challenge post (450001: refused without a text) and marks
// (450006) and the friendly-battle record (210014) answer from the file. The demo's
// record counts no unseen defense (its first counter), so no report opens
// over the home screen at every boot. The day's timed notice (270001) is
// none unless one is set for a run, for the same reason.
//
//   ServeFeaturesD(server, dataDir, clock, changeWallet);  // throws when the file does not read

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalFeaturesD {
 public:
  static constexpr const char* kFile = "features_d.json";
  static constexpr int32_t kCommands[] = {420001, 420002, 420003, 420004, 420005, 420006,
                                          420007, 450001, 450006, 210014, 270001};
  // Resources 1 to 3, then premium, as the local server's wallet.
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;

  // Reads `dataDir`/features_d.json; throws std::runtime_error naming the
  // file and the fault.
  LocalFeaturesD(const std::string& dataDir, std::function<int64_t()> now, WalletChange changeWallet);
  ~LocalFeaturesD();

  // The reply payload of one of kCommands to the parameters the client sent.
  game::JsonData Reply(int32_t command, const game::JsonData& params);

  // A link message first in the inbox, unread, sent now (the main job's
  // tour shows the inbox's Link button with it); its id.
  int64_t AddLinkMessage(std::string linkText, std::string body, int64_t expiresIn);
  // The message leaves the inbox, whatever it holds.
  void RemoveMessage(int64_t id);
  // The record's count of unseen defences (its first counter), as a base
  // attacked while its player was away has it; the count it had.
  int64_t SetUnseenDefences(int64_t count);
  // The whole record a defence report reads (the unseen defences, the three
  // amounts taken, the points change, the three rewards): the record it had.
  using ReportCounters = std::array<int64_t, 8>;
  ReportCounters SetReportCounters(const ReportCounters& counters);
  // The day's timed notice from now for `seconds`, under its id; 0 seconds:
  // none.
  void SetDayNotice(int32_t id, std::string title, std::string text, int64_t seconds);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Answers kCommands on `server` from now on; the handlers share the state
// returned.
std::shared_ptr<LocalFeaturesD> ServeFeaturesD(game::FakeGameServer& server, const std::string& dataDir,
                                               std::function<int64_t()> now, LocalFeaturesD::WalletChange changeWallet);

}  // namespace localserver
