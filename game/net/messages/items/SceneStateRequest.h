#pragma once
// Command 340004: the state of the scene an item opens: amounts, ten scene
// values, the items to show (at most 15) and the records of the other items.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// An item of the scene that is not shown as an item: its key, count and mode.
struct SceneItemRecord {
  std::string recordItemKey;
  int32_t recordCount = 0;
  int32_t recordMode = 0;
};

// An item of the scene that is shown: its key (an item with a row) and how
// many times it is shown.
struct SceneShownItem {
  std::string itemKey;
  size_t copies = 0;
};

class SceneStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340004;
  static constexpr size_t kMaxSceneItems = 15;

  explicit SceneStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // scene key (under the item key), the user id.
  std::optional<JsonData> GetParams() override;
  // An object (else false); every number optional and a decimal text. Then
  // the item list, when it is a list: objects only, others skipped. An item
  // is looked up by its key: shown (at most kMaxSceneItems copies in all),
  // recorded, or left out by its row's type.
  bool ReadReply(const JsonData* payload) override;

  std::string sceneKey;
  std::string userId;
  int32_t sceneAmount1 = 0;
  int32_t sceneAmount2 = 0;
  int32_t sceneAmount3 = 0;
  int32_t scenePremium = 0;
  int32_t sceneCappedPoints = 0;
  std::array<int32_t, 10> sceneValues{};  // sceneValue1 .. sceneValue10
  std::vector<SceneShownItem> sceneItems;  // in reply order, kMaxSceneItems copies at most
  std::vector<SceneItemRecord> sceneRecords;
};

}  // namespace game
