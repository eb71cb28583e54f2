#pragma once
// The local server's item stacks of the player, kept for the run: the demo
// player owns none; a caller hands a stack over (the main job's tour does,
// so that the item window shows a cell) and takes it back. 340001 answers
// them as the owned items' list, each stack an element of kind 2 with its
// item key and count.
//
//   LocalItems items;
//   items.Serve(core);
//   const int32_t before = items.SetStackForSetup("3003", 5);

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "game/json/JsonData.h"

namespace game {
class FakeGameServer;
}  // namespace game

namespace localserver {

class LocalItems {
 public:
  static constexpr int32_t kListCommand = 340001;
  // The list element's kind of an owned item (1 is a waiting reward's).
  static constexpr int32_t kOwnedKind = 2;

  // Answers 340001 on `server` from now on. This must outlive the handler.
  void Serve(game::FakeGameServer& server);

  game::JsonData ListReply() const;
  // The stack of the item key set to `count` (0 or less: none); the count
  // it held before.
  int32_t SetStackForSetup(const std::string& itemKey, int32_t count);
  int32_t Stack(const std::string& itemKey) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int32_t> stacks_;
};

}  // namespace localserver
