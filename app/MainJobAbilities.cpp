// The main job's abilities step: the demo battle on the defended base,
// played in the client's frame loop on the client's battle host in the main
// scene's battle view, with the casts, casters and touches of the cast plan;
// one battle per game mode, each report replayed at speed steps 1 and 4 and
// compared tick by tick.

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/AbilityCastPlan.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/media/Animation.h"
#include "game/battle/abilities/AirdropAbility.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/StructureTakeoverAbility.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Paths.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/demo/DemoBattle.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/Wall.h"
#include "game/flow/FlowBattleHost.h"
#include "game/flow/FlowBattleView.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/MainSceneController.h"

namespace app {
namespace {

// Frames each battle runs past its last cast or touch, so the last
// abilities end and their strikes land.
constexpr int32_t kFramesAfterPlan = 30 * 20;
constexpr std::array<int32_t, 2> kReplaySpeedSteps = {1, 4};
// The variant of a commander placed for a cast whose record names none.
constexpr int32_t kFirstVariant = 1;
// The first battle id the client's unit model hands out in these battles
// (the commanders placed for casts, the units the battle spawns itself):
// past the demo's troops, which count from 1 beside it, short of the ids
// the abilities give their summons (10100 on).
constexpr int32_t kPlacedCommanderIds = 9001;
// Game seconds the scene may take to leave the base.
constexpr double kSceneSeconds = 30.0;

// A building of the base that does not fight, beside the defences: the
// airdrop's crates land only beside the battle's buildings, so it must
// still stand at the airdrop's cast, the last of its battle, however hard
// the casts before it and a trained army hit it. Placed for these battles
// alone, so the demo base the other battles play stays as it is.
constexpr float kAbilityBuildingHealth = 40000.0f;
game::DemoDefence AbilityBattleBuilding() {
  game::DemoDefence building;
  building.prefab = "mdl_farm_1";
  building.cellX = 44;
  building.cellY = 20;
  building.width = 2;
  building.height = 2;
  building.health = kAbilityBuildingHealth;
  return building;
}

// The ability type whose own command a record is, and whether the command
// is one of its strikes; type 0 for the other records (deployments, the
// commanders' orders, deaths).
struct OwnCommand {
  int32_t type = 0;
  bool strike = false;
};

OwnCommand OwnCommandOf(const game::CommandRecord& r) {
  using game::CommandCode;
  if (r.size() < 2) return {};
  if (r[1] == static_cast<int64_t>(CommandCode::Ability)) {
    return {r.size() > 2 ? static_cast<int32_t>(r[2]) : 0, false};
  }
  struct Code {
    CommandCode code;
    int32_t type;
    bool strike;
  };
  static constexpr Code kCodes[] = {
      {CommandCode::Ability104Started, 104, false}, {CommandCode::Ability104Cast, 104, true},
      {CommandCode::Ability103Spawned, 103, false}, {CommandCode::Ability103Moved, 103, false},
      {CommandCode::Ability103Stopped, 103, false}, {CommandCode::Ability103Ended, 103, false},
      {CommandCode::Ability117Started, 117, false}, {CommandCode::Ability117Cast, 117, true},
      {CommandCode::MarkedStrikeStart, 127, false}, {CommandCode::MarkedStrike, 127, true},
      {CommandCode::MarkEffect, 127, false},  {CommandCode::Ability145Started, 145, false},
      {CommandCode::Ability145Cast, 145, true},     {CommandCode::Ability145Unit, 145, false},
      {CommandCode::Ability145Ended, 145, false},
      {CommandCode::TapStrikeStart, 148, false}, {CommandCode::TapStrikeFire, 148, false},
      {CommandCode::TapStrike, 148, true},     {CommandCode::Ability153Started, 153, false},
      {CommandCode::Ability153Cast, 153, true},     {CommandCode::Ability153Path, 153, false},
      {CommandCode::Ability154Started, 154, false}, {CommandCode::Ability154Cast, 154, true},
      {CommandCode::Ability157Started, 157, false}, {CommandCode::Ability157Effect, 157, false},
      {CommandCode::Ability157Cast, 157, true},     {CommandCode::Ability122Started, 122, false},
      {CommandCode::Ability122Cast, 122, true},     {CommandCode::Ability122Ended, 122, false},
      {CommandCode::Ability161Started, 161, false}, {CommandCode::Ability161Cast, 161, true},
  };
  for (const Code& c : kCodes) {
    if (r[1] == static_cast<int64_t>(c.code)) return {c.type, c.strike};
  }
  return {};
}

// The first live unit of the troop type, or of the commander id.
game::CombatEntity* FindCaster(const AbilityCast& c) {
  for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
    auto* unit = dynamic_cast<game::BattleUnit*>(e);
    if (!game::BattleEntity::Present(unit) || unit->GetState() == game::CombatEntity::kStateDead) continue;
    if (c.caster == CasterKind::Troop && unit->commanderId == 0 && unit->GetTypeId() == c.casterId) return unit;
    if (c.caster == CasterKind::Commander && unit->commanderId == c.casterId) return unit;
  }
  return nullptr;
}

// The base's placed defences in placement order: towers, stations, walls.
game::CombatEntity* FindDefence(const game::DemoBattle& battle, int32_t index) {
  std::vector<game::CombatEntity*> all;
  for (auto* t : battle.base().towers) all.push_back(t);
  for (auto* s : battle.base().stations) all.push_back(s);
  for (auto* w : battle.base().walls) all.push_back(w);
  if (index < 0 || static_cast<size_t>(index) >= all.size()) return nullptr;
  game::CombatEntity* e = all[static_cast<size_t>(index)];
  return game::BattleEntity::Present(e) ? e : nullptr;
}

// The screen point of a map cell through the camera the battle's touches
// aim through: an ability's own view camera while one holds the view, else
// the main camera; none without one.
std::optional<engine::Vector2> ScreenOf(float x, float z) {
  engine::Camera* camera = game::SceneRefs::activeEffect.Get();
  if (camera == nullptr) camera = game::SceneRefs::mainCamera.Get();
  if (camera == nullptr) return std::nullopt;
  engine::Vector3 world(x, 0.0f, z);
  if (const engine::GameObject* root = game::SceneRefs::objectRoot.Get()) {
    world = root->transform()->TransformPoint(world);
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return engine::Vector2{screen.x, screen.y};
}

// What the job names a battle entity by: its kind and its map cell.
std::string EntityName(const game::CombatEntity& e) {
  std::string kind = "the unit of type " + std::to_string(e.GetTypeId());
  if (dynamic_cast<const game::RepairStation*>(&e) != nullptr) {
    kind = "the repair station";
  } else if (dynamic_cast<const game::ArmedStructure*>(&e) != nullptr) {
    kind = "the tower";
  } else if (dynamic_cast<const game::Wall*>(&e) != nullptr) {
    kind = "the wall";
  } else if (const auto* unit = dynamic_cast<const game::BattleUnit*>(&e); unit != nullptr && unit->commanderId != 0) {
    kind = "commander " + std::to_string(unit->commanderId);
  }
  const engine::Vector3 at = e.GetPosition().ToVector3();
  return kind + " at " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.z));
}

}  // namespace

