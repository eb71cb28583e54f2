#pragma once
// Test support only: the server API fixture with a small building table in
// bundle 0, so the base view makes real buildings from their type rows.
//   type  kind  model code  size  limits (main level 1, 2, ...)   levels
//   1     1     1           4x4   1 each                          3
//   2     2     1           3x3   6 each                          3
//   3     3     1           3x3   6 each                          1
//   7     7     1           2x2   none at 1, then 2               2
//   8     8     1           1x1   50 each (walls)                 2
//   9     9     7           2x2   4 each                          1
//   62    2     1           2x2   2 each                          1
//   17    17    1           2x2   2 each                          2
//   10    3     1           3x3   none                            2
//   60    3     1           3x3   none                            1
//   812, 905, 733, 760: catalogue objects of kind 15, 1x1, 5 each, one level.
// Level n of every type costs 100·n of resource 1 and 10·n of resource 2
// and takes 60·n seconds. Types 10 and 60 produce resource 1 and resource 3
// at 3600 an hour up to 5000.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/net/messages/base/BaseLayoutRequest.h"
#include "game/models/BaseLayout.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"

namespace game::testing {

// The base view's tables, clock and buildings, as a part a fixture holds
// beside ApiTest: started after the API fixture's set-up, stopped before its
// tear-down.
class BaseViewPart {
 protected:
  static constexpr int64_t kStartMs = 1'700'000'000'000;

  void StartBaseView(TransportPart& transport);
  void StopBaseView();
  // The tables and bundles read again from what is written next; the texts
  // are read again too, from the files they came from.
  static void ResetTables() {
    const int32_t language = LocalizedStringTable::Instance().loadedLanguage();
    ClientSession::ReloadContent();
    if (language == LocalizedStringTable::NoLanguage) return;
    LocalizedStringTable::Instance().SetLanguageIndex(language);
    LocalizedStringTable::Instance().LoadLanguage();
  }

