/*
 * Checks the turret control live and replayed against a small map with one ground plane. A live
 * test casts the ability, sets the host's aim fields and dispatches a touch, then reads the
 * results in three places: the pivot's pose, the turret's fields and the records in the command
 * log. A replay test feeds records in and reads the turret that the log keeps. The last test joins
 * both paths by playing a battle, serializing its report and comparing the state hash of every
 * tick. The log and the ability registry are singletons shared by all tests, so their state has to
 * be reset between battles.
 */
#include "game/battle/abilities/TurretControlAbility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PlaneCollider.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/UnitTestFixture_test.h"

namespace game {
namespace {

// The demo tower's firing: a bolt half a second into state 5, then back to 7.
constexpr const char* kTurretScript = "5;act=17,t=0.5,name=bolt,anchor=self;act=25,t=0,idx=7";
// SetUp gives this number both to the host's layer slot 1 and to the ground plane; the two have to
// agree for the middle of the view to find the ground.
constexpr int32_t kGroundLayer = 9;
// Local to the turret and off its origin on two axes, so a muzzle position is distinguishable from
// the turret's own position.
const engine::Vector3 kMuzzleOffset{0.0f, 2.0f, 1.0f};

// The turret control on a 40 x 40 map with a ground plane under its camera;
// level 1 hits for 30 within 1.5 of the aim point.
class TurretControlTest : public UnitTest {
 protected:
  // The prefab and the level entry have to be registered before the first cast, since the ability
  // builds its turret from the one and sets it up from the other.
  void SetUp() override {
    UnitTest::SetUp();
    RegisterAbilityPrefabTable();
    engine::Prefabs::Register(
        std::string(AbilityRegistry::kStructureFolder) + TurretControlAbility::kDefaultTurretPrefab,
        [](engine::Transform* parent) {
          engine::GameObject* go = engine::GameObject::Create("turret", parent);
          engine::GameObject::Create(TurretControlAbility::kMuzzleName, go->transform())
              ->transform()
              ->SetLocalPosition(kMuzzleOffset);
          engine::GameObject::Create(BattleEntity::kSoundChildName, go->transform())
              ->AddComponent<engine::AudioSource>();
          auto* s = go->AddComponent<ArmedStructure>();
          s->scriptText = kTurretScript;
          s->hitMode = BattleProjectile::kHitAreaAtPoint;  // its shots strike the ground point
          s->SetMaxHealth(F(500));
          return go;
        });
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, TurretControlAbility::kTypeId);
    // Damage 30 and radius 1.5 come only from this entry and the prefab sets neither, so a turret
    // that shows them has gone through the shared set-up.
    entry->SetSingleLevel(1, 1, F(30), F(0), F(0), F(1.5), F(0));
    CombatDataRegistry::Instance().GetEntries()[TurretControlAbility::kTypeId] = entry;
    host().layers[1] = kGroundLayer;
    engine::GameObject* ground = engine::GameObject::Create("ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<engine::PlaneCollider>();
    MakeMap(40, 40);
  }
  // Resets the log and the registry before the fixture's own teardown, as both are singletons that
  // would carry records and active abilities into the next test.
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    UnitTest::TearDown();
  }

  // Cast at (20, 20) with its camera looking down at that point.
  TurretControlAbility* Cast() {
    // A failed cast is reported here and also returned as null, because an ASSERT cannot be used
    // in a function that returns a value; callers assert on the result themselves.
    auto* ability = CastAbility<TurretControlAbility>(TurretControlAbility::kTypeId, nullptr, FixedVector{F(20), F(20)});
    EXPECT_NE(ability, nullptr);
    if (ability == nullptr) return nullptr;
    engine::Transform* camera = ability->view->ownCamera->transform();
    // From height 15 and depth 12 the view falls 15 while going 8 forward, so its middle meets the
    // ground at (20, 20). This is set after the cast so that it replaces whatever pose the ability
    // gave the camera.
    camera->SetPosition({20.0f, 15.0f, 12.0f});
    camera->LookAt({20.0f, 0.0f, 20.0f});
    return ability;
  }