// What the takeover did to the structure it held, from the frames of its
// recorded battle.
struct MainJob::TakeoverWatch {
  engine::Ref<game::ArmedStructure> structure;
  std::string structureName;
  // Frames of the hold it stood on the attacking side (its seeker switch
  // off, only its target sensor registered), frames it fired, and whether
  // the effect sat on it.
  int32_t attackingFrames = 0;
  int32_t firingFrames = 0;
  bool effectOn = false;
  // What it aimed at while held, in the order first aimed at.
  std::vector<std::string> aimedAt;
  // Once the ability ended: whether the structure fell while held, or else
  // stood on the defending side again with its seeker sensor.
  bool ended = false;
  bool fell = false;
  bool restored = false;

  void Watch(const game::StructureTakeoverAbility* active) {
    if (active != nullptr) {
      game::ArmedStructure* held = active->structure.Get();
      if (held == nullptr) return;
      if (!structure) {
        structure = active->structure;
        structureName = EntityName(*held);
      }
      if (!held->seeker && held->GetPrimarySensor() && !held->GetSecondarySensor()) ++attackingFrames;
      const int32_t state = held->GetState();
      if (state == game::ArmedStructure::kStateFiring || state == game::ArmedStructure::kStateFiringAtAir) ++firingFrames;
      const engine::GameObject* effect = active->effect.Get();
      if (effect != nullptr && effect->transform()->parent() == held->transform()) effectOn = true;
      if (const game::CombatEntity* target = held->GetTarget()) {
        const std::string name = EntityName(*target);
        if (std::find(aimedAt.begin(), aimedAt.end(), name) == aimedAt.end()) aimedAt.push_back(name);
      }
      return;
    }
    if (structureName.empty() || ended) return;
    ended = true;
    const game::ArmedStructure* held = structure.Get();
    fell = !game::BattleEntity::Present(held) || held->GetState() == game::CombatEntity::kStateDead;
    restored = !fell && held->seeker && held->GetSecondarySensor() && !held->GetPrimarySensor();
  }

