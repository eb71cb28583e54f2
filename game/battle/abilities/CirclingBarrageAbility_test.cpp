/*
 * Drives the circling barrage through the registry, its own methods and the replay, and checks
 * ammunition, landing times, damage, records and the scene's look. The fixture gives each of the
 * three weapons one level of round numbers, so expected health can be worked out by hand. Tests of
 * a running ability cast it first and then step the battle or call the ability directly; damage
 * tests call the prefab's component without a cast. The registry, command log, host and map root
 * are shared state, so tests that record reset the log at their end, and the fixture drops the map
 * root.
 */
#include "game/battle/abilities/CirclingBarrageAbility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/EffectMode.h"
#include "game/core/EnumCode.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

// Sets up the weapon data and a map before each test. The helpers cast the ability, place targets
// and hang models under it.
class CirclingBarrageTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Weapons 0, 1, 2 at level 1: damage 10, 20, 90; radius 2, 2, 3; ammunition 3, 2, 1.
    AddData(117, 10, 2, 3);
    // Weapon i reads entry 117 + i, so 118 is weapon 1 and 119 is weapon 2.
    AddData(118, 20, 2, 2);
    AddData(119, 90, 3, 1);
    RegisterAbilityPrefabTable();
    // Any pooled name yields a bare object of that name, so impact effects can be spawned without
    // their assets.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(60, 60);
  }
  void TearDown() override {
    // The root is static and one test points it at its own object; left set, it would carry over
    // into the next test.
    BattleSettings::MapRoot.Reset();
    BattleTest::TearDown();
  }

  // Registers an entry with a single level, 1, replacing whatever stood under the id. The
  // ammunition goes straight into that level's Count, after the level exists.
  static void AddData(int32_t id, double damage, double radius, int16_t count) {
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, id);
    entry->SetSingleLevel(1, 1, F(damage), F(0), F(0), F(radius), F(0));
    entry->Levels->front().Count = count;
    CombatDataRegistry::Instance().GetEntries()[id] = entry;
  }

  // One battle step of 1/64 s (raw 32, exact).
  void BattleStep() {
    // Time advances before the battle step runs. Inside the class the name before :: still finds
    // the game's BattleStep, because that lookup ignores functions such as this one.
    Step(1.0f / 64.0f);
    BattleStep::Run();
  }

  // Takes the newest active ability, which is the one just cast. The result is null if nothing
  // became active or if it is of another class, so callers assert on it before use.
  CirclingBarrageAbility* Cast() {
    AbilityRegistry::Instance().Activate(117, 1, FixedVector{F(25), F(25)}, nullptr);
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<CirclingBarrageAbility*>(active.back().Get());
  }

  // A target with 1000 health, so the damage taken is simply what is missing from 1000.
  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }

  // A renderer under a child of the ability, drawn with a shader of that name.
  static engine::MeshRenderer* ModelUnder(CirclingBarrageAbility& b, const char* part, const std::string& shader) {
    // Each model gets a material of its own, so a shader swapped on one renderer cannot show up on
    // another.
    engine::GameObject* model = engine::GameObject::Create("model", b.transform()->Find(part));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find(shader)));
    return renderer;
  }
};

// Counts the view messages the map root's children receive.
class ViewListener : public engine::MonoBehaviour {
 public:
  // The handlers count into this object's own fields, so a test can tell how often each message
  // arrived as well as whether it did.
  void Awake() override {
    RegisterMessage(BattleAbility::kViewOnMessage, [this](const engine::MessageArg&) { ++on; });
    RegisterMessage(BattleAbility::kViewOffMessage, [this](const engine::MessageArg&) { ++off; });
  }
  int on = 0;
  int off = 0;
};