  static std::vector<std::string> TypeRow(int32_t id, int32_t kind, int32_t code, int32_t size,
                                          std::vector<int32_t> limits) {
    std::vector<std::string> row(25, "0");
    row[0] = std::to_string(id);
    row[4] = std::to_string(kind);
    row[5] = std::to_string(code);
    row[6] = std::to_string(size) + "," + std::to_string(size);
    row[9] = "1";
    row[10] = "levels_" + std::to_string(id);
    for (size_t i = 0; i < 13; ++i) row[11 + i] = std::to_string(i < limits.size() ? limits[i] : limits.back());
    return row;
  }
  static constexpr int32_t kProducerRate = 3600;
  static constexpr int32_t kProducerCapacity = 5000;
  static TableGrid Levels(int32_t count, int32_t producedResource = 0) {
    TableGrid rows;
    for (int32_t level = 1; level <= count; ++level) {
      std::vector<std::string> row(producedResource > 0 ? 11 : 8, "0");
      if (producedResource > 0) {
        row[8] = std::to_string(producedResource);
        row[9] = std::to_string(kProducerRate);
        row[10] = std::to_string(kProducerCapacity);
      }
      row[0] = std::to_string(level);
      row[2] = std::to_string(60 * level);
      row[3] = std::to_string(100 * level);
      row[4] = std::to_string(10 * level);
      rows.push_back(row);
    }
    return rows;
  }
  struct Type {
    int32_t id, kind, code, size;
    std::vector<int32_t> limits;
    int32_t levels;
  };
  // Tables of `overrides` replace the fixture's tables of the same name or
  // join them; `extraTypes` join the building types or replace those of
  // their ids (their level rows carry three more columns, empty but for the
  // value 0).
  static void WriteTables(const std::vector<PackedTable>& overrides = {}, const std::vector<Type>& extraTypes = {}) {
    std::vector<Type> types = {{1, 1, 1, 4, {1}, 3},       {2, 2, 1, 3, {6}, 3},   {3, 3, 1, 3, {6}, 1},
                                     {7, 7, 1, 2, {0, 2}, 2},    {8, 8, 1, 1, {50}, 2},  {9, 9, 7, 2, {4}, 1},
                                     {62, 2, 1, 2, {2}, 1},      {812, 15, 1, 1, {5}, 1}, {905, 15, 1, 1, {5}, 1},
                                     {733, 15, 1, 1, {5}, 1},    {760, 15, 1, 1, {5}, 1},  {17, 17, 1, 2, {2}, 2},
                                     {10, 3, 1, 3, {0}, 2},      {60, 3, 1, 3, {0}, 1}};
    // An extra type of a fixture type's id takes its place.
    std::erase_if(types, [&](const Type& t) {
      return std::any_of(extraTypes.begin(), extraTypes.end(), [&](const Type& e) { return e.id == t.id; });
    });
    types.insert(types.end(), extraTypes.begin(), extraTypes.end());
    TableGrid typeRows;
    std::vector<PackedTable> tables;
    for (const Type& type : types) {
      typeRows.push_back(TypeRow(type.id, type.kind, type.code, type.size, type.limits));
      const int32_t produced = type.id == 10 ? 1 : type.id == 60 ? 3 : 0;
      TableGrid levels = Levels(type.levels, produced);
      if (type.id != 10 && type.id != 60 && std::find_if(extraTypes.begin(), extraTypes.end(), [&](const Type& t) {
                                               return t.id == type.id;
                                             }) != extraTypes.end()) {
        for (auto& row : levels) row.resize(11, "");
        for (auto& row : levels) row[8] = "0";
      }
      tables.push_back(TablePacker::Pack("levels_" + std::to_string(type.id), levels));
    }
    tables.push_back(TablePacker::Pack("building_types", typeRows));
    const auto zeros = [](size_t n) { return std::vector<std::string>(n, "0"); };
    auto first = [&](size_t n, const char* id) {
      std::vector<std::string> row = zeros(n);
      row[0] = id;
      return TableGrid{row};
    };
    tables.push_back(TablePacker::Pack("game_constants", DemoTable("game_constants")));
    tables.push_back(TablePacker::Pack("player_levels", first(6, "1")));
    tables.push_back(TablePacker::Pack("troops", first(38, "900")));
    tables.push_back(TablePacker::Pack("commanders", first(44, "900")));
    tables.push_back(TablePacker::Pack("upgrade_levels", first(14, "900")));
    tables.push_back(TablePacker::Pack("battles", first(12, "900")));
    for (const char* demo : {"combat_data", "battle_settings", "tutorial_actions"}) {
      tables.push_back(TablePacker::Pack(demo, DemoTable(demo)));
    }
    for (const PackedTable& table : overrides) {
      std::erase_if(tables, [&](const PackedTable& t) { return t.name == table.name; });
      tables.push_back(table);
    }
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(ResourceNames::kBundleFileNames[0]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, TablePacker::BuildDataBundle(tables, 1)));
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
  }

  // The own base from a layout reply's records ("id|type|level|x|y"), laid
  // out with a selection controller on the scene, as the base view shows it.
  void LoadOwnBase(const char* records) {
    engine::GameObject* scene = SceneRefs::sceneController->gameObject();
    SceneRefs::selection = scene->AddComponent<MapSelectionController>();
    const JsonData payload = JsonCodec::Deserialize(records);
    baseTransport_->server_->SetReply(BaseLayoutRequest::kCommand, [payload](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, payload);
    });
    PlayerDataLoader::Instance().RequestLayout();
    baseTransport_->Advance(0.5f);
    ASSERT_TRUE(baseTransport_->Flush());
    BaseLayout::Instance().Load(true);
  }

  // A building of the shown base made from its record.
  static Building* Make(int32_t id, int32_t type, int32_t level, int32_t state = Building::kStateIdle,
                        GridPoint cell = {10, 10}) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = type;
    record->level = level;
    record->state = state;
    record->cell = cell;
    record->timerStart = kStartMs;
    return BaseView::Instance().CreateBuildingObject(record);
  }

 private:
  TransportPart* baseTransport_ = nullptr;
};

class BaseViewTest : public ApiTest, protected BaseViewPart {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    StartBaseView(*this);
  }
  void TearDown() override {
    StopBaseView();
    ApiTest::TearDown();
  }
};

}  // namespace game::testing
