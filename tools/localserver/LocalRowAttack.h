#pragma once
// The local server's side of an attack started from a battle list row:
// the battle counters the search waits for (120004: the attacks this server
// searched for as the battles fought, none won, as it judges no report;
// any other name is left out), the
// attack value's check (210006, always "may attack"), the search for
// the player the row names (210002: that player as the opponent, with the
// battle's time limit and the player's wallet, or no opponent for a name
// the lists do not hold; a search that names nobody, the battle hub's, finds
// the rows' players that have a base in turn and costs nothing here),
// that player's base (140013) and exchange lists (370005, none), and the
// battle's phase reports (210004: the phase taken, the wallet and capped
// points as the server holds them; a friendly battle moves neither), the
// message a player leaves the opponent of a battle (210017: kept, refused
// with code 1 for a battle no search gave or an empty text), from content/localserver/battle_lists.json
// (`bases`: user id to layout rows, the form the clan war's bases take).
// The base's spawn entries come with the demo player's 210003 reply.
//
//   ServeRowAttacks(server, dataDir, otherBases);  // throws when the file does not read

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalRowAttack {
 public:
  static constexpr const char* kBasesKey = "bases";
  static constexpr const char* kLootKey = "loot";
  // A row's battle lasts three minutes.
  static constexpr int32_t kTimeLimitSeconds = 180;
  // The only answer the check gives: the attack may start.
  static constexpr int32_t kMayAttack = 1;

  using Wallet = std::array<int64_t, 4>;
  // What the player holds: the wallet and the capped points.
  struct Holdings {
    Wallet wallet{};
    int64_t cappedPoints = 0;
  };

  struct Opponent {
    std::string userId;
    std::string name;
    int32_t level = 0;
    std::vector<std::string> base;
    // What the base offers to loot, resources 1 to 3 ("loot"); with none an
    // attack's loot star is earned from its start.
    std::array<int32_t, 3> loot{};
  };

  // Reads `dataDir`/battle_lists.json; throws std::runtime_error naming the
  // file and the fault (a base row that is not a text, a base for a player
  // no row names).
  explicit LocalRowAttack(const std::string& dataDir);

  game::JsonData AttackValue() const;
  // Refused (code 1) for a battle id no search of this server gave.
  game::JsonData PhaseReport(const game::JsonData& params, const Holdings& holdings) const;
  game::JsonData NamedValues(const game::JsonData& params) const;
  // `holdings` is the wallet the reply tells the player.
  game::JsonData Search(const game::JsonData& params, const Holdings& holdings);
  // The base of a row's player; none for another id.
  std::optional<game::JsonData> Base(const game::JsonData& params) const;
  // A message to a searched battle's opponent, kept; code 1 for another
  // battle, a player no row names or a blank text.
  game::JsonData BattleMessage(const game::JsonData& params);
  struct Message {
    int64_t battleId = 0;
    std::string userId;
    std::string text;
  };
  const std::vector<Message>& messages() const { return messages_; }
  // A row's player trades nothing; none for another id.
  std::optional<game::JsonData> Inventory(const game::JsonData& params) const;

  const std::map<std::string, Opponent>& opponents() const { return opponents_; }

 private:
  // The "loot" of the file: amounts by the user id of a row's player.
  void ReadLoot(const game::JsonObject& object, const std::string& path);

  // The next of the players with a base, in user id order and round again;
  // none when no player has one.
  const Opponent* NextWithBase();

  std::map<std::string, Opponent> opponents_;
  int64_t nextBattleId_ = 8001;  // the first battle id
  int64_t anySearches_ = 0;      // the searches that named nobody
  std::vector<Message> messages_;
};

// What another player's base and lists are when no row names the player
// (the clan war's), each none for a player it does not know either.
struct OtherPlayers {
  std::function<std::optional<game::JsonData>(const game::JsonData&)> base;
  std::function<std::optional<game::JsonData>(const game::JsonData&)> inventory;
  // The player's holdings as the phase reports give them.
  std::function<LocalRowAttack::Holdings()> holdings;
};

// Answers 120004, 210006, 210002, 140013, 370005, 210004 and 210017 on `server` from now
// on; a player the rows do not name is asked of `others`, else the empty
// list.
void ServeRowAttacks(game::FakeGameServer& server, const std::string& dataDir, OtherPlayers others);

}  // namespace localserver
