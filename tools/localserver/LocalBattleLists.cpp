#include "tools/localserver/LocalBattleLists.h"

#include <string_view>
#include <utility>

#include "engine/io/Paths.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::ListOf;
using params::Refuse;
using params::S;
using params::Whole;
namespace K = game::ProtocolKeys;

constexpr std::string_view kStatesKey = "states";

}  // namespace

JsonData LocalBattleLists::ReadFile(const std::string& dataDir, std::string& path) {
  path = engine::PathCombine(dataDir, kFile);
  JsonData root;
  try {
    root = params::ReadObjectFile(path);
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::exception& e) {
    Refuse(path, e.what());
  }
  const JsonObject& object = root.Get<JsonObject>();
  const JsonData* lists = object.find(kListsKey);
  if (lists == nullptr || !lists->IsObject()) Refuse(path, "\"lists\" is not an object");
  for (std::string_view side : {K::kFriendSideA, K::kFriendSideB}) {
    const JsonData* s = lists->Get<JsonObject>().find(S(side));
    if (s == nullptr || !s->IsObject()) Refuse(path, "\"" + S(side) + "\" is not an object");
    for (const JsonData& entry : ListOf(s->Get<JsonObject>(), K::kEntries, path)) {
      if (!entry.IsObject()) Refuse(path, "an entry is not an object");
      Whole(entry.Get<JsonObject>(), kAgoKey, path);
    }
  }
  ListOf(object, kStatesKey, path);
  return root;
}

LocalBattleLists::LocalBattleLists(const std::string& dataDir, std::function<int64_t()> now) : now_(std::move(now)) {
  std::string path;
  const JsonData root = ReadFile(dataDir, path);
  const JsonObject& object = root.Get<JsonObject>();
  lists_ = *object.find(kListsKey);
  states_ = *object.find(S(kStatesKey));
}

JsonData LocalBattleLists::Lists() const {
  JsonData lists = lists_;
  const int64_t now = now_ ? now_() : 0;
  for (std::string_view side : {K::kFriendSideA, K::kFriendSideB}) {
    JsonObject& s = lists.Get<JsonObject>().find(S(side))->Get<JsonObject>();
    for (JsonData& entry : s.find(S(K::kEntries))->Get<JsonList>()) {
      JsonObject& e = entry.Get<JsonObject>();
      const int64_t ago = *e.find(S(kAgoKey))->If<int64_t>();
      e.erase(S(kAgoKey));
      e.insert_or_assign(S(K::kEndTime), JsonData(now - ago));
    }
  }
  return lists;
}

JsonData LocalBattleLists::PostChallenge() {
  return JsonData(JsonObject{{S(K::kResult), params::Text(++challenges_)}});
}

void ServeBattleLists(FakeGameServer& server, const std::string& dataDir, std::function<int64_t()> now) {
  auto lists = std::make_shared<LocalBattleLists>(dataDir, std::move(now));
  server.SetReply(210010, [lists](const FakeGameServer::Command&) { return FakeGameServer::Element(0, lists->Lists()); });
  server.SetReply(210015, [lists](const FakeGameServer::Command&) { return FakeGameServer::Element(0, lists->States()); });
  server.SetReply(210023, [lists](const FakeGameServer::Command&) { return FakeGameServer::Element(0, lists->PostChallenge()); });
}

}  // namespace localserver
