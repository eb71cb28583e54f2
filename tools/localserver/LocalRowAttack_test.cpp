// An attack from a battle list row, on the demo file, read back with the
// client's own messages: the row's player is found with a time limit, the
// base the loading asks for holds the building the demo's spawn entry
// binds to, the loading's garrison request reads (its owner must be a
// decimal id), and the phase reports answer only the battles searched.

#include "tools/localserver/LocalRowAttack.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "game/net/NamedValueNames.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/net/messages/base/EntryListModeRequest.h"
#include "game/net/messages/battles/BattleMessageRequest.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/battles/OpponentSearchRequest.h"
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"
#include "game/net/messages/battles/ProfileValueRequest.h"
#include "game/net/messages/player/NamedValuesRequest.h"
#include "tools/localserver/LocalServer.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// The tests run on the real content files in this directory, so a change to the demo data can fail
// them without a change to the code.
const std::string kContentDir = LOCALSERVER_TEST_CONTENT_DIR;

// Builds a request's parameters by hand. When a key is given twice, the later value stays.
JsonData Params(std::initializer_list<std::pair<std::string_view, JsonData>> fields) {
  JsonObject object;
  for (const auto& [key, value] : fields) object.insert_or_assign(std::string(key), value);
  return JsonData(std::move(object));
}

// Needs an element whose code is a JSON integer, as the lookup is used unchecked.
int64_t CodeOf(const JsonData& element) { return *element.Get<JsonObject>().find(K::kCode)->If<int64_t>(); }
// The pointer leads into the element, so it is good only as long as that lives. Passing a
// temporary works when the reply is read within the same expression.
const JsonData* DataOf(const JsonData& element) { return element.Get<JsonObject>().find(K::kData); }

// Wallet amounts 1 to 3, then premium, then the capped points. The values all differ, so an amount
// sent under the wrong key shows up in the tests.
const LocalRowAttack::Holdings kHeld{{4000, 3000, 0, 250}, 35};

// The first row's player.
std::string FirstRowsPlayer(const LocalRowAttack& attack) {
  // The map is ordered by user id as text, so this is the lowest such id with a base, where "10"
  // comes before "9", and not the row that stands first in the file.
  for (const auto& [id, opponent] : attack.opponents()) {
    if (!opponent.base.empty()) return id;
  }
  return {};
}

// Follows the client's steps in order: the check, the search, the base, the lists. Each reply is
// read by the client's own request class, so a key or format the client can't read fails here.
TEST(LocalRowAttackTest, TheRowsPlayerIsFoundOnABaseThatHoldsTheBuildingTheSpawnEntryBindsTo) {
  LocalRowAttack attack(kContentDir);
  const std::string target = FirstRowsPlayer(attack);
  ASSERT_FALSE(target.empty()) << "a row's player has a base to attack";

  game::ProfileValueRequest check(nullptr);
  const JsonData value = attack.AttackValue();
  ASSERT_TRUE(check.ReadReply(&value));
  EXPECT_EQ(check.value, LocalRowAttack::kMayAttack);

  game::OpponentSearchRequest search(nullptr);
  // The kind goes along as in a client's request, but Search looks only at the opponent id.
  const JsonData found = attack.Search(Params({{K::kOpponentId, JsonData(target)}, {K::kKind, JsonData(int64_t{1})}}),
                                       kHeld);
  ASSERT_EQ(CodeOf(found), 0);
  ASSERT_TRUE(search.ReadReply(DataOf(found)));
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.opponentUserId, target);
  EXPECT_EQ(search.opponentName, attack.opponents().at(target).name);
  EXPECT_GT(search.flowValue, 0) << "the battle has a time limit";
  // The client takes resources 1, 2 and premium from the search's reply.
  EXPECT_EQ((std::array<int32_t, 3>{search.wallet1, search.wallet2, search.walletPremium}),
            (std::array<int32_t, 3>{4000, 3000, 250}))
      << "a reply that left the wallet out would zero the player's";
  // The base's loot, which a battle left before taking any loses.
  const std::array<int32_t, 3>& loot = attack.opponents().at(target).loot;
  EXPECT_EQ((std::array<int32_t, 3>{search.recordValue1, search.recordValue2, search.recordValue3}), loot);
  EXPECT_GT(loot[0] + loot[1] + loot[2], 0) << "the demo's first row's base offers loot";

  game::BaseLayoutModeRequest base(nullptr);
  // Kept in a variable because DataOf below points into it.
  const std::optional<JsonData> rows = attack.Base(Params({{K::kPlayerId, JsonData(target)}}));
  ASSERT_TRUE(rows.has_value());
  ASSERT_TRUE(base.ReadReply(DataOf(*rows)));
  std::string error;
  auto player = DemoPlayer::Load(engine::PathCombine(kContentDir, LocalServer::kPlayerFile), error);
  ASSERT_TRUE(player) << error;
  game::OpponentBaseRequest spawnEntries(nullptr);
  // The spawn entries come from the demo player's file and the base from the battle lists, so this
  // is where the two files are held to agree.
  ASSERT_TRUE(spawnEntries.ReadReply(&player->replies.at(game::OpponentBaseRequest::kCommand)));
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(spawnEntries.pairListA.empty());
  for (const auto& pair : spawnEntries.pairListA) {
    bool held = false;
    // A layout row's first field is a text, so the building number is turned into one: 12 matches
    // "12" but not "012".
    for (const game::LayoutTextEntry& entry : base.layouts) held = held || entry.fields[0] == std::to_string(pair.second);
    EXPECT_TRUE(held) << "the base holds building " << pair.second;
  }

  // The loading's garrison request names the player; its reply reads only
  // for a decimal id.
  game::EntryListModeRequest garrisons(nullptr);
  garrisons.userId = target;
  const std::optional<JsonData> lists = attack.Inventory(Params({{K::kPlayerId, JsonData(target)}}));
  ASSERT_TRUE(lists.has_value());
  // An empty list stands in for the server's reply here, which leaves the user id set above as
  // what decides whether the reading succeeds.
  const JsonData none{game::JsonList{}};
  EXPECT_TRUE(garrisons.ReadReply(&none)) << "the user id " << target << " is decimal";
}