// Weapon 1 has two shells, so the third Fire must leave both the list and the count alone. The
// total of 6 is 3 + 2 + 1 over the three weapons. No battle step runs, so nothing lands meanwhile.
TEST_F(CirclingBarrageTest, StartsOnWeaponOneWithItsAmmunitionAndFiresNothingWhenEmpty) {
  BattleCommandLog::Instance().StartRecording();
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability117Started).size(), 1u);
  EXPECT_EQ(b->GetWeapon(), 1);
  EXPECT_EQ(b->GetAmmo(), 2);
  EXPECT_EQ(b->GetTotalAmmo(), 6);
  b->Fire();
  b->Fire();
  EXPECT_EQ(b->GetAmmo(), 0);
  EXPECT_EQ(b->shells.size(), 2u);
  b->Fire();  // none left
  EXPECT_EQ(b->shells.size(), 2u);
  EXPECT_EQ(b->GetAmmo(), 0);
  BattleCommandLog::Instance().Reset();
}

// With timers of 2/64 and 3/64 the shells pass through 1/64, 0, -1/64 and 2/64, 1/64, 0, -1/64.
// They therefore land on steps three and four, and the ability ends on step five.
TEST_F(CirclingBarrageTest, AShellLandsOnTheStepItsTimerGoesBelowZeroAndTheFinishedAbilityEndsAfterTheLast) {
  BattleCommandLog::Instance().StartRecording();
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  b->SelectWeapon(0);
  b->flightTime[0] = F(2.0 / 64.0);  // two steps of raw 32 reach exactly 0
  b->Fire();
  // Changed between the shots: the first shell keeps the time it was fired with, and only the
  // second gets the longer one.
  b->flightTime[0] = F(3.0 / 64.0);
  b->Fire();
  // Finishing early must not drop shells in flight; the ability has to outlive both landings.
  b->SetFinished(true);
  // The raw pointer dangles once the ability is removed, so its end is observed through a Ref.
  const engine::Ref<CirclingBarrageAbility> alive(b);
  BattleStep();  // 1/64 and 2/64 left
  BattleStep();  // exactly 0 and 1/64 left: nothing lands
  EXPECT_TRUE(RecordsWithCode(CommandCode::Ability117Cast).empty());
  BattleStep();  // the first lands
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability117Cast).size(), 1u);
  BattleStep();  // the second lands; it was in flight at the start of this step
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability117Cast).size(), 2u);
  EXPECT_TRUE(alive);
  BattleStep();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  // The layout is tick, code, kind, x, y, level, so index 2 holds weapon 0 and index 5 holds level
  // 1.
  const CommandRecord r = RecordsWithCode(CommandCode::Ability117Cast)[0];
  EXPECT_EQ(r[2], 0);  // kind first, level last
  EXPECT_EQ(r[5], 1);
  BattleCommandLog::Instance().Reset();
}

// Weapon 2 deals 90 within radius 3. Closeness is one minus the squared distance over the squared
// radius: full damage at distance 1, a factor of 0.33 at the very edge, nothing at 3.5. The dead
// target lies in range at distance 1 and must still be spared.
TEST_F(CirclingBarrageTest, ImpactDamageByWeaponFalloffAndState) {
  auto* b = dynamic_cast<CirclingBarrageAbility*>(AbilityRegistry::LoadPrefabAbility(117));
  ASSERT_NE(b, nullptr);
  ArmedStructure* centre = Defender(10, 10);
  ArmedStructure* edge = Defender(13, 10);     // at radius 3: closeness 0
  ArmedStructure* inner = Defender(11, 10);    // closeness 1 - 1/9 > 0.75
  ArmedStructure* outside = Defender(13.5, 10);
  ArmedStructure* dead = Defender(10, 11);
  dead->ChangeState(CombatEntity::kStateDead);
  b->ApplyImpact(117, 2, F(10), F(10), 1);
  EXPECT_EQ(centre->GetHealth(), F(1000 - 90));
  EXPECT_EQ(inner->GetHealth(), F(1000 - 90));
  // The expected value goes through the same fixed-point product, because 0.33 has no exact fixed
  // value and a plain 29.7 could differ in the last bit.
  EXPECT_EQ(edge->GetHealth(), F(1000) - Fixed::Multiply(F(90), Fixed::FromFloat(0.33f)));
  EXPECT_EQ(outside->GetHealth(), F(1000));
  EXPECT_EQ(dead->GetHealth(), dead->GetMaxHealth());
  // Now centred on the edge target, which takes the full 20 on top of its earlier loss. The centre
  // target is 3 away and outside radius 2.
  b->ApplyImpact(117, 1, F(13), F(10), 1);  // weapon 1: no falloff, radius 2
  EXPECT_EQ(edge->GetHealth(), F(1000 - 20) - Fixed::Multiply(F(90), Fixed::FromFloat(0.33f)));
  EXPECT_EQ(centre->GetHealth(), F(1000 - 90));
}

