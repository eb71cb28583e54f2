#pragma once
// Test support only: the wave-defence battle's item taps through the touch
// rig: a fight of stage 6 under way, two uses of each item kind, the
// server's commands queued rather than sent.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/battle/control/BattleInputTestRig_test.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/CombatEntity.h"
#include "game/net/NetworkManager.h"
#include "game/models/SceneFlags.h"
#include "game/data/KeyedTable.h"

namespace game {

inline constexpr int32_t kItemTapStage = 6;

class ItemTapTest : public BattleInputRig {
 protected:
  void SetUp() override {
    BattleInputRig::SetUp();
    ResetBattleState();
    SceneFlags::baseView = false;
    rig_->transform()->SetPosition({25.0f, 0.0f, 25.0f});
    BattleState::Instance().phase = 4;
    BattleState::Instance().battleLevel = kItemTapStage;
    BattleItemModel& items = BattleItemModel::Instance();
    items.Reset();
    for (int32_t kind = 1; kind <= 3; ++kind) items.itemRecords[kind] = BattleItemRecord{2, 0, 0};
  }
  void TearDown() override {
    BattleItemModel::Instance().Reset();
    BattleState::Instance().Reset();
    ResetBattleState();
    BattleInputRig::TearDown();
  }

  // A combat entity of the category on the layer slot, at a cell centre.
  template <class T = CombatEntity>
  T* Make(int32_t category, size_t layerSlot, float x, float z, int32_t health = 40) {
    engine::GameObject* go = engine::GameObject::Create("target");
    go->SetActive(false);
    go->transform()->SetPosition({x, 0.0f, z});
    go->SetLayer(SceneRefs::layers[layerSlot]);
    go->AddComponent<engine::BoxCollider>();
    T* e = go->AddComponent<T>();
    e->category = category;
    go->SetActive(true);
    Rest();  // its Start fills the health
    e->SetId(70 + static_cast<int32_t>(x));
    e->SetMaxHealth(Fixed::FromFloat(static_cast<float>(100)));
    e->SetHealth(Fixed::FromFloat(static_cast<float>(health)));
    return e;
  }
  void Tap(float x, float z) {
    Down(ScreenOf(x, z));
    Up();
  }
  // The commands queued for the server, in order.
  static std::vector<int32_t> Sent() {
    std::vector<int32_t> out;
    for (const auto& m : NetworkManager::Instance().commands()) out.push_back(m->command);
    return out;
  }
};

}  // namespace game