  // Empty when the takeover did what its rule says: held a structure on
  // the attacking side, the effect on it, and gave it back (or saw it fall).
  std::string Failure() const {
    if (structureName.empty()) return "the takeover held no structure";
    if (attackingFrames == 0) return "the takeover held " + structureName + " but it never stood on the attacking side";
    if (!effectOn) return "the takeover's effect never sat on " + structureName;
    if (!ended) return "the takeover of " + structureName + " did not end";
    if (!fell && !restored) return structureName + " did not stand for the defenders again after the takeover";
    return {};
  }

  std::string Line() const {
    if (structureName.empty()) return {};
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", attackingFrames * game::DemoBattle::kFrameSeconds);
    std::string aimed;
    for (size_t i = 0; i < aimedAt.size(); ++i) aimed += (i == 0 ? "" : ", ") + aimedAt[i];
    std::string line = "a takeover: with commander " + std::to_string(game::StructureTakeoverAbility::kCommanderId) +
                       " alive, " + structureName + " fought for the attackers for " + seconds + " s (" +
                       (effectOn ? std::string("the effect ") + game::StructureTakeoverAbility::kEffectName + " on it; "
                                 : std::string()) +
                       (aimed.empty() ? "it aimed at no defender" : "it aimed at " + aimed) + ", firing " +
                       std::to_string(firingFrames) + " of its frames)";
    if (fell) return line + ", and fell while held";
    if (restored) return line + ", then stood for the defenders again";
    return line;
  }
};

// What one type did in its mode's recorded battle.
struct MainJob::AbilityTypeCount {
  int32_t casts = 0;
  int32_t commands = 0;
  int32_t strikes = 0;
  int32_t units = 0;
  // What its view showed, as first seen.
  std::string shown;
};

struct MainJob::AbilityBattle {
  std::vector<uint64_t> hashes;
  std::string report;
  std::map<int32_t, AbilityTypeCount> counts;
  TakeoverWatch takeover;
};