// Weapon data is all or nothing. Weapon 1 still has its entry 118, yet without 119 no damage table
// is kept and its impact does nothing.
TEST_F(CirclingBarrageTest, MissingDataForOneWeaponLeavesEveryImpactHarmless) {
  // Erased before the prefab is loaded, since weapon data is kept once it has been read.
  CombatDataRegistry::Instance().GetEntries().erase(119);
  auto* b = dynamic_cast<CirclingBarrageAbility*>(AbilityRegistry::LoadPrefabAbility(117));
  ASSERT_NE(b, nullptr);
  ArmedStructure* centre = Defender(10, 10);
  b->ApplyImpact(117, 1, F(10), F(10), 1);
  EXPECT_EQ(centre->GetHealth(), F(1000));
}

// The cast still asks for type 117; the mode value 2 turns it into 140 + 2 = 142. Damage and
// ammunition come from entry 142 into slot 2, and the other two slots stay zero.
TEST_F(CirclingBarrageTest, WaveDefenceVariantTwoIsType142WithWeaponTwoOnly) {
  host().mode = GameMode::UnitScreen;
  AddData(142, 50, 2, 4);
  AbilityRegistry::Instance().modeValue = 2;
  BattleCommandLog::Instance().StartRecording();
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetTypeId(), 142);
  EXPECT_EQ(b->GetWeapon(), 2);
  EXPECT_EQ(b->GetAmmo(), 4);
  EXPECT_EQ(b->GetTotalAmmo(), 4);  // weapons 0 and 1 have nothing
  ASSERT_TRUE(b->damage.has_value());
  EXPECT_EQ((*b->damage)[2], F(50));
  EXPECT_EQ((*b->damage)[1], Fixed::Zero);
  // Ending the ability also clears the mode value, so a later cast does not inherit the variant.
  AbilityRegistry::Instance().EndAbility(b);
  EXPECT_EQ(AbilityRegistry::Instance().modeValue, 0);
  BattleCommandLog::Instance().Reset();
}

// Two hundred strong drags would carry the aim well off the map if it were not pulled back. The
// limit is (2 + 25) * 1.5 = 40.5, and the extra 0.01 allows for float rounding.
TEST_F(CirclingBarrageTest, SteeringFarOffTheMapKeepsTheAimNearTheCentre) {
  BattleCommandLog::Instance().StartRecording();
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 200; ++i) b->SteerCamera(400.0f, -30.0f, 0.05f);
  const engine::Vector3 v = b->AimGroundPoint() - b->MapCentre();
  EXPECT_LE(v.magnitude(), CirclingBarrageAbility::kAimLimit + 0.01f);
  EXPECT_FLOAT_EQ(CirclingBarrageAbility::kAimLimit, 40.5f);
  BattleCommandLog::Instance().Reset();
}