  // One touch update with the finger held (and dragged), or lifted.
  void Touch(bool held, float dragX = 0.0f, float dragY = 0.0f, bool released = false) {
    // The aim starts from its defaults on each call, so no drag or release is left over from the
    // touch before.
    host().aim = {};
    host().aim.present = true;
    host().aim.touchHeld = held;
    host().aim.dragX = dragX;
    host().aim.dragY = dragY;
    host().aim.touchReleased = released;
    AbilityRegistry::Instance().DispatchTouch();
  }
};

// The limit is exclusive and each axis is judged alone: a refused yaw leaves the pitch of the same
// drag in force. With the default limit of 45, an axis at 44.5 has half a degree left, which a
// drag of 60 uses up, while a drag of 40 from 0 stays inside.
TEST_F(TurretControlTest, ADragThatWouldReachOrCrossTheLimitIsUndoneOnItsAxis) {
  struct Case {
    const char* name;
    float yaw, pitch;
    float dragX, dragY;
    bool limitAtReach;  // the limit set to exactly where the drag would take the axis
    bool yawMoves, pitchMoves;
  };
  const Case cases[] = {
      {"inside on both axes", 0, 0, 40, -30, false, true, true},
      {"yaw crosses, pitch inside", 44.5f, 0, 60, 30, false, false, true},
      {"yaw crosses on the negative side", -44.5f, 10, -60, 0, false, false, false},
      {"pitch crosses, yaw inside", 0, 44.5f, 20, 60, false, true, false},
      {"pitch crosses on the negative side", 0, -44.5f, 0, -60, false, false, false},
      {"both exactly reach their limits", 10, 10, 60, 60, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurretControlAbility* ability = Cast();
    ASSERT_NE(ability, nullptr);
    // Only the fields are set; the pivot keeps the pose it had after the cast until a touch turns
    // it.
    ability->yaw = c.yaw;
    ability->pitch = c.pitch;
    // The drag goes in negated and the angle is subtracted, so a drag to positive x raises the
    // yaw. The angle depends on the camera, so it has to be taken before the touch.
    const float yawThen = c.yaw - ability->DragAngle(true, false, false, -c.dragX);
    const float pitchThen = c.pitch + ability->DragAngle(false, true, false, c.dragY);
    if (c.limitAtReach) {
      // The limit becomes the very float the drag would produce, which tests equality itself:
      // reaching the limit is refused just as crossing it is.
      ability->yawLimit = std::abs(yawThen);
      ability->pitchLimit = std::abs(pitchThen);
    }
    engine::Transform* pivot = ability->turretPivot.Get();
    const engine::Quaternion before = pivot->localRotation();
    Touch(true, c.dragX, c.dragY);
    EXPECT_EQ(ability->yaw, c.yawMoves ? yawThen : c.yaw);
    EXPECT_EQ(ability->pitch, c.pitchMoves ? pitchThen : c.pitch);
    const engine::Quaternion after = pivot->localRotation();
    if (c.yawMoves || c.pitchMoves) {
      // The yaw enters with its sign turned, and the aim rotation stands left of the rest pose;
      // quaternion products do not commute, so the order matters. An axis that was refused still
      // contributes its old angle.
      const engine::Quaternion expected = engine::Quaternion::Euler(ability->pitch, -ability->yaw, 0.0f) *
                                          ability->pivotRest;
      EXPECT_FLOAT_EQ(after.x, expected.x);
      EXPECT_FLOAT_EQ(after.y, expected.y);
      EXPECT_FLOAT_EQ(after.z, expected.z);
      EXPECT_FLOAT_EQ(after.w, expected.w);
    } else {
      // The yaw and pitch fields were set without turning the pivot, so an unchanged pose also
      // shows that a drag refused on both axes does not write the rotation at all.
      EXPECT_EQ(after, before) << "the gun keeps still";
    }
    ability->Stop();
  }
}

// The expected action is compared only in the first tutorial battle: 112 is refused and 113
// accepted there, while elsewhere even 0 lets the touch through.
TEST_F(TurretControlTest, InTheFirstTutorialBattleTouchesCountOnlyFromAction113) {
  struct Case {
    bool firstTutorialBattle;
    int32_t expectedAction;
    bool counts;
  };
  const Case cases[] = {{true, 0, false}, {true, 112, false}, {true, 113, true}, {true, 120, true}, {false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.firstTutorialBattle << " " << c.expectedAction);
    // Starts each case with an empty log, so the count of aims below is 0 or 1 and does not add up
    // over the cases.
    BattleCommandLog::Instance().Reset();
    BattleCommandLog::Instance().StartRecording();
    host().firstTutorialBattle = c.firstTutorialBattle;
    host().expectedTutorialAction = c.expectedAction;
    TurretControlAbility* ability = Cast();
    ASSERT_NE(ability, nullptr);
    Touch(true, 30, 0);
    EXPECT_EQ(RecordsWithCode(CommandCode::Ability103Moved).size(), c.counts ? 1u : 0u);
    // A touch that does not count must leave the gun unturned as well as unrecorded.
    EXPECT_EQ(ability->yaw != 0.0f, c.counts);
    ability->Stop();
  }
}

TEST_F(TurretControlTest, AHeldFingerAimsOncePerUpdateWithAFreshJitterAndLiftingItStops) {
  BattleCommandLog::Instance().StartRecording();
  TurretControlAbility* ability = Cast();
  ASSERT_NE(ability, nullptr);
  const std::vector<CommandRecord> starts = RecordsWithCode(CommandCode::Ability103Spawned);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0][2], 1) << "the level";
  ArmedStructure* turret = ability->turret.Get();
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->transform()->parent(), ability->turretMount.Get());
  EXPECT_EQ(turret->updateGroup, TurretControlAbility::kUpdateGroup);
  EXPECT_TRUE(turret->noInventoryBonus);
  EXPECT_EQ(turret->GetAreaRadius(), F(1.5));
  EXPECT_EQ(turret->attackDamage, F(30));

  std::vector<engine::Vector3> jitters;
  // The finger is held without dragging, so the aim stays put and only the jitter can differ from
  // one update to the next. Four touches must give four aim records.
  for (int i = 0; i < 4; ++i) {
    Touch(true);
    EXPECT_EQ(turret->GetState(), ArmedStructure::kStateFiring);
    // Despite its name, the field holds the jitter offset here; the ground point itself is in
    // startPoint.
    jitters.push_back(turret->aimPoint);
    Tick();
  }
  const std::vector<CommandRecord> aims = RecordsWithCode(CommandCode::Ability103Moved);
  ASSERT_EQ(aims.size(), 4u);
  const engine::Transform* muzzle = ability->muzzle.Get();
  ASSERT_NE(muzzle, nullptr);
  for (const CommandRecord& r : aims) {
    // An aim record holds the ground point in slots 2 and 3, the muzzle's ground point in 4 and 5
    // and the muzzle's height in 6, all as raw fixed-point values.
    EXPECT_NEAR(Fixed::FromRaw(r[2]).ToFloat(), 20.0f, 0.01f);
    EXPECT_NEAR(Fixed::FromRaw(r[3]).ToFloat(), 20.0f, 0.01f);
    EXPECT_EQ(r[6], Fixed::FromFloat(muzzle->position().y).Raw());
  }
  EXPECT_EQ(turret->startPoint, (FixedVector{Fixed::FromRaw(aims[0][2]), Fixed::FromRaw(aims[0][3])}));
  EXPECT_EQ(turret->strikeHeight, Fixed::FromRaw(aims[0][6]));
  for (size_t i = 1; i < jitters.size(); ++i) EXPECT_NE(jitters[i], jitters[i - 1]) << "a new jitter each time";
  // Each axis reaches at most 0.15, so the offset is no longer than the diagonal, 0.15 times the
  // square root of 2, about 0.212. Turning it by the muzzle keeps its length; 1.4143 is rounded up
  // to leave room for rounding.
  for (const engine::Vector3& j : jitters) EXPECT_LE(j.magnitude(), 0.15f * 1.4143f);

  Touch(false, 0, 0, true);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability103Stopped).size(), 1u);
  EXPECT_EQ(turret->GetState(), ArmedStructure::kStateIdle);

  // A view that meets no ground counts as a stop.
  ability->view->ownCamera->transform()->LookAt({20.0f, 40.0f, 20.0f});
  // The turret is already idle, yet this touch records a second stop, taking the count from 1 to
  // 2, and the aims stay at 4.
  Touch(true);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability103Stopped).size(), 2u);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability103Moved).size(), 4u);

  // The Ref turns false once its object is destroyed. The raw turret and ability pointers must not
  // be used after Stop.
  const engine::Ref<ArmedStructure> alive(turret);
  ability->Stop();
  EXPECT_FALSE(alive) << "the turret leaves with the ability";
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability103Ended).size(), 1u);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

