/*
 * Fills, counts and spends the three squads. Data comes in through ApplySquadReply or
 * ApplyClanWarSquad, which replace a squad's lists, and DeployUnit and DeployCommander then draw
 * those lists down, so a squad must be filled before it can deploy anything. Automatic deployments
 * read the third or second squad, depending on the battle state, and touch deployments read the
 * own one. A squad unit or a battle squad's commander takes its id from UnitStatsModel and is
 * logged under it, so a replay can match it again. The own commander instead goes through
 * ProgressRecordManager.
 */
#include "game/models/SquadSet.h"

#include <limits>
#include <map>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/FlowLink.h"
#include "game/models/FriendListService.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/clan/SquadDataRequest.h"

namespace game {

// ClearLists leaves the header figures alone, so a capacity of 5 is still 5 afterwards.
// ResetToStart is the call that replaces the squads whole.
void SquadSet::Reset() {
  ownSquadLoaded = false;
  ownSquadChanged = false;
  ownSquad.ClearLists();
  secondSquad.ClearLists();
  thirdSquad.ClearLists();
  squadCommanderId = 0;
  squadKind = 0;
  squadCommanderDeployed = false;
}

// Assigning a fresh Squad also drops owner, capacities and busy list, which Reset keeps. Static,
// so that it can be registered below as a plain function.
void SquadSet::ResetToStart() {
  SquadSet& set = Instance();
  set.ownSquadLoaded = false;
  set.ownSquadChanged = false;
  set.secondSquadLoaded = true;
  set.ownSquad = Squad{};
  set.secondSquad = Squad{};
  set.thirdSquad = Squad{};
  set.squadCommanderId = 0;
  set.squadKind = 0;
  set.squadCommanderDeployed = false;
}

// The sum runs in unsigned arithmetic, where overflow wraps instead of being undefined behaviour;
// the cast back gives the signed total.
int32_t SquadSet::CountOwnUnits() const {
  uint32_t sum = 0;
  for (const SquadUnitEntry& entry : ownSquad.units) sum += static_cast<uint32_t>(entry.count);
  return static_cast<int32_t>(sum);
}

int32_t SquadSet::CountOwnCommandersReady() const {
  int32_t ready = 0;
  // Counts commanders, not deployments: one with 3 deployments left adds 1, one with 0 adds
  // nothing.
  for (const SquadCommander& commander : ownSquad.commanders) ready += commander.deploysLeft > 0 ? 1 : 0;
  return ready;
}

// The squad reply's records: a member entry is one unit entry (type, key,
// text, amount, level); a slot entry is one commander (its text, skill
// entries by slot, a time in seconds, its variant, deployments left, key,
// second text, level, further level and skill levels).
void SquadSet::ApplySquadReply(const SquadDataRequest& reply, bool firstFlag, bool thirdFlag) {
  // A reference to the member itself, so the writes below land in the set and the address can be
  // compared at the end.
  Squad& squad = thirdFlag ? thirdSquad : firstFlag ? ownSquad : secondSquad;
  squad.ClearLists();
  squad.ownerUserId = reply.replyUserId;
  squad.unitSpaceUsed = reply.values[0];
  squad.unitSpaceCapacity = reply.values[1];
  squad.commandersUsed = reply.values[2];
  squad.commanderCapacity = reply.values[3];
  for (const SquadMemberEntry& m : reply.members) {
    // The arguments are type, text, amount, level and key. Init raises a level of 0 to 1.
    squad.units.emplace_back().Init(TroopTypeOf(m.unitId), m.text, m.value, m.last, m.idText);
  }
  for (const SquadSlotEntry& e : reply.entries) {
    SquadCommander commander(e.commanderId);
    // A slot missing from the reply and a slot present without a bonus both come out as nullopt,
    // so SetSkills sees one kind of empty slot.
    auto slot = [&e](int32_t id) {
      const std::optional<SquadBonus>* entry = e.bonuses.find(id);
      return entry != nullptr ? *entry : std::nullopt;
    };
    commander.SetSkills(e.text, slot(1), slot(2), slot(3));
    commander.serverKey = e.idText;
    // Widened to 64 bits before the multiplication: 1,700,000,000 seconds become 1,700,000,000,000
    // ms, far beyond 32 bits.
    commander.stateStartMs = commander.stateEndMs = int64_t{e.optional1} * 1000;
    // The busy state ends at the entry's finish time, not at once.
    commander.busyEndMs = commander.stateEndMs;
    // Set to busy even when the finish time has passed; UpdateState turns the commander available
    // once the clock reaches busyEndMs.
    commander.state = ProgressRecord::kStateBusy;
    commander.text2 = e.name;
    commander.deploysLeft = e.value;
    commander.variant = e.optional2;
    commander.level = e.firstValue;
    // The further level is at least 1: a reply's 0 becomes 1, while 2 and above stay as sent.
    commander.furtherLevel = e.extra < 2 ? 1 : e.extra;
    commander.skillLevels = e.slotValues;
    commander.items = e.items;
    squad.commanders.push_back(std::move(commander));
  }
  // The change mark belongs to the own squad alone; filling either of the others must not make the
  // level window redraw.
  if (&squad == &ownSquad) ownSquadChanged = true;
}

// The owner comes from the friend list's target profile, not from the reply, so the opponent must
// be selected before this runs. Without a target the owner id is empty.
void SquadSet::ApplyClanWarSquad(const ClanWarLineupRequest& reply) {
  secondSquad.ClearLists();
  const PlayerSummary* opponent = FriendListService::Instance().GetTargetProfile();
  secondSquad.ownerUserId = opponent != nullptr ? opponent->userId : std::string();
  secondSquad.unitSpaceUsed = reply.lineupValue1;
  secondSquad.unitSpaceCapacity = reply.lineupValue2;
  secondSquad.commandersUsed = reply.lineupValue3;
  secondSquad.commanderCapacity = reply.lineupValue4;
  secondSquad.extraList = reply.idList;
  for (const ClanWarLineupEntry& e : reply.unitEntries) {
    // An entry without a unit id is skipped, so the squad may hold fewer units than the reply has
    // entries.
    if (!e.unitId) continue;
    secondSquad.units.emplace_back().Init(TroopTypeOf(*e.unitId), e.entryText, e.entryValue, e.level, e.ownerId);
  }
  for (const ClanWarLineupEntry& e : reply.commanderEntries) {
    if (!e.commander) continue;
    SquadCommander commander(e.commander->commanderId);
    commander.text1 = e.entryText;
    commander.state = ProgressRecord::kStateBusy;
    commander.variant = e.commander->variant;
    commander.level = e.commander->level;
    commander.skillLevels = e.commander->skillLevels;
    // A clan-war commander never runs out.
    commander.deploysLeft = std::numeric_limits<int32_t>::max();
    secondSquad.commanders.push_back(std::move(commander));
  }
}

engine::GameObject* SquadSet::DeployUnit(Fixed x, Fixed y, bool automatic, int32_t deployKey) {
  // Matters for touch deployments alone; an automatic one takes the first entry whatever key is
  // passed.
  const TroopType unitType = TroopTypeOf(deployKey);
  Squad& squad = automatic ? (BattleState::IsInBattle() ? thirdSquad : secondSquad) : ownSquad;
  size_t index = 0;
  if (automatic) {
    if (squad.units.empty()) return nullptr;
  } else {
    if (squad.CountUnitsOfType(unitType) == 0) return nullptr;
    // Entries at 0 are passed over: with type 2 at amounts 0 and 2, a touch for type 2 takes the
    // second entry.
    while (index < squad.units.size() && !(squad.units[index].unitId == unitType && squad.units[index].count > 0)) {
      ++index;
    }
    if (index == squad.units.size()) return nullptr;
  }
  // Copied: the entry may leave the list below.
  const SquadUnitEntry entry = squad.units[index];
  // An automatic entry already at 0 still spawns and stays, as recorded
  // battles expect.
  if (entry.count > 0) {
    squad.units[index].count -= 1;
    if (squad.units[index].count == 0) squad.units.erase(squad.units.begin() + static_cast<std::ptrdiff_t>(index));
  }
  auto row = GameDataRegistry::Instance().GetTroopRow(entry.unitId);
  if (!row) return nullptr;
  UnitStatsModel& stats = UnitStatsModel::Instance();
  // The id is read here but advanced only once a battle unit exists, so a failed spawn uses up no
  // id and the numbering stays the same in a replay.
  const int32_t id = stats.GetNextUnitId();
  // A replayed wave-defence stage drops its squad as it did (see
  // BattleCommandLog::TakeOwnReplaySpawn).
  BattleCommandLog& log = BattleCommandLog::Instance();
  CombatEntity* recorded =
      log.IsReplaying() && BattleState::Instance().IsReplayingStage() ? log.TakeOwnReplaySpawn(id) : nullptr;
  engine::GameObject* spawned =
      recorded != nullptr ? recorded->gameObject() : BattleUnit::SpawnEffectWithValue(entry.GetName(), entry.level);
  if (spawned == nullptr) return nullptr;
  BattleUnit* unit = spawned->GetComponent<BattleUnit>();
  // An object without a BattleUnit is handed back as it is: it takes no id, gets no stats and is
  // not recorded.
  if (unit == nullptr) return spawned;
  stats.SetNextUnitId(id + 1);
  const FixedVector point{x, y};
  // A unit taken from the replay log skips the stat setup here and the registration below; both
  // are for a newly spawned unit.
  if (recorded == nullptr) {
    stats.SetupBattleUnit(*unit, *row, row->id, point, id, unit->seeker ? 1 : 0, 0, entry.level, false, false);
  }
  BattleState::TakeForPlayer(*unit);
  if (recorded == nullptr) unit->RegisterInWorld();
  BattleCommandLog::Instance().RecordDeploy(id, entry.unitId, point, entry.level, automatic, true, false, Fixed::Zero,
                                            -1, 0);
  if (BattleState::IsInBattle()) {
    const engine::Vector3 local = spawned->transform()->localPosition();
    // Kept as not garrisoned, with -1 for the garrison building, because a squad unit comes from
    // no building.
    BattleState::Instance().AddPendingSpawn(id, TroopIndex(entry.unitId), entry.GetName(), Fixed::Zero, false, -1, entry.level,
                                            unit->GetMaxHealth().ToFloat(), unit->GetMaxShield().ToFloat(),
                                            unit->GetAttackDamage().ToFloat(), local.x, local.y, local.z);
  }
  return spawned;
}

engine::GameObject* SquadSet::DeployCommander(Fixed x, Fixed y, bool fromBattleSquad) {
  Squad& squad = fromBattleSquad ? (BattleState::IsInBattle() ? thirdSquad : secondSquad) : ownSquad;
  if (squad.commanders.empty()) return nullptr;
  // A reference, so the countdown changes the squad's own entry. A commander at 0 stays at the
  // front, and later calls return null.
  SquadCommander& commander = squad.commanders.front();
  if (commander.deploysLeft <= 0) return nullptr;
  if (fromBattleSquad) return DeployBattleSquadCommander(commander, FixedVector{x, y});
  // Raised just around the roster call, because the flow asks IsDeployingCommander while that call
  // runs. The battle squad's path above never raises it.
  deployingCommander_ = true;
  engine::GameObject* deployed =
      ProgressRecordManager::Instance().Deploy(commander.commanderId, true, x.ToFloat(), y.ToFloat());
  deployingCommander_ = false;
  // A deployment is spent only when the roster really put the commander on the field.
  if (deployed != nullptr) --commander.deploysLeft;
  return deployed;
}

}  // namespace game