// Start record 16 creates no ability, and each impact record 17 strikes by itself: weapon 1 takes
// 20, then weapon 0 takes 10, leaving 970. Kind 3 and a record lacking its level are refused in
// between without touching health. Nothing may be recorded again while replaying.
TEST_F(CirclingBarrageTest, TheReplayAppliesRecordedImpactsOnThePrefab) {
  ArmedStructure* centre = Defender(10, 10);
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.State = CommandLogState::Replaying;
  BattleReplay::Instance().Run({12, 16});
  BattleReplay::Instance().Run({12, 17, 1, F(10).Raw(), F(10).Raw(), 1});
  EXPECT_EQ(centre->GetHealth(), F(980));
  EXPECT_FALSE(CirclingBarrageAbility::ReplayRecord({12, 17, 3, F(10).Raw(), F(10).Raw(), 1}));
  EXPECT_FALSE(CirclingBarrageAbility::ReplayRecord({12, 17, 1, F(10).Raw(), F(10).Raw()}));
  BattleReplay::Instance().Run({13, 17, 0, F(10).Raw(), F(10).Raw(), 1});
  EXPECT_EQ(centre->GetHealth(), F(970));
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_FALSE(log.Records.has_value() && !log.Records->empty());
  log.Reset();
}

// Casting turns the view mode on and ending turns it off, once per saved effect mode. The value
// handed back with the mode is 100 for the first and second effect and 30 for the others.
TEST_F(CirclingBarrageTest, TheViewModeLowersTheSceneLookAndGivesTheSavedOneBack) {
  BattleCommandLog::Instance().StartRecording();
  struct Case {
    EffectMode savedMode;
    int32_t restoredValue;
  };
  const Case cases[] = {
      {EffectMode::Off, 30}, {EffectMode::FirstEffect, 100}, {EffectMode::SecondEffect, 100}, {EffectMode{3}, 30}};
  engine::GameObject* root = engine::GameObject::Create("map root");
  // Set before the first cast, because the view messages go to the children of this root.
  BattleSettings::MapRoot = root->transform();
  auto* listener = engine::GameObject::Create("map part", root->transform())->AddComponent<ViewListener>();
  for (const Case& c : cases) {
    host().effectMode = c.savedMode;
    // Cleared for every case, so the size of 2 below means one change on and one off. The texture
    // swaps are not cleared and add up over all four casts.
    host().effectModesSet.clear();
    host().qualityLevel = 4;
    CirclingBarrageAbility* b = Cast();
    ASSERT_NE(b, nullptr);
    engine::GameObject* hidden = b->transform()->Find(BattleAbility::kViewHiddenChild)->gameObject();
    EXPECT_EQ(host().effectMode, EffectMode::Off) << Code(c.savedMode);
    EXPECT_EQ(host().effectModesSet.back(), (std::pair<EffectMode, int32_t>{EffectMode::Off, 30}));
    EXPECT_EQ(host().qualityLevel, 0);
    EXPECT_FALSE(hidden->activeSelf());
    // If this call saved again, it would store the already lowered look, and ending would give
    // back Off and quality 0.
    b->SetViewMode(true);  // a second on keeps what the first saved
    AbilityRegistry::Instance().EndAbility(b);
    EXPECT_EQ(host().effectModesSet.back(), (std::pair<EffectMode, int32_t>{c.savedMode, c.restoredValue}));
    EXPECT_EQ(host().effectModesSet.size(), 2u) << Code(c.savedMode);
    EXPECT_EQ(host().qualityLevel, 4);
  }
  EXPECT_EQ(listener->on, 4);
  EXPECT_EQ(listener->off, 4);
  EXPECT_EQ(host().textureSwaps, (std::vector<bool>{true, false, true, false, true, false, true, false}));

  // The world's messages off: the map hears nothing; the look is lowered all the same.
  BattleWorld::Instance().messagesEnabled = false;
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(host().qualityLevel, 0);
  AbilityRegistry::Instance().EndAbility(b);
  EXPECT_EQ(listener->on, 4);
  EXPECT_EQ(listener->off, 4);
  BattleCommandLog::Instance().Reset();
}