bool MainJob::PlayAbilities() {
  if (!options_.abilities) return true;
  FlowStep("the abilities step");
  std::string error;
  const std::string file = engine::PathCombine(game::DemoBattleContent::SourceDirectory(), "ability_casts.csv");
  std::optional<AbilityCastPlan> plan = AbilityCastPlan::Load(file, error);
  if (!plan) return summary_.Fail("abilities", error);
  if (!options_.abilityTypes.empty()) {
    plan = plan->Only({options_.abilityTypes.begin(), options_.abilityTypes.end()});
    if (plan->casts.empty()) return summary_.Fail("abilities", "the cast plan casts none of the types asked for");
  }
  // The battles play in the scene's battle view, as a real battle does: the
  // base's buildings go and the touch controller hands the touches that
  // reach the field to the battle's abilities instead of the base editor.
  // Held as a reference: a restart (a network error box) replaces the scene.
  engine::Ref<game::MainSceneController> scene(game::SceneRefs::sceneController.Get());
  // Begun again after a restart, the step may come before the restarted
  // scene stands: it waits for the base as a player would.
  if (!scene && WaitUntilHome()) scene = engine::Ref<game::MainSceneController>(game::SceneRefs::sceneController.Get());
  if (!scene) return summary_.Fail("abilities", "no main scene to play the battles on");
  // The casts move the view (an ability centres it on its target, another
  // zooms out); the steps after these battles find the base in the view
  // the player left it in.
  game::BattleInputController* input = game::SceneRefs::inputController.Get();
  engine::Ref<game::CameraMover> mover(input != nullptr ? input->cameraMover.Get() : nullptr);
  if (mover) mover->SavePose();
  scene->BeginBattleScene();
  for (int frames = 0; scene->setupPending && frames < FrameBound(kSceneSeconds); ++frames) Frame();
  if (scene->setupPending) return summary_.Fail("abilities", "the main scene did not leave the base");
  game::GameFlowController& flow = game::GameFlowController::Instance();
  const game::GameMode before = flow.GetMode();
  bool ok = true;
  for (const int32_t mode : plan->Modes()) {
    AbilityBattle recorded;
    if (!PlayAbilityBattle(*plan, mode, nullptr, 1, 0, recorded)) {
      ok = false;
      continue;
    }
    std::vector<std::string> verdicts;
    for (const int32_t step : kReplaySpeedSteps) {
      AbilityBattle replayed;
      const bool ran = PlayAbilityBattle(*plan, mode, &recorded.report, step, recorded.hashes.size(), replayed);
      verdicts.push_back("speed " + std::to_string(step) + " " +
                         (ran ? ReplayVerdict(recorded.hashes, replayed.hashes) : "refused"));
    }
    // A restart that replaced the scene broke these battles off (their
    // touches lost their camera): they give no verdict on the replay.
    if (!scene) break;
    const bool replayOk = std::all_of(verdicts.begin(), verdicts.end(),
                                      [](const std::string& v) { return v.ends_with("replay ok"); });
    std::string verdict = replayOk ? "replay ok" : verdicts[0] + ", " + verdicts[1];
    for (const int32_t type : plan->Types()) {
      const auto it = recorded.counts.find(type);
      if (it == recorded.counts.end()) continue;
      const AbilityTypeCount& n = it->second;
      // A type without a prefab is recorded and replayed but cannot act;
      // the plan's note says what else keeps a cast from its effect.
      std::string why = plan->NoteOf(type, mode);
      if (game::AbilityRegistry::LoadPrefabAbility(type) == nullptr) why = "no ability prefab for the type";
      if (!why.empty()) why = " (" + why + ")";
      // A cast that did nothing of what its rule says fails its line.
      std::string failure;
      if (type == game::StructureTakeoverAbility::kTypeId && n.casts > 0) failure = recorded.takeover.Failure();
      if (!failure.empty()) why += ": " + failure;
      const std::string line = "mode " + std::to_string(mode) + ": " + std::to_string(n.casts) + " casts, " +
                               std::to_string(n.commands) + " commands, " + std::to_string(n.strikes) +
                               " strikes, " + std::to_string(n.units) + " units placed, " + verdict + why +
                               (n.shown.empty() ? "" : "; " + n.shown);
      if (replayOk && failure.empty()) {
        summary_.Ok("ability " + std::to_string(type), line);
      } else {
        ok = summary_.Fail("ability " + std::to_string(type), line) && ok;
      }
    }
  }
  flow.EnterDriverBattleMode(before);
  if (!scene) return summary_.Fail("abilities", "the main scene was replaced (the game restarted) during the battles");
  scene->BeginReturnHome();
  if (!WaitUntilHome()) return summary_.Fail("abilities", "the main scene did not return to the base");
  if (mover) {
    mover->RestorePose();
    mover->JumpTo(mover->GetRigPosition());
  }
  return ok;
}