TEST(LocalRowAttackTest, OnlyARowsPlayerAndOnlyASearchedBattleAreAnswered) {
  LocalRowAttack attack(kContentDir);
  const std::string target = FirstRowsPlayer(attack);
  game::OpponentSearchRequest nobody(nullptr);
  // Relies on the demo lists having no player with the id 77; adding one would break this test and
  // the message test below.
  const JsonData missing = attack.Search(Params({{K::kOpponentId, JsonData(std::string("77"))}}), kHeld);
  ASSERT_TRUE(nobody.ReadReply(DataOf(missing)));
  EXPECT_FALSE(nobody.found);
  EXPECT_FALSE(attack.Base(Params({{K::kPlayerId, JsonData(std::string("77"))}})).has_value());
  EXPECT_FALSE(attack.Inventory(Params({{K::kPlayerId, JsonData(std::string("77"))}})).has_value());

  game::OpponentSearchRequest search(nullptr);
  // The first search that succeeds on this object, so its battle is 8001: the failed one above
  // took no id.
  ASSERT_TRUE(search.ReadReply(DataOf(attack.Search(Params({{K::kOpponentId, JsonData(target)}}), kHeld))));
  // The refused cases sit right at the limits. With battle 8001 the next id, 8002, has not been
  // given yet, and phase 4 is the first past the last.
  const struct {
    const char* name;
    int64_t battleId;
    int64_t phase;
    int64_t code;
  } cases[] = {
      {"the searched battle's last phase", search.battleId, 3, 0},
      {"its first phase", search.battleId, 1, 0},
      {"a battle no search gave", search.battleId + 1, 3, 1},
      {"a phase past the last", search.battleId, 4, 1},
  };
  for (const auto& c : cases) {
    // The battle id is sent as a text and the phase as a number, so both ways of reading a
    // parameter are used.
    const JsonData reply = attack.PhaseReport(
        Params({{K::kBattleId, JsonData(std::to_string(c.battleId))}, {K::kStatus, JsonData(c.phase)}}), kHeld);
    ASSERT_EQ(CodeOf(reply), c.code) << c.name;
    // A refusal is sent with its code alone, so there is no wallet to compare.
    if (c.code != 0) continue;
    game::PlayerBattlePhaseRequest phase(nullptr);
    ASSERT_TRUE(phase.ReadReply(DataOf(reply))) << c.name;
    EXPECT_EQ(phase.resultStatus, c.phase) << c.name;
    EXPECT_EQ(phase.wallet1, 4000) << c.name;
    EXPECT_EQ(phase.walletPremium, 250) << c.name;
    EXPECT_EQ(phase.cappedPoints, 35) << c.name << ": a report that left it out would zero the player's points";
  }

  // The search waits for the battle counters: the one attack searched above.
  game::NamedValuesRequest counters(nullptr);
  counters.valueNames = {std::string(game::NamedValueNames::kBattlesFought),
                         std::string(game::NamedValueNames::kBattlesWon)};
  // The request writes its own parameters, which checks that the server finds the names under the
  // key the client uses.
  const std::optional<JsonData> sent = counters.GetParams();
  ASSERT_TRUE(sent.has_value());
  const JsonData values = attack.NamedValues(*sent);
  ASSERT_TRUE(counters.ReadReply(&values));
  // One, not two: the search for 77 found nobody and isn't counted, and the phase reports don't
  // move the counter.
  EXPECT_EQ(*counters.values->find(std::string(game::NamedValueNames::kBattlesFought)), 1);
  EXPECT_EQ(*counters.values->find(std::string(game::NamedValueNames::kBattlesWon)), 0);
}

