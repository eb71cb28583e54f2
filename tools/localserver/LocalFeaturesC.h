#pragma once
// The local server's timed entries, kept for the run, from
// content/localserver/features_c.json: the timed entry list (200001), the
// owned entries that stand for them (190001), a commander's three skill
// slots (180005: the entries it names are carried, the others it held are
// let go) and the conversion of an owned entry (190002: the entry and its
// timed entry go, and resource 1 takes the entry's level times the file's
// factor). The slot and conversion replies carry the run's wallet.
//
//   ServeFeaturesC(server, dataDir, changeWallet);  // throws when the file does not read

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

class LocalFeaturesC {
 public:
  static constexpr const char* kFile = "features_c.json";
  using Amounts = std::array<int64_t, 4>;
  using WalletChange = std::function<Amounts(const Amounts& delta)>;

  // Reads `dataDir`/features_c.json; throws std::runtime_error naming the
  // file and the fault.
  explicit LocalFeaturesC(const std::string& dataDir);
  ~LocalFeaturesC();

  game::JsonData TimedEntryList() const;
  game::JsonData EntryList() const;
  // The parameters as the client sends them; a refused request changes
  // nothing and answers the wallet as it stands.
  game::JsonData SlotUpdate(const game::JsonData& params, const WalletChange& changeWallet);
  game::JsonData Conversion(const game::JsonData& params, const WalletChange& changeWallet);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Answers the four commands on `server` from the file; the handlers keep
// the state.
void ServeFeaturesC(game::FakeGameServer& server, const std::string& dataDir, LocalFeaturesC::WalletChange changeWallet);

}  // namespace localserver
