#include "game/battle/core/BattleEntity.h"

#include <algorithm>
#include <string>

#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/log/Debug.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/core/StateScriptParser.h"
#include "game/battle/core/TargetGrid.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"

namespace game {

std::vector<BattleEntity*>& BattleEntity::all() { return Battle::Current().entities(); }
std::vector<int32_t>& BattleEntity::groups() { return Battle::Current().entityGroups(); }
uint64_t& BattleEntity::listEdits() { return Battle::Current().entityListEdits(); }

void BattleEntity::MoveInGroups(int32_t from, int32_t to) {
  if (from == to) return;
  auto& counts = Battle::Current().entityGroupCounts();
  // A battle's entities use a handful of groups: a short walk.
  const auto add = [&counts](int32_t group, int32_t n) {
    if (group == kResting) return;
    for (auto& c : counts) {
      if (c.first == group) {
        c.second += n;
        return;
      }
    }
    counts.emplace_back(group, n);
  };
  add(from, -1);
  add(to, 1);
}

size_t BattleEntity::ListIndex() {
  const auto& list = all();
  for (size_t i = std::min(listIndexHint_ + 1, list.size()); i > 0; --i) {
    if (list[i - 1] == this) {
      listIndexHint_ = i - 1;
      return i - 1;
    }
  }
  return list.size();
}

void BattleEntity::ResetForTesting() {
  all().clear();
  groups().clear();
  Battle::Current().entityGroupCounts().clear();
  ++listEdits();
  simulationRunning = false;
}

void BattleEntity::Awake() {
  all().push_back(this);
  listIndexHint_ = all().size() - 1;
  groups().push_back(updateGroup.value_);
  MoveInGroups(kResting, updateGroup.value_);
  listed_ = true;
  Init();
}

void BattleEntity::SetUpdateGroup(int32_t group) {
  updateGroup.value_ = group;
  if (resting_) {
    resting_ = false;
    EndRest();
  }
  if (!listed_) return;
  const size_t at = ListIndex();
  if (at != all().size()) {
    int32_t& entry = groups()[at];
    MoveInGroups(entry, group);
    entry = group;
    ++listEdits();
  }
}

void BattleEntity::WakeResting() {
  resting_ = false;
  EndRest();
  const size_t at = ListIndex();
  if (at != all().size()) {
    int32_t& entry = groups()[at];
    MoveInGroups(entry, updateGroup.value_);
    entry = updateGroup.value_;
    ++listEdits();
  }
}

void BattleEntity::WakeAllResting() {
  auto& list = all();
  auto& groupList = groups();
  for (size_t i = 0; i < groupList.size(); ++i) {
    if (groupList[i] != kResting) continue;
    list[i]->resting_ = false;
    list[i]->EndRest();
    groupList[i] = list[i]->updateGroup.value_;
    MoveInGroups(kResting, groupList[i]);
    ++listEdits();
  }
}

void BattleEntity::Init() {
  transform_ = transform();
  if (engine::Transform* child = transform_->Find(kSoundChildName)) {
    view_ = child->gameObject()->GetComponent<engine::AudioSource>();
  }
  if (scriptText.has_value()) {
    try {
      script_ = StateScriptParser::Parse(*scriptText);
    } catch (const std::exception& e) {
      // A broken script must not take the entity down with it: it stays in
      // the battle without actions.
      script_.reset();
      engine::Debug::LogError("Battle entity " + name() + " has a malformed state script: " + e.what());
    }
  }
}

BattleSimulationFlag& BattleSimulationFlag::operator=(bool running) {
  const bool stops = running_ && !running;
  running_ = running;
  if (stops) {
    // Each entity steps itself again, resting or not.
    BattleEntity::WakeAllResting();
    for (BattleEntity* e : BattleEntity::AllEntities()) e->WakeHook(engine::MonoBehaviour::Hook::Update);
  }
  return *this;
}

void BattleEntity::Update() {
  if (simulationRunning) {
    SleepHook(Hook::Update);
    return;
  }
  Step();
}

void BattleEntity::OnDestroy() {
  for (SteppingFrame* f = steppingTop; f != nullptr; f = f->outer) {
    if (f->entity == this) f->gone = true;
  }
  MarkDestroyed();
  listed_ = false;
  if (resting_) {
    resting_ = false;
    EndRest();
  }
  auto& list = all();
  const size_t at = ListIndex();
  if (at != list.size()) {
    auto& groupList = groups();
    MoveInGroups(groupList[at], kResting);
    groupList.erase(groupList.begin() + static_cast<std::ptrdiff_t>(at));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    ++listEdits();
  }
  OnRemoved();
}

void BattleEntity::OnRemoved() { MarkDestroyed(); }

void BattleEntity::MarkDestroyed() {
  destroyed_ = true;
  if (destroyWatches_.empty()) return;
  std::vector<DestroyWatch> woken = std::move(destroyWatches_);
  destroyWatches_.clear();
  for (const DestroyWatch& w : woken) {
    if (engine::MonoBehaviour* view = w.view.Get()) view->WakeHook(w.hook);
  }
}

void BattleEntity::WakeWhenDestroyed(engine::MonoBehaviour* view, engine::MonoBehaviour::Hook hook) {
  if (view == nullptr) return;
  if (destroyed_) {
    view->WakeHook(hook);
    return;
  }
  for (const DestroyWatch& w : destroyWatches_) {
    if (w.view.Get() == view && w.hook == hook) return;
  }
  destroyWatches_.push_back({engine::Ref<engine::MonoBehaviour>(view), hook});
}

void BattleEntity::ChangeState(int32_t newState) {
  WakeStep();
  ExitState(newState);
  previousState_ = state_;
  state_ = newState;
  EnterState();
}

void BattleEntity::ExitState(int32_t /*newState*/) {}

void BattleEntity::SetPosition(Fixed x, Fixed y) {
  position = FixedVector{x, y};
  if (!gridRegistrations_.empty()) TargetGrid::EntityMoved(*this);
  engine::Transform* t = transform_ != nullptr ? transform_ : transform();
  if (t == nullptr) return;
  t->SetLocalPosition(position.ToVector3AtHeight(t->localPosition().y));
}

void BattleEntity::SetScript(std::shared_ptr<const StateScript> script) {
  ReplaceScriptPart(script_, std::move(script));
  ChangeState(state_);
}

bool BattleEntity::Equal(const BattleEntity* a, const BattleEntity* b) {
  if (a != nullptr && b != nullptr) return a == b;
  if (a != nullptr) return a->destroyed_;
  if (b != nullptr) return b->destroyed_;
  return true;
}

void BattleEntity::StepAllGroups() {
  StepGroup(-2);
  StepGroup(-1);
  StepGroup(0);
}

void BattleEntity::StepGroup(int32_t group) {
  if (!simulationRunning) return;
  auto& list = all();
  auto& groupList = groups();
  // A reset during a step makes the registry anew in the same place.
  NotifierRegistry& registry = NotifierRegistry::Instance();
  // A listener hears every entity's step, idle or not.
  bool everyoneAwake = registry.HasTable();
  if (everyoneAwake) WakeAllResting();
  // The index of the group's first entity from `from` on (the list's end
  // for none), read from the list as it is now.
  const auto nextOfGroup = [&groupList, group](size_t from) {
    const int32_t* g = groupList.data();
    const size_t n = groupList.size();
    while (from < n && g[from] != group) ++from;
    return from;
  };
  // Only a step adds entities: a group with none now steps nothing (the
  // projectiles' groups are often empty, and their counts say so without
  // reading the list). Otherwise the list is read here up to the group's
  // first entity, the short stretches between its entities by the walk.
  const auto& counts = Battle::Current().entityGroupCounts();
  const auto counted = std::find_if(counts.begin(), counts.end(), [group](const auto& c) { return c.first == group; });
  if (counted == counts.end() || counted->second == 0) return;
  const size_t first = static_cast<size_t>(std::find(groupList.begin(), groupList.end(), group) - groupList.begin());
  if (first == groupList.size()) return;
  uint64_t& edits = listEdits();
  // The next entity of the group is found before the step, and fetched while
  // this one steps: the entities live apart on the heap and each step starts
  // with a cache miss. When the lists saw no edit but appends by the time
  // the walk moves on, the entries up to that one are as they were read and
  // the walk goes on from there; otherwise it reads the lists anew after the
  // stepped entity's place.
  size_t ahead = 0;
  uint64_t aheadEdits = 0;
  // Each group walks as a list of its own, by index: an entity whose step
  // takes it out of the list hands its index to the group's next entity,
  // which then misses its step in this tick. That next one is the group's
  // (resting or not), wherever the other groups' entries lie between: a
  // replay's list holds no entries of the live battle's shows (its camera
  // strikes' shells), so the skip must not hang on what lies between.
  size_t resumeAfter = 0;
  bool skipNext = false;
  const auto memberFrom = [&list, group](size_t from) {
    while (from < list.size() && list[from]->updateGroup.value_ != group) ++from;
    return from;
  };
  for (size_t i = first; i < list.size();
       i = skipNext ? nextOfGroup(memberFrom(resumeAfter) + 1)
                    : edits == aheadEdits ? nextOfGroup(ahead) : nextOfGroup(i + 1)) {
    skipNext = false;
    BattleEntity* e = list[i];
    ahead = nextOfGroup(i + 1);
    aheadEdits = edits;
    if (ahead < list.size()) {
      const char* next = reinterpret_cast<const char*>(list[ahead]);
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
    }
    // The step may destroy the entity at once; its OnDestroy then marks the
    // step's frame (no handle, with its shared count, per entity and tick).
    SteppingFrame frame{e, false, steppingTop};
    steppingTop = &frame;
    struct Pop {
      SteppingFrame& frame;
      ~Pop() { steppingTop = frame.outer; }
    } pop{frame};
    e->Step();
    if (frame.gone) {
      // Taken out: the entries after it moved down into its place.
      skipNext = i < list.size() && list[i] != e;
      resumeAfter = i;
      continue;
    }
    if (!registry.HasTable()) {
      // Nobody listens: no key texts to build. An entity whose next steps
      // would do nothing rests (it is still at its place unless the step
      // removed another before it).
      if (list[i] == e && e->StepIsIdle()) {
        e->resting_ = true;
        MoveInGroups(groupList[i], kResting);
        groupList[i] = kResting;
        e->BeginRest();
        everyoneAwake = false;
        // Before the entries the walk read ahead: an edit only when the
        // step edited the lists too (a nested walk rests others).
        if (edits == aheadEdits) ++aheadEdits;
        ++edits;
      }
      continue;
    }
    if (!everyoneAwake) {  // a listener came during the walk
      WakeAllResting();
      everyoneAwake = true;
    }
    // Only now the object's own life: it was not gone before the step unless
    // it is gone after it, and most ticks nobody listens.
    if (!e->alive()) continue;
    CombatEntity* combat = e->AsCombatEntity();
    if (combat != nullptr && Present(combat)) {
      registry.Notify(std::to_string(combat->GetId()), NotifierRegistry::kStepMessage);
    }
    // A commander is also told under the key it registered with.
    if (CommanderUnit* commander = e->AsCommanderUnit(); commander != nullptr && Present(commander)) {
      if (!commander->GetRegistryKey().empty()) {
        registry.Notify(commander->GetRegistryKey(), NotifierRegistry::kStepMessage);
      }
    }
  }
}

}  // namespace game
