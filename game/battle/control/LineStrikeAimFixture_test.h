#pragma once
// Test support only: the line strike aimed through the client's touch
// input on an empty 50 x 50 map: a step of the battle at a time, with the
// drag's points and release as the input shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/SingleRing.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/flow/FlowBattleView.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

inline constexpr int32_t kLineStrikeDamage = 20;  // the level's amount; a strike deals three times that

// The strike aimed through the client's touch input.
class LineStrikeAimTest : public FlowBattleTest {
 protected:
  void SetUp() override {
    FlowBattleTest::SetUp();
    // Level 1: amount 20, radius 2.
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, LineStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(kLineStrikeDamage), F(2), F(0), F(0), F(0));
    CombatDataRegistry::Instance().GetEntries()[LineStrikeAbility::kTypeId] = entry;
    RegisterAbilityPrefabTable();
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
    MakeMap(50, 50);
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    BattleState::Instance().Reset();
    SceneRefs::Clear();
    FlowBattleTest::TearDown();
  }

  // One battle step of 1/64 s; the drag points and the release flag are
  // what the touch input shows in that step.
  void Tick(bool released = false) {
    Step(1.0f / 64.0f);
    if (!input_->aimPointsFrozen) {
      input_->abilityStartPoint = dragStart_;
      input_->abilityHoverPoint = dragPoint_;
    }
    input_->touchReleased = released;
    BattleInputController::PublishAim();  // as the input does when it samples
    BattleStep::Run();
    // What the step showed, played as the main scene plays it.
    FlowBattleView::ShowPending();
  }
  LineStrikeAbility* Cast() {
    AbilityRegistry::Instance().Activate(LineStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
    FlowBattleView::ShowPending();  // as the tap that casts it does
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<LineStrikeAbility*>(active.front().Get());
  }
  // Past the aim delay with the finger down at the drag point.
  void Drag(const engine::Vector3& from, const engine::Vector3& to) {
    dragStart_ = from;
    dragPoint_ = to;
    for (int i = 0; i < 25; ++i) Tick();
  }
  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  static std::vector<CommandRecord> RecordsOf(CommandCode code) {
    std::vector<CommandRecord> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r[1] == static_cast<int64_t>(code)) out.push_back(r);
    }
    return out;
  }

  BattleInputController* input_ = nullptr;
  engine::Vector3 dragStart_;
  engine::Vector3 dragPoint_;
};

}  // namespace game