TEST_F(TurretControlTest, TheEffectsLevelIsZeroWhileItRunsAndGivenBackAfter) {
  // Starting from 0 as well as 1 shows that the saved value is given back rather than a fixed one.
  for (int32_t saved : {1, 0}) {
    SCOPED_TRACE(saved);
    host().effectsLevel = saved;
    TurretControlAbility* ability = Cast();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(host().effectsLevel, 0);
    EXPECT_EQ(host().keptEffectsLevel, saved);
    ability->Stop();
    EXPECT_EQ(host().effectsLevel, saved);
  }
}

// Step 15 is the last that reports and 16 the first that does not; a finished tutorial reports
// nothing at any step. The first battle still reports, but runs no tutorial updates. The guide
// overlay goes off and on again in every case.
TEST_F(TurretControlTest, ItsEndReportsTheTutorialActionAndRunsTheTutorialOnOutsideItsFirstBattle) {
  struct Case {
    bool done;
    int32_t step;
    bool firstTutorialBattle;
    std::vector<int32_t> reported;
    int32_t updates;
  };
  const Case cases[] = {
      {false, 15, false, {TurretControlAbility::kEndAction}, 6},
      {false, 3, true, {TurretControlAbility::kEndAction}, 0},
      {false, 16, false, {}, 0},
      {true, 3, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.done << " " << c.step << " " << c.firstTutorialBattle);
    host().tutorialDone = c.done;
    host().tutorialStep = c.step;
    host().firstTutorialBattle = c.firstTutorialBattle;
    host().expectedTutorialAction = TurretControlAbility::kFirstTouchAction;
    // The host lives through all the cases, so what it collected has to be cleared before each
    // cast.
    host().reportedTutorialActions.clear();
    host().tutorialUpdates = 0;
    host().guideOverlays.clear();
    TurretControlAbility* ability = Cast();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(host().guideOverlays, std::vector<bool>{false});
    ability->Stop();
    EXPECT_EQ(host().reportedTutorialActions, c.reported);
    EXPECT_EQ(host().tutorialUpdates, c.updates);
    EXPECT_EQ(host().guideOverlays, (std::vector<bool>{false, true}));
  }
}