// Models under the two thermal parts change shader and are recorded; one under another child is
// left alone. A renderer destroyed meanwhile must not stop the others from being restored.
TEST_F(CirclingBarrageTest, TheThermalLookRedrawsTheModelsAndGivesTheirShadersBack) {
  BattleCommandLog::Instance().StartRecording();
  auto thermal = std::make_shared<engine::Shader>(CirclingBarrageAbility::kThermalShaderName, std::vector<std::string>{});
  host().shaders[CirclingBarrageAbility::kThermalShaderName] = thermal;
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  // The cast has already switched the thermal look on. It goes off here so that the models added
  // next are present when it is switched on again.
  b->SetThermalView(false);
  engine::MeshRenderer* body = ModelUnder(*b, BattleAbility::kThermalParts[0], "Diffuse");
  engine::MeshRenderer* glow = ModelUnder(*b, BattleAbility::kThermalParts[1], "Particles/Additive");
  engine::MeshRenderer* lost = ModelUnder(*b, BattleAbility::kThermalParts[1], "Unlit/Texture");
  engine::MeshRenderer* outside = ModelUnder(*b, BattleAbility::kViewHiddenChild, "Diffuse");
  // Held separately so the material can still be read after its renderer is destroyed.
  const std::shared_ptr<engine::Material> lostMaterial = lost->material();

  b->SetThermalView(true);
  host().TakeShown();
  EXPECT_EQ(body->material()->shader(), thermal);
  EXPECT_EQ(glow->material()->shader(), thermal);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(glow->enabled());  // its shader ends in the word that switches it off
  EXPECT_EQ(outside->material()->shader()->name(), "Diffuse");
  // Three models under the thermal parts; the fourth, outside them, leaves no record.
  EXPECT_EQ(b->weaponView.materialRecords.size(), 3u);

  engine::Object::DestroyImmediate(lost->gameObject());
  b->SetThermalView(false);
  host().TakeShown();
  EXPECT_EQ(body->material()->shader()->name(), "Diffuse");
  EXPECT_EQ(glow->material()->shader()->name(), "Particles/Additive");
  EXPECT_TRUE(glow->enabled());
  EXPECT_EQ(lostMaterial->shader(), thermal);  // skipped: its renderer is gone
  EXPECT_TRUE(b->weaponView.materialRecords.empty());
  EXPECT_TRUE(CirclingBarrageAbility::IsOffUnderThermalLook("Particles/Additive"));
  // The word has to end the shader's name; at the start it does not switch a renderer off.
  EXPECT_FALSE(CirclingBarrageAbility::IsOffUnderThermalLook("Additive/Lit"));
  AbilityRegistry::Instance().EndAbility(b);
  BattleCommandLog::Instance().Reset();
}

// A missing thermal shader must change nothing: no material is swapped, no record is kept, and
// even a model whose shader would be switched off stays visible.
TEST_F(CirclingBarrageTest, WithoutTheThermalShaderTheModelsKeepTheirLook) {
  BattleCommandLog::Instance().StartRecording();
  CirclingBarrageAbility* b = Cast();
  ASSERT_NE(b, nullptr);
  b->SetThermalView(false);
  engine::MeshRenderer* glow = ModelUnder(*b, BattleAbility::kThermalParts[0], "Particles/Additive");
  // Read after the cast and the model's creation, so their own look-ups do not count towards the
  // two expected below.
  const int32_t lookUps = host().shaderLookUps;
  b->SetThermalView(true);
  host().TakeShown();
  EXPECT_EQ(glow->material()->shader()->name(), "Particles/Additive");
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(b->weaponView.materialRecords.empty());
  EXPECT_EQ(host().shaderLookUps, lookUps + 2);  // asked again for each part while missing
  b->SetThermalView(false);
  host().TakeShown();
  EXPECT_EQ(glow->material()->shader()->name(), "Particles/Additive");
  AbilityRegistry::Instance().EndAbility(b);
  BattleCommandLog::Instance().Reset();
}

}  // namespace
}  // namespace game