TEST(LocalRowAttackTest, ASearchNamingNobodyFindsThePlayersWithABaseInTurnEachInANewBattle) {
  LocalRowAttack attack(kContentDir);
  // Collected from the same map in the same order as the server's own turn, so the index alone
  // tells who is expected.
  std::vector<std::string> withBase;
  for (const auto& [id, opponent] : attack.opponents()) {
    if (!opponent.base.empty()) withBase.push_back(id);
  }
  ASSERT_FALSE(withBase.empty());
  std::vector<int64_t> battles;
  // One search more than there are players, to see the turn start over: with three players the
  // indexes are 0, 1, 2, 0. Even with one player this makes two battles to compare.
  for (size_t i = 0; i < withBase.size() + 1; ++i) {
    game::OpponentSearchRequest search(nullptr);
    // The opponent's id is left unset, which makes this a search that names nobody.
    search.searchKind = 1;
    const std::optional<JsonData> sent = search.GetParams();
    ASSERT_TRUE(sent.has_value());
    ASSERT_TRUE(search.ReadReply(DataOf(attack.Search(*sent, kHeld))));
    ASSERT_TRUE(search.found) << "search " << i;
    EXPECT_EQ(search.opponentUserId, withBase[i % withBase.size()]) << "search " << i << ": round again after the last";
    EXPECT_EQ(search.wallet2, 3000);
    // Whoever is found this way must have a base to load, or the battle could not go on.
    EXPECT_TRUE(attack.Base(Params({{K::kPlayerId, JsonData(search.opponentUserId)}})).has_value());
    battles.push_back(search.battleId);
  }
  // Ids only go up, so comparing the ends is enough: with three players they are 8001 and 8004.
  EXPECT_NE(battles.front(), battles.back()) << "each search is a battle of its own";
}

TEST(LocalRowAttackTest, AMessageIsKeptOnlyForASearchedBattlesOpponentAndAText) {
  LocalRowAttack attack(kContentDir);
  const std::string target = FirstRowsPlayer(attack);
  game::OpponentSearchRequest search(nullptr);
  ASSERT_TRUE(search.ReadReply(DataOf(attack.Search(Params({{K::kOpponentId, JsonData(target)}}), kHeld))));
  // Each refused case differs from the accepted one in a single field, so a failure points at the
  // check for that field.
  const struct {
    const char* name;
    int64_t battleId;
    std::string userId;
    std::string text;
    int64_t code;
  } cases[] = {
      {"the searched battle's opponent", search.battleId, target, "Well fought", 0},
      {"a battle no search gave", search.battleId + 1, target, "Well fought", 1},
      {"a player no row names", search.battleId, "77", "Well fought", 1},
      {"a blank text", search.battleId, target, " \n", 1},
  };
  for (const auto& c : cases) {
    game::BattleMessageRequest message(nullptr);
    message.opponentUserId = c.userId;
    message.battleId = c.battleId;
    message.messageText = c.text;
    const std::optional<JsonData> sent = message.GetParams();
    // The client's request is built for the blank text too, so it is the server that has to refuse
    // it.
    ASSERT_TRUE(sent.has_value()) << c.name;
    EXPECT_EQ(CodeOf(attack.BattleMessage(*sent)), c.code) << c.name;
  }
  // Just the first case may leave a message; the count shows that a refused one is not stored
  // despite its code.
  ASSERT_EQ(attack.messages().size(), 1u);
  EXPECT_EQ(attack.messages()[0].battleId, search.battleId);
  EXPECT_EQ(attack.messages()[0].userId, target);
  EXPECT_EQ(attack.messages()[0].text, "Well fought");
}

}  // namespace
}  // namespace localserver