TEST_F(TurretControlTest, TheReplayTurretStandsAtHeight10000AndFiresFromTheRecordedMuzzle) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.State = CommandLogState::Replaying;
  BattleReplay& replay = BattleReplay::Instance();
  // An aim needs the turret that command 11 creates; before that the record is refused and nothing
  // fires.
  EXPECT_FALSE(TurretControlAbility::ReplayRecord({3, 13, F(1).Raw(), F(2).Raw(), 0, 0, 0})) << "no turret yet";

  replay.Run({3, 11, 1});
  ArmedStructure* turret = log.ReplayTurret.Get();
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->transform()->position(), (engine::Vector3{0.0f, 10000.0f, 0.0f}));
  EXPECT_EQ(turret->updateGroup, TurretControlAbility::kUpdateGroup);
  EXPECT_EQ(turret->attackDamage, F(30));
  EXPECT_EQ(turret->GetAreaRadius(), F(1.5));

  // Five different values, so that swapped slots would show: aim point (12, 14), muzzle ground
  // point (11, 13), muzzle height 2.5. The recorded muzzle is used and not the replay turret's
  // own, which stands near height 10000.
  replay.Run({4, 13, F(12).Raw(), F(14).Raw(), F(11).Raw(), F(13).Raw(), F(2.5).Raw()});
  EXPECT_TRUE(turret->hasStartPoint);
  EXPECT_EQ(turret->startPoint, (FixedVector{F(12), F(14)}));
  EXPECT_EQ(turret->strikeOrigin, (FixedVector{F(11), F(13)}));
  EXPECT_EQ(turret->strikeHeight, F(2.5));
  EXPECT_EQ(turret->GetState(), ArmedStructure::kStateFiring);
  EXPECT_EQ(log.ReplayTurretMuzzle.Get(), turret->transform()->Find(TurretControlAbility::kMuzzleName));
  EXPECT_LE(turret->aimPoint.magnitude(), 0.15f * 1.4143f);
  // The code is right, but the record has 4 numbers where an aim has 7, so its shape alone gets it
  // refused.
  EXPECT_FALSE(TurretControlAbility::ReplayRecord({4, 13, F(12).Raw(), F(14).Raw()})) << "a short aim";

  replay.Run({5, 14});
  EXPECT_EQ(turret->GetState(), ArmedStructure::kStateIdle);
  const engine::Ref<ArmedStructure> alive(turret);
  replay.Run({6, 15});
  EXPECT_FALSE(alive) << "gone at once";
  EXPECT_FALSE(log.ReplayTurret);
  EXPECT_FALSE(TurretControlAbility::ReplayRecord({7, 14}));
  // The replayed turret belongs to the log; no ability is ever put in the registry for it.
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_FALSE(log.Records.has_value() && !log.Records->empty()) << "a replay records nothing";
}