void MainJob::NoteAbilityViews(AbilityBattle& out) {
  const game::StructureTakeoverAbility* takeover = nullptr;
  for (const engine::Ref<game::BattleAbility>& ref : game::AbilityRegistry::Instance().GetActive()) {
    if (auto* held = dynamic_cast<const game::StructureTakeoverAbility*>(ref.Get())) takeover = held;
    if (auto* dive = dynamic_cast<game::DivingStrikeAbility*>(ref.Get())) {
      std::string& shown = out.counts[game::DivingStrikeAbility::kTypeId].shown;
      const engine::GameObject* sight = dive->sightObject.Get();
      const engine::GameObject* model = dive->model.Get();
      const engine::Animation* clip = dive->modelAnimation.Get();
      if (!shown.empty() || sight == nullptr || model == nullptr || !sight->activeSelf() || clip == nullptr) continue;
      shown = "a diving strike's sight and model: the sight " + sight->name() + " under its camera, the model " +
              model->name() + " before it with its clip " + game::DivingStrikeAbility::kModelClip;
    }
    if (auto* drop = dynamic_cast<game::AirdropAbility*>(ref.Get())) {
      std::string& shown = out.counts[game::AirdropAbility::kTypeId].shown;
      int32_t riders = 0;
      for (const engine::Ref<engine::GameObject>& crate : drop->crates) {
        const engine::Transform* seat =
            crate ? crate->transform()->Find(game::AirdropAbility::kCrateSeatChild) : nullptr;
        if (seat == nullptr) continue;
        for (int i = 0; i < seat->childCount(); ++i) {
          const auto* rider = seat->GetChild(i)->gameObject()->GetComponent<game::BattleUnit>();
          if (rider != nullptr && rider->GetState() == game::BattleUnit::kStateUnregistered) ++riders;
        }
      }
      crateRidersSeen_ = std::max(crateRidersSeen_, riders);
      if (!shown.empty() || riders == 0) continue;
      shown = "a crate's rider: " + std::to_string(riders) + " of its " + std::to_string(drop->crates.size()) +
              " crates carried a rider (unit type " + std::to_string(game::TroopIndex(game::AirdropAbility::kDropUnitType)) +
              ", out of the world)";
    }
  }
  out.takeover.Watch(takeover);
}

