/*
 * Loads the players of the battle lists' two sides with their bases and loot, then answers the
 * commands of an attack on one of them. ServeRowAttacks builds one LocalRowAttack and hands it to
 * the reply handlers, which keep it alive between them. A search gives out the next battle id, and
 * phase reports and messages are accepted only for ids already given, so a search has to come
 * first. The handlers that touch the id counter or the kept messages run under one mutex. Base and
 * list requests try the rows' players first, then the callbacks in OtherPlayers, then fall back to
 * an empty list.
 */
#include "tools/localserver/LocalRowAttack.h"

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/net/NamedValueNames.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalBattleLists.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::Refuse;
using params::S;
using params::TextOf;
using params::TextParam;
using params::Whole;
namespace K = game::ProtocolKeys;

constexpr int32_t kSearchCommand = 210002;
constexpr int32_t kAttackValueCommand = 210006;
constexpr int32_t kBaseCommand = 140013;
constexpr int32_t kNamedValuesCommand = 120004;
constexpr int32_t kInventoryCommand = 370005;
constexpr int32_t kPhaseCommand = 210004;
constexpr int32_t kMessageCommand = 210017;
// The one refusal code of PhaseReport and BattleMessage. It also covers a phase out of range, a
// player no row names and a blank text, so a caller can't tell these apart by the code.
constexpr int32_t kUnknownBattle = 1;
// Phases 1 to 3 are accepted. 0 stays outside because IntParam gives 0 for a missing or unreadable
// status.
constexpr int32_t kFinalPhase = 3;
// Has to equal the starting value of nextBattleId_ in the header. The ids given so far are those
// from here up to, but not including, nextBattleId_, and the count of battles fought is the
// difference of the two.
constexpr int64_t kFirstBattleId = 8001;

}  // namespace

// The rows are read before the loot and the bases, because both of those are looked up in
// opponents_ by user id and refuse the file when the player isn't there yet.
LocalRowAttack::LocalRowAttack(const std::string& dataDir) {
  std::string path;
  const JsonData root = LocalBattleLists::ReadFile(dataDir, path);
  const JsonObject& object = root.Get<JsonObject>();
  // The list key, both sides and their entries must be present by this point, as the results of
  // find are used directly.
  const JsonObject& lists = object.find(LocalBattleLists::kListsKey)->Get<JsonObject>();
  for (std::string_view side : {K::kFriendSideA, K::kFriendSideB}) {
    for (const JsonData& entry : lists.find(S(side))->Get<JsonObject>().find(S(K::kEntries))->Get<JsonList>()) {
      const JsonObject& e = entry.Get<JsonObject>();
      Opponent opponent;
      opponent.userId = TextOf(e, K::kUserIdText, path);
      opponent.name = TextOf(e, K::kNickname, path);
      opponent.level = static_cast<int32_t>(Whole(e, K::kLevel, path));
      // A player who stands in both lists keeps the row met first, side A before side B: level 12
      // in A and 14 in B stays 12. try_emplace leaves the later row unused.
      opponents_.try_emplace(opponent.userId, std::move(opponent));
    }
  }
  ReadLoot(object, path);
  const JsonData* bases = object.find(S(kBasesKey));
  // A file without bases is accepted. The players can still be searched by id, but a search that
  // names nobody then finds no one.
  if (bases == nullptr) return;
  if (!bases->IsObject()) Refuse(path, "\"bases\" is not an object");
  for (const auto& [userId, rows] : bases->Get<JsonObject>()) {
    const auto opponent = opponents_.find(userId);
    if (opponent == opponents_.end()) Refuse(path, "the base of \"" + userId + "\" belongs to no row");
    const JsonList* list = rows.If<JsonList>();
    if (list == nullptr) Refuse(path, "the base of \"" + userId + "\" is not a list");
    for (const JsonData& row : *list) {
      const std::string* text = row.If<std::string>();
      if (text == nullptr) Refuse(path, "a row of the base of \"" + userId + "\" is not a text");
      // The rows keep the file's order. An empty list passes too and leaves the player the same as
      // one with no base entry.
      opponent->second.base.push_back(*text);
    }
  }
}

// Fills in the loot of players already in opponents_. Players the section doesn't mention keep
// three zeros, and so does everyone when the section is absent.
void LocalRowAttack::ReadLoot(const JsonObject& object, const std::string& path) {
  const JsonData* loot = object.find(S(kLootKey));
  if (loot == nullptr) return;
  if (!loot->IsObject()) Refuse(path, "\"loot\" is not an object");
  for (const auto& [userId, amounts] : loot->Get<JsonObject>()) {
    const auto opponent = opponents_.find(userId);
    if (opponent == opponents_.end()) Refuse(path, "the loot of \"" + userId + "\" belongs to no row");
    const JsonList* list = amounts.If<JsonList>();
    // The size is checked against the fixed array before the loop, so the index below can't run
    // past its end.
    if (list == nullptr || list->size() != opponent->second.loot.size()) {
      Refuse(path, "the loot of \"" + userId + "\" is not three amounts");
    }
    for (size_t i = 0; i < list->size(); ++i) {
      const int64_t* amount = (*list)[i].If<int64_t>();
      // The upper bound keeps the cast below exact: 2147483647 is taken, 2147483648 refuses the
      // file. An amount written as a text is refused as well.
      if (amount == nullptr || *amount < 0 || *amount > std::numeric_limits<int32_t>::max()) {
        Refuse(path, "a loot amount of \"" + userId + "\" is not a whole amount");
      }
      opponent->second.loot[i] = static_cast<int32_t>(*amount);
    }
  }
}