TEST_F(TurretControlTest, ARecordedTurretBattleReplaysWithTheSameStateOnEveryTick) {
  struct Played {
    std::vector<uint64_t> hashes;
    std::string report;
    Fixed targetHealth;
    Fixed targetMaxHealth;
    std::vector<CommandRecord> records;
  };
  // The base's health bonus count: the live turret goes without it, and so
  // must the replayed one.
  host().shownBaseCounts[CombatEntity::kHealthBonusCountId] = 50;
  // Plays the same 90 frames twice: with null it records and casts by hand, with a report it
  // replays and gives no input. Both runs build the same map and target first, so a difference in
  // the hashes can only come from the turret's commands.
  const auto play = [&](const std::string* report) {
    Restart();
    MakeMap(40, 40);
    Played played;
    ArmedStructure* target = PlaceStructure(1, 19, 19, 1000);
    BattleCommandLog& log = BattleCommandLog::Instance();
    if (report == nullptr) {
      log.StartRecording();
    } else {
      EXPECT_TRUE(log.LoadReport(*report));
      log.StartReplay();
    }
    // Held as a Ref because the ability can be gone before frame 70, where it is tested before
    // Stop.
    engine::Ref<TurretControlAbility> ability;
    for (int frame = 0; frame < 90; ++frame) {
      Tick();
      // Taken after the tick and before this frame's input, so what is done in frame 5 first shows
      // in the hash of frame 6.
      played.hashes.push_back(BattleStep::StateHash());
      if (report != nullptr) continue;
      if (frame == 5) ability = Cast();
      // Held in frames 6 to 59, which makes the 54 aims counted below, and lifted in frame 60 for
      // the one stop. The drag alternates between 6 and -6, so the yaw swings to and fro and stays
      // far from its limit.
      if (frame > 5 && frame <= 60) Touch(frame < 60, frame % 2 == 0 ? 6.0f : -6.0f, 0, frame == 60);
      if (frame == 70 && ability) ability->Stop();
    }
    played.targetHealth = target->GetHealth();
    played.targetMaxHealth = target->GetMaxHealth();
    if (report == nullptr) {
      // The records and the report have to be taken before the log is reset below.
      played.records = *log.Records;
      played.report = log.BuildReport().Serialize();
    }
    log.Reset();
    AbilityRegistry::Instance().Reset();
    ProjectileFactory::Instance().Clear();
    // The objects are collected first, so that the entity list is not being walked while its
    // entities are destroyed.
    std::vector<engine::GameObject*> objects;
    for (BattleEntity* e : BattleEntity::AllEntities()) objects.push_back(e->gameObject());
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    return played;
  };
  const Played recorded = play(nullptr);
  const auto count = [&](CommandCode code) {
    size_t n = 0;
    // Slot 1 of every record is its command code.
    for (const CommandRecord& r : recorded.records) n += r[1] == static_cast<int64_t>(code) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(CommandCode::Ability103Spawned), 1u);
  EXPECT_EQ(count(CommandCode::Ability103Moved), 54u);
  EXPECT_EQ(count(CommandCode::Ability103Stopped), 1u);
  EXPECT_EQ(count(CommandCode::Ability103Ended), 1u);
  EXPECT_LT(recorded.targetHealth, recorded.targetMaxHealth) << "the turret hit its target";
  const Played replayed = play(&recorded.report);
  ASSERT_EQ(replayed.hashes.size(), recorded.hashes.size());
  // Stops at the first tick that differs, since that is where the two battles part and later
  // differences only follow from it.
  for (size_t i = 0; i < recorded.hashes.size(); ++i) ASSERT_EQ(replayed.hashes[i], recorded.hashes[i]) << "tick " << i;
  EXPECT_EQ(replayed.targetHealth, recorded.targetHealth);
}

}  // namespace
}  // namespace game