bool MainJob::PlayAbilityBattle(const AbilityCastPlan& plan, int32_t mode, const std::string* report,
                                int32_t speedStep, size_t replayTicks, AbilityBattle& out) {
  game::GameFlowController& flow = game::GameFlowController::Instance();
  game::BattleCommandLog& log = game::BattleCommandLog::Instance();
  game::Battle::Restart();
  game::FlowBattleHost::Install();
  flow.EnterDriverBattleMode(static_cast<game::GameMode>(mode));
  std::vector<AbilityCast> casts;
  std::vector<AbilityTouch> touches;
  int32_t lastFrame = 0;
  for (const AbilityCast& c : plan.casts) {
    if (c.mode != mode) continue;
    casts.push_back(c);
    lastFrame = std::max(lastFrame, c.frame);
  }
  for (const AbilityTouch& t : plan.touches) {
    if (t.mode != mode) continue;
    touches.push_back(t);
    lastFrame = std::max(lastFrame, t.frame);
  }
  // Each list runs in frame order; a frame's records keep their file order.
  std::stable_sort(casts.begin(), casts.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  std::stable_sort(touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  bool ran = true;
  {
    game::DemoBattle battle(*battleContent_);
    game::DemoScenario scenario = game::DemoBattle::DemoAttack(*battleContent_);
    scenario.base.push_back(AbilityBattleBuilding());
    battle.Setup(scenario);
    if (report == nullptr) {
      battle.StartRecording(scenario.plan);
    } else if (!battle.StartReplay(*report, scenario.plan)) {
      ran = false;
    }
    game::UnitStatsModel::Instance().SetNextUnitId(kPlacedCommanderIds);
    size_t nextCast = 0;
    size_t nextTouch = 0;
    int32_t lastType = 0;
    bool fingerDown = false;
    std::set<int64_t> unitsSeen;
    // Each unit object with the type cast last when it appeared: a summon
    // that takes its battle id only when it lands counts for its own cast.
    std::vector<std::pair<engine::Ref<game::BattleUnit>, int32_t>> castWhenSeen;
    for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
      if (auto* u = dynamic_cast<game::BattleUnit*>(e)) unitsSeen.insert(u->GetId());
    }
    // The recording's ticks, one a frame; a replay runs to as many.
    const size_t ticks = !ran ? 0 : report == nullptr ? static_cast<size_t>(lastFrame + kFramesAfterPlan) : replayTicks;
    for (int32_t frame = 0; out.hashes.size() < ticks; ++frame) {
      const size_t recordsBefore = log.Records ? log.Records->size() : 0;
      // The touches go into the frame's input; the casts into its battle
      // frame. The replay casts and strikes from its records alone.
      for (; report == nullptr && nextTouch < touches.size() && touches[nextTouch].frame <= frame; ++nextTouch) {
        TouchPlanned(touches[nextTouch], fingerDown);
      }
      // A carrier shot is no command: the replay fires it again before the
      // tick the cast was recorded in, where the cast's record finds it as
      // the caster. The recording's frames are its ticks; a fast replay's
      // frame runs several, so its shots go in by the ticks run.
      const auto replayShots = [&] {
        for (; report != nullptr && nextCast < casts.size() &&
               static_cast<size_t>(casts[nextCast].frame) <= out.hashes.size();
             ++nextCast) {
          if (casts[nextCast].caster == CasterKind::Shot) FireCarrierShot(casts[nextCast]);
        }
      };
      const auto commands = [&] {
        replayShots();
        for (; report == nullptr && nextCast < casts.size() && casts[nextCast].frame <= frame; ++nextCast) {
          const AbilityCast& c = casts[nextCast];
          CastPlanned(battle, c);
          lastType = c.type;
          ++out.counts[c.type].casts;
        }
      };
      battle.ClientFrame(game::DemoBattle::kFrameSeconds, speedStep, commands, [&] {
        game::FlowBattleView::ShowPending();
        out.hashes.push_back(game::BattleStep::StateHash());
        replayShots();
      });
      ++frames_;
      DumpIfScreenChanged(true);
      if (report != nullptr) continue;
      // What the frame added: the abilities' own records by their type,
      // the new units by the type cast last.
      for (size_t i = recordsBefore; log.Records && i < log.Records->size(); ++i) {
        const OwnCommand own = OwnCommandOf((*log.Records)[i]);
        if (own.type == 0) continue;
        AbilityTypeCount& n = out.counts[own.type];
        ++n.commands;
        if (own.strike) ++n.strikes;
      }
      for (game::BattleEntity* e : game::BattleEntity::AllEntities()) {
        auto* unit = dynamic_cast<game::BattleUnit*>(e);
        if (unit == nullptr) continue;
        auto seen = std::find_if(castWhenSeen.begin(), castWhenSeen.end(),
                                 [unit](const auto& s) { return s.first.Get() == unit; });
        if (seen == castWhenSeen.end()) seen = castWhenSeen.insert(castWhenSeen.end(), {unit, lastType});
        if (!unitsSeen.insert(unit->GetId()).second) continue;
        if (unit->commanderId != 0) continue;  // a caster placed for a cast
        const bool deployed = std::any_of(battle.attackers().begin(), battle.attackers().end(),
                                          [e](const auto& a) { return a.Get() == e; });
        if (!deployed && seen->second != 0) ++out.counts[seen->second].units;
      }
      NoteAbilityViews(out);
    }
    if (fingerDown) engine::InputDriver::CancelTouch(0);
    // The last frame's further steps may pass the recording's end.
    if (out.hashes.size() > ticks) out.hashes.resize(ticks);
    if (report == nullptr && ran) out.report = log.BuildReport().Serialize();
    if (const auto cast = out.counts.find(game::StructureTakeoverAbility::kTypeId); cast != out.counts.end()) {
      cast->second.shown = out.takeover.Line();
      if (report == nullptr && out.takeover.Failure().empty()) ++takeoversSeen_;
    }
    log.Reset();
    game::AbilityRegistry::Instance().Reset();
    game::FlowBattleView::ShowPending();
  }
  game::Battle::Restart();
  game::FlowBattleHost::Install();
  if (!ran) summary_.Progress("mode " + std::to_string(mode) + ": the recorded report was refused");
  return ran;
}

void MainJob::CastPlanned(const game::DemoBattle& battle, const AbilityCast& c) {
  game::AbilityRegistry& abilities = game::AbilityRegistry::Instance();
  game::CombatEntity* caster = nullptr;
  if (c.caster == CasterKind::Commander && FindCaster(c) == nullptr) PlaceCommander(c);
  if (c.caster == CasterKind::Troop || c.caster == CasterKind::Commander) {
    caster = FindCaster(c);
    if (caster == nullptr) {
      summary_.Progress("cast plan line " + std::to_string(c.line) + ": no live caster; cast without one");
    }
  } else if (c.caster == CasterKind::Shot) {
    caster = FireCarrierShot(c);
    if (caster == nullptr) {
      summary_.Progress("cast plan line " + std::to_string(c.line) + ": no carrier shot " + c.casterShot +
                        " to fire; cast without a caster");
    }
  }
  if (c.targetDefence >= 0) {
    if (game::CombatEntity* target = FindDefence(battle, c.targetDefence)) {
      abilities.ActivateOnEntity(c.type, c.level, target, caster);
      return;
    }
    summary_.Progress("cast plan line " + std::to_string(c.line) + ": no defence " + std::to_string(c.targetDefence) +
                      " stands; cast at the point");
  }
  abilities.Activate(c.type, c.level, game::FixedVector::FromFloats(c.x, c.z), caster);
}

game::CombatEntity* MainJob::FireCarrierShot(const AbilityCast& c) {
  return game::ProjectileFactory::Instance().FireCarrier(c.casterShot, c.type, c.level, {c.x, 0.0f, c.z});
}

void MainJob::PlaceCommander(const AbilityCast& c) {
  // The commander goes in through the battle's own commander spawn, as a
  // deployment from the roster would: recorded, so the replay builds it
  // again under its id.
  game::ProgressRecordManager& roster = game::ProgressRecordManager::Instance();
  roster.EnsureAvailable(c.casterId);
  if (game::ProgressRecordManager::RecordPtr* record = roster.records.find(c.casterId); record && *record) {
    (*record)->ready = true;
    // A commander the player never dressed wears its first variant.
    if ((*record)->variant <= 0) (*record)->variant = kFirstVariant;
  }
  // Its id comes from the unit model's counter, which the battle's start
  // moved clear of the demo's own troop ids.
  if (roster.Deploy(c.casterId, true, c.x, c.z) == nullptr) {
    summary_.Progress("cast plan line " + std::to_string(c.line) + ": commander " + std::to_string(c.casterId) +
                      " could not be placed");
  }
}

void MainJob::TouchPlanned(const AbilityTouch& t, bool& fingerDown) {
  if (t.action == TouchAction::Tilt) {
    engine::InputDriver::SetAcceleration({t.x, t.y, t.z});
    return;
  }
  if (t.action == TouchAction::Hold) return;  // the finger stays where it is
  if (t.action == TouchAction::Fire || t.action == TouchAction::Stop) {
    if (!fingerDown) return;
    if (t.action == TouchAction::Fire) {
      engine::InputDriver::EndTouch(0);
    } else {
      engine::InputDriver::CancelTouch(0);
    }
    fingerDown = false;
    return;
  }
  const std::optional<engine::Vector2> screen = ScreenOf(t.x, t.z);
  if (!screen) {
    summary_.Progress("cast plan line " + std::to_string(t.line) + ": no main camera to touch through");
    return;
  }
  if (t.action == TouchAction::Aim && !fingerDown) {
    engine::InputDriver::BeginTouch(0, *screen);
    fingerDown = true;
  } else if (fingerDown) {
    engine::InputDriver::MoveTouch(0, *screen);
  }
}

}  // namespace app