JsonData LocalRowAttack::AttackValue() const {
  return JsonData(JsonObject{{S(K::kProfileValue), params::Text(kMayAttack)}});
}

// Goes through the names asked for and answers those it knows. Parameters without a list of names
// give an empty object, not an error, and an entry that is not a text is skipped.
JsonData LocalRowAttack::NamedValues(const JsonData& params) const {
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* names = object != nullptr ? object->find(K::kValueNames) : nullptr;
  const JsonList* list = names != nullptr ? names->If<JsonList>() : nullptr;
  JsonObject values;
  if (list == nullptr) return JsonData(std::move(values));
  for (const JsonData& name : *list) {
    const std::string* text = name.If<std::string>();
    if (text == nullptr) continue;
    // A name this server keeps no count of is left out.
    if (*text == game::NamedValueNames::kBattlesFought) {
      // Counts the searches that found an opponent, since only those take an id. After three of
      // them nextBattleId_ is 8004 and the answer is 3.
      values.insert_or_assign(*text, params::Text(nextBattleId_ - kFirstBattleId));
    } else if (*text == game::NamedValueNames::kBattlesWon) {
      values.insert_or_assign(*text, params::Text(0));
    }
  }
  return JsonData(std::move(values));
}

const LocalRowAttack::Opponent* LocalRowAttack::NextWithBase() {
  // Built afresh on each call from the map, so the order is that of the user ids as texts. The
  // pointers stay good because map entries don't move.
  std::vector<const Opponent*> withBase;
  for (const auto& [id, opponent] : opponents_) {
    if (!opponent.base.empty()) withBase.push_back(&opponent);
  }
  // Has to come before the remainder below, which would otherwise divide by zero.
  if (withBase.empty()) return nullptr;
  // With two players the counter values 0, 1, 2 pick the first, the second and the first again.
  // Searches that name a player don't move this counter.
  return withBase[static_cast<size_t>(anySearches_++ % static_cast<int64_t>(withBase.size()))];
}

// Changes state: a found opponent uses up a battle id, and a search without a name also moves the
// turn. The caller therefore holds the mutex.
JsonData LocalRowAttack::Search(const JsonData& params, const Holdings& holdings) {
  const std::string target = TextParam(params, K::kOpponentId);
  const Opponent* found = nullptr;
  if (target.empty()) {
    found = NextWithBase();
  } else if (const auto named = opponents_.find(target); named != opponents_.end()) {
    found = &named->second;
  }
  // No opponent: a payload that is no object.
  if (found == nullptr) return FakeGameServer::Element(0, JsonData(JsonList{}));
  const Opponent& o = *found;
  const Wallet& w = holdings.wallet;
  // The id is taken only here, past the return for no opponent, so a failed search uses none up.
  // The first success sends 8001 and leaves 8002 as the next.
  return FakeGameServer::Element(0, JsonData(JsonObject{{S(K::kBattleId), params::Text(nextBattleId_++)},
                                                        {S(K::kOpponentId), JsonData(o.userId)},
                                                        {S(K::kName), JsonData(o.name)},
                                                        {S(K::kAvatar), JsonData(S(""))},
                                                        {S(K::kLevel), params::Text(o.level)},
                                                        {S(K::kFlowValue), params::Text(kTimeLimitSeconds)},
                                                        {S(K::kRecordValue1), params::Text(o.loot[0])},
                                                        {S(K::kRecordValue2), params::Text(o.loot[1])},
                                                        {S(K::kRecordValue3), params::Text(o.loot[2])},
                                                        {S(K::kWallet1), params::Text(w[0])},
                                                        {S(K::kWallet2), params::Text(w[1])},
                                                        {S(K::kWallet3), params::Text(w[2])},
                                                        {S(K::kPremium), params::Text(w[3])}}));
}