namespace game {

// Both early returns come before the id is taken, so a missing row or prefab leaves the numbering,
// the log and deploysLeft untouched.
engine::GameObject* SquadSet::DeployBattleSquadCommander(SquadCommander& commander, FixedVector point) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commander.commanderId);
  if (!row) return nullptr;
  const std::string prefab = commander.GetPrefabName();
  BattleUnit* unit = ProgressRecordManager::SpawnCommanderUnit(prefab);
  if (unit == nullptr) return nullptr;
  UnitStatsModel& stats = UnitStatsModel::Instance();
  const int32_t id = stats.GetNextUnitId();
  stats.SetNextUnitId(id + 1);
  unit->SetId(id);
  // Only the item values the record carries, and none at 0, as a replay
  // sets the commander up from its record.
  ProgressRecordManager::ItemValues items;
  // Two views of the same values: the log gets each stat type, zeros included, so its record has a
  // fixed length, while the setup gets the non-zero ones. With attack alone set, the log holds
  // that value among zeros and the setup holds one entry.
  std::map<ItemStatType, Fixed> recorded;
  for (ItemStatType key : kCommanderStatTypes) {
    const Fixed* v = commander.ItemValues ? commander.ItemValues->find(key) : nullptr;
    recorded[key] = v != nullptr ? *v : Fixed::Zero;
    if (recorded[key] != Fixed::Zero) items.insert_or_assign(key, recorded[key]);
  }
  ProgressRecordManager::SetupBattleEntity(*unit, *row, commander, point, true, &items);
  BattleState::TakeForPlayer(*unit);
  BattleCommandLog::Instance().RecordDeployCommander(id, commander.commanderId, commander.level, commander.variant,
                                                     point, true, true, false, recorded);
  --commander.deploysLeft;
  // The handlers capture nothing and fetch the flow when they fire, so they hold no pointer that
  // could go stale.
  unit->AddEventHandler(3, [](CombatEntity& e) { FlowLink::Get().OnUnitTargetChanged(e); });
  unit->AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnUnitLost(e); });
  engine::GameObject* go = unit->gameObject();
  if (BattleState::IsInBattle()) {
    const engine::Vector3 local = go->transform()->localPosition();
    BattleState::Instance().AddPendingCommanderSpawn(id, commander.commanderId, commander.level, prefab,
                                                     unit->GetMaxHealth().ToFloat(), unit->GetMaxShield().ToFloat(),
                                                     unit->GetAttackDamage().ToFloat(), unit->moveSpeed.ToFloat(),
                                                     local.x, local.y, local.z);
  }
  return go;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::SquadSet, &SquadSet::ResetToStart);
}  // namespace

}  // namespace game
