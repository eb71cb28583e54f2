#pragma once
// Command 340004: the state of the scene an item opens: amounts, ten scene
// values, the items to show (at most 15) and the records of the other items.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/models/DataItem.h"
#include "game/net/ServerRequest.h"

namespace game {

// An item of the scene that is not shown as an item: its key, count and mode.
struct SceneItemRecord {
  std::string recordItemKey;
  int32_t recordCount = 0;
  int32_t recordMode = 0;
};

class SceneStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340004;
  static constexpr size_t kMaxSceneItems = 15;

  explicit SceneStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // scene key (under the item key), the signed-in user id.
  std::optional<JsonData> GetParams() override;
  // An object (else false); every number optional and a decimal text. Then
  // the item list, when it is a list: objects only, others skipped.
  bool ReadReply(const JsonData* payload) override;

  std::string sceneKey;
  int32_t sceneAmount1 = 0;
  int32_t sceneAmount2 = 0;
  int32_t sceneAmount3 = 0;
  int32_t scenePremium = 0;
  int32_t sceneCappedPoints = 0;
  std::array<int32_t, 10> sceneValues{};  // sceneValue1 .. sceneValue10
  std::vector<std::shared_ptr<DataItem>> sceneItems;
  std::vector<SceneItemRecord> sceneRecords;
};

}  // namespace game