std::optional<JsonData> LocalRowAttack::Base(const JsonData& params) const {
  const auto found = opponents_.find(TextParam(params, K::kPlayerId));
  // A row's player without a base is treated like an unknown one, so that the handler goes on to
  // ask the other source instead of sending an empty base.
  if (found == opponents_.end() || found->second.base.empty()) return std::nullopt;
  JsonList rows;
  for (const std::string& row : found->second.base) rows.push_back(JsonData(row));
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

JsonData LocalRowAttack::PhaseReport(const JsonData& params, const Holdings& holdings) const {
  int64_t battleId = 0;
  // The id may come as a text or as a JSON number, as TextParam turns both into text before the
  // parse.
  const bool read = engine::TryParseInt64(TextParam(params, K::kBattleId), battleId);
  const int32_t phase = params::IntParam(params, K::kStatus);
  // After one search nextBattleId_ is 8002, so only 8001 passes. Nothing is stored about a phase,
  // so the same one can be reported again and in whatever order.
  if (!read || battleId < kFirstBattleId || battleId >= nextBattleId_ || phase < 1 || phase > kFinalPhase) {
    return FakeGameServer::Element(kUnknownBattle);
  }
  const Wallet& w = holdings.wallet;
  return FakeGameServer::Element(0, JsonData(JsonObject{{S(K::kStatus), params::Text(phase)},
                                                        {S(K::kWallet1), params::Text(w[0])},
                                                        {S(K::kWallet2), params::Text(w[1])},
                                                        {S(K::kWallet3), params::Text(w[2])},
                                                        {S(K::kPremium), params::Text(w[3])},
                                                        {S(K::kCappedPoints), params::Text(holdings.cappedPoints)}}));
}

JsonData LocalRowAttack::BattleMessage(const JsonData& params) {
  // An id that can't be read comes back as 0, which lies below the first battle id and is refused
  // by the range check.
  const int64_t battleId = params::LongParam(params, K::kBattleId);
  const std::string text = TextParam(params, K::kMessageText);
  const auto opponent = opponents_.find(TextParam(params, K::kOpponentId));
  if (battleId < kFirstBattleId || battleId >= nextBattleId_ || opponent == opponents_.end() ||
      text.find_first_not_of(" \t\r\n") == std::string::npos) {
    return FakeGameServer::Element(kUnknownBattle);
  }
  // The text is kept as sent. Blanks around it are not trimmed; they only matter for the check
  // above.
  messages_.push_back({battleId, opponent->first, text});
  return FakeGameServer::Element(0);
}

std::optional<JsonData> LocalRowAttack::Inventory(const JsonData& params) const {
  // Asks only whether a row names the player, with or without a base. The reply is an empty
  // object, unlike the empty list the handler sends when nobody knows the id.
  if (opponents_.find(TextParam(params, K::kPlayerId)) == opponents_.end()) return std::nullopt;
  return FakeGameServer::Element(0, JsonData(JsonObject{}));
}

void ServeRowAttacks(FakeGameServer& server, const std::string& dataDir, OtherPlayers others) {
  // Shared by the handlers below, which outlive this call. The constructor throws on a bad file
  // before a reply is set, so the server is left as it was.
  auto attack = std::make_shared<LocalRowAttack>(dataDir);
  // The server's threads share the battle id counter.
  auto mutex = std::make_shared<std::mutex>();
  server.SetReply(kAttackValueCommand,
                  [attack](const FakeGameServer::Command&) { return FakeGameServer::Element(0, attack->AttackValue()); });
  server.SetReply(kNamedValuesCommand, [attack, mutex](const FakeGameServer::Command& c) {
    std::lock_guard lock(*mutex);
    return FakeGameServer::Element(0, attack->NamedValues(c.params));
  });
  // The searches and the phase reports both tell the player's holdings.
  auto holdings = std::make_shared<std::function<LocalRowAttack::Holdings()>>(std::move(others.holdings));
  // An empty callback is tested first because calling it would throw. The replies then tell zeros
  // for the wallet and the points.
  const auto held = [holdings] { return *holdings ? (*holdings)() : LocalRowAttack::Holdings{}; };
  server.SetReply(kSearchCommand, [attack, mutex, held](const FakeGameServer::Command& c) {
    // The holdings are fetched before the lock is taken, so the callback never runs while this
    // mutex is held.
    const LocalRowAttack::Holdings now = held();
    std::lock_guard lock(*mutex);
    return attack->Search(c.params, now);
  });
  server.SetReply(kPhaseCommand, [attack, mutex, held](const FakeGameServer::Command& c) {
    const LocalRowAttack::Holdings now = held();
    // The report itself changes nothing, but it reads the id counter that a search on another
    // thread may be raising.
    std::lock_guard lock(*mutex);
    return attack->PhaseReport(c.params, now);
  });
  server.SetReply(kMessageCommand, [attack, mutex](const FakeGameServer::Command& c) {
    std::lock_guard lock(*mutex);
    return attack->BattleMessage(c.params);
  });
  // Takes no mutex: Base reads only opponents_, which doesn't change after the constructor.
  server.SetReply(kBaseCommand, [attack, other = std::move(others.base)](const FakeGameServer::Command& c) {
    if (std::optional<JsonData> base = attack->Base(c.params)) return std::move(*base);
    if (std::optional<JsonData> base = other ? other(c.params) : std::nullopt) return std::move(*base);
    return FakeGameServer::Element(0, JsonData(JsonList{}));
  });
  server.SetReply(kInventoryCommand, [attack, other = std::move(others.inventory)](const FakeGameServer::Command& c) {
    if (std::optional<JsonData> lists = attack->Inventory(c.params)) return std::move(*lists);
    if (std::optional<JsonData> lists = other ? other(c.params) : std::nullopt) return std::move(*lists);
    return FakeGameServer::Element(0, JsonData(JsonList{}));
  });
}

}  // namespace localserver
