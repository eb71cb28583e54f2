// What the clan window sends, answered as a player without a clan has it:
// no clan, no lists, an empty squad and squad state; a founding, joins,
// answers and member actions accepted
// (FakeGameServer.h).

#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {
namespace {

std::string ParamText(const FakeGameServer::Command& c, std::string_view key) {
  if (const JsonObject* params = c.params.If<JsonObject>()) {
    if (const JsonData* value = params->find(key)) {
      if (const std::string* text = value->If<std::string>()) return *text;
    }
  }
  return {};
}

}  // namespace

std::optional<JsonData> FakeGameServer::ClanReply(const Command& c) {
  namespace K = ProtocolKeys;
  switch (c.command) {
    case 220006:  // join requests, invitations, member details: none
    case 220021:
    case 220022:
      return Element(0, JsonData(JsonList()));
    case 220011:  // the own clan: none
      return Element(0, JsonCodec::Deserialize(R"({"clan_id":""})"));
    case 220018: {  // a player's squad state: no request made
      JsonObject state;
      state.insert_or_assign(std::string(K::kPlayerId), JsonData(ParamText(c, K::kPlayerId)));
      state.insert_or_assign(std::string(K::kSquadFirst), JsonData(std::string("0")));
      return Element(0, JsonData(std::move(state)));
    }
    case 220017: {  // the asking player's squad: empty
      const std::string userId = ParamText(c, K::kUserIdText);
      JsonObject squad;
      squad.insert_or_assign(std::string(K::kUserIdText), JsonData(userId));
      for (std::string_view key : {K::kSquadValues[0], K::kSquadValues[1], K::kSquadValues[2], K::kSquadValues[3]}) {
        squad.insert_or_assign(std::string(key), JsonData(std::string("0")));
      }
      return Element(0, JsonData(std::move(squad)));
    }
    case 220001:  // a new clan: founded as clan 77
      return Element(0, JsonCodec::Deserialize(R"({"clan_id":"77","status":"-"})"));
    case 220005:  // joins and answers: accepted
    case 220008:
    case 220016:
    case 220023:
      return Element(0, JsonCodec::Deserialize(R"({"status":"1"})"));
    case 220012:  // member actions: done
    case 220013:
    case 220014:
    case 220015:
      return Element(0, JsonCodec::Deserialize(R"({"status":"ok"})"));
    default:
      return std::nullopt;
  }
}

}  // namespace game
