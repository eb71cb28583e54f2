#include "tools/localserver/LocalServer.h"

#include <stdexcept>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ServerConfig.h"
#include "game/platform/AchievementService.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/BuildConfig.h"
#include "testing/FakeAccountService.h"
#include "testing/FakeGameServer.h"

namespace localserver {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using K = game::ProtocolKeys;

namespace {

std::string S(std::string_view text) { return std::string(text); }

// {"data": value}: the shape of the bootstrap services' replies.
std::string DataReply(JsonData value) {
  JsonObject root;
  root.insert_or_assign(S(K::kData), std::move(value));
  return game::JsonCodec::Serialize(JsonData(std::move(root)));
}

JsonData EndpointEntry(std::string_view type, const std::string& host) {
  JsonObject entry;
  entry.insert_or_assign(S(K::kBootType), JsonData(S(type)));
  entry.insert_or_assign(S(K::kBootHost), JsonData(host));
  return JsonData(std::move(entry));
}

}  // namespace

std::unique_ptr<DemoPlayer> DemoPlayer::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) {
    error = path + ": cannot be read";
    return nullptr;
  }
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) {
    error = path + ": not a JSON object";
    return nullptr;
  }
  auto player = std::make_unique<DemoPlayer>();
  if (const JsonData* name = object->find("nickname"); name != nullptr && name->If<std::string>() != nullptr) {
    player->nickname = *name->If<std::string>();
  }
  if (const JsonData* replies = object->find("replies"); replies != nullptr) {
    const JsonObject* table = replies->If<JsonObject>();
    if (table == nullptr) {
      error = path + ": \"replies\" is not an object";
      return nullptr;
    }
    for (const auto& [key, payload] : *table) {
      size_t used = 0;
      int32_t command = 0;
      try {
        command = std::stoi(key, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != key.size() || command <= 0) {
        error = path + ": reply key \"" + key + "\" is not a command number";
        return nullptr;
      }
      player->replies.insert_or_assign(command, payload);
    }
  }
  if (const JsonData* layout = object->find("layout"); layout != nullptr) {
    const JsonList* rows = layout->If<JsonList>();
    if (rows == nullptr) {
      error = path + ": \"layout\" is not a list";
      return nullptr;
    }
    for (const JsonData& row : *rows) {
      const std::string* textRow = row.If<std::string>();
      if (textRow == nullptr) {
        error = path + ": a layout row is not a text";
        return nullptr;
      }
      player->layout.push_back(*textRow);
    }
  }
  return player;
}

LocalServer::LocalServer(const std::string& dataDir) {
  std::string error;
  player_ = DemoPlayer::Load(engine::PathCombine(dataDir, kPlayerFile), error);
  if (!player_) throw std::runtime_error("local server: " + error);
  server_ = std::make_unique<FakeGameServer>();
  // The bootstrap hands its own signing text on to every service it names,
  // so one text signs everything the client sends here.
  const std::string& signing = game::BootstrapService::ResolveSigningText();
  accounts_ = std::make_unique<game::FakeAccountService>(*server_, signing);
  ServeBootstrap();
  ServeGame();
}

LocalServer::~LocalServer() = default;

int LocalServer::port() const { return server_->port(); }

void LocalServer::PointClientAtIt() const {
  game::ServerConfig::SetAddressPrefix("http://");
  game::ServerConfig::SetBootstrapUrls(game::ServerConfig::UrlList{server_->Url("/")});
  server_->SetRequestCompression(game::ServerConfig::BatchRequestCompressed());
  server_->SetReplyCompression(game::ServerConfig::BatchReplyCompressed());
}

void LocalServer::ServeBootstrap() {
  const std::string& signing = game::BootstrapService::ResolveSigningText();
  const std::string host = "127.0.0.1:" + std::to_string(server_->port());
  server_->SetBatchSigningSuffix(signing);
  server_->ServeSigned("/" + S(game::ServerConfig::kBootstrapEndpointsPath), signing,
                       [host](const FakeGameServer::Signed&) {
                         // The account entry first: the entries after it hand on its signing text.
                         JsonList entries;
                         for (std::string_view type : {"account", "game", "session", "achievement", "config"}) {
                           entries.push_back(EndpointEntry(type, host));
                         }
                         return DataReply(JsonData(std::move(entries)));
                       });
  server_->ServeSigned("/" + S(game::ServerConfig::kBootstrapLinksPath), signing,
                       [](const FakeGameServer::Signed&) { return DataReply(JsonData(JsonObject())); });
  server_->ServeSigned("/" + S(game::ServerConfig::kBootstrapVersionsPath), signing, [](const FakeGameServer::Signed&) {
    JsonObject entry;
    entry.insert_or_assign(S(K::kName), JsonData(S(K::kBootClientVersionName)));
    entry.insert_or_assign(S(K::kBootVersion), JsonData(std::to_string(game::BuildConfig::GetVersionNumber())));
    return DataReply(JsonData(JsonList{JsonData(std::move(entry))}));
  });
  server_->ServeSigned("/" + S(game::ServerConfig::kDeviceReportPath), signing);
  server_->ServeSigned("/" + S(game::ServerConfig::kKeepalivePath), signing);
  server_->ServeSigned("/" + S(game::AchievementService::kRegisterPath), signing,
                       [](const FakeGameServer::Signed&) { return S("{}"); });
  server_->ServeSigned("/" + S(game::AchievementService::kLoadPath), signing, [](const FakeGameServer::Signed&) {
    return game::JsonCodec::Serialize(JsonData(JsonObject{{S(K::kList), JsonData(JsonList{})}}));
  });
}

void LocalServer::ServeGame() {
  // Lists answer empty; the player file scripts the rest.
  server_->SetDefaultReply(
      [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData(JsonList{})); });
  for (const auto& [command, payload] : player_->replies) {
    server_->SetReply(command,
                      [payload](const FakeGameServer::Command&) { return FakeGameServer::Element(0, payload); });
  }
  JsonList layout;
  for (const std::string& row : player_->layout) layout.push_back(JsonData(row));
  server_->SetReply(140001,
                    [layout](const FakeGameServer::Command&) { return FakeGameServer::Element(0, JsonData(layout)); });
}

}  // namespace localserver
