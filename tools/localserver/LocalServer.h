#pragma once
// The game server of the client's main job, for a run without a real one: it
// listens on 127.0.0.1 on a free port, speaks the client's command protocol
// and signed requests through the test server's protocol core
// (testing/FakeGameServer: signature and sequence checks), and serves a demo
// player read from content/localserver: the bootstrap (endpoints, links,
// versions), login with a session token, the start-up commands, the home
// base's layout and the replies the player file scripts. Every other command
// is answered with code 0 and an empty list. State lives in memory for the
// run only.
//
//   localserver::LocalServer server(contentDir);  // throws when the player file does not read
//   server.PointClientAtIt();                      // before the boot sequence starts

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/json/JsonData.h"

namespace game {
class FakeAccountService;
class FakeGameServer;
}  // namespace game

namespace localserver {

// What content/localserver/player.json gives the demo player.
struct DemoPlayer {
  std::string nickname;
  // Command number -> the reply payload it is answered with (code 0).
  std::map<int32_t, game::JsonData> replies;
  // The home base's layout texts ("id|type|level|x|y"), the reply of 140001.
  std::vector<std::string> layout;

  // Reads the player file; empty with `error` set when it is missing or not
  // of that shape.
  static std::unique_ptr<DemoPlayer> Load(const std::string& path, std::string& error);
};

class LocalServer {
 public:
  static constexpr const char* kPlayerFile = "player.json";

  // Starts the server on a free port of 127.0.0.1 with the player of
  // `dataDir`/player.json; throws std::runtime_error naming the file or the
  // port when either fails.
  explicit LocalServer(const std::string& dataDir);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Points the client's bootstrap at this server (plain http on loopback);
  // the bootstrap reply then hands the client every other endpoint here.
  void PointClientAtIt() const;

  int port() const;
  const DemoPlayer& player() const { return *player_; }
  // The protocol core, for what a caller wants to inspect (arrivals, batches).
  game::FakeGameServer& core() { return *server_; }

 private:
  void ServeBootstrap();
  void ServeGame();

  std::unique_ptr<DemoPlayer> player_;
  std::unique_ptr<game::FakeGameServer> server_;
  std::unique_ptr<game::FakeAccountService> accounts_;
};

}  // namespace localserver
