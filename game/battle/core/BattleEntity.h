#pragma once
// The component at the root of every object that takes part in the battle
// simulation. It carries a Fixed ground position, a category that decides how
// the battle world registers it, an update group that decides when in a tick
// it is stepped, a numbered state with exit and enter hooks, the parsed state
// script of its prefab and a destroyed flag that makes it count as gone as
// soon as it is on its way out.
//
// The class keeps the list of all live entities in creation order. While the
// simulation runs, the battle world's tick steps them group by group (-2, -1,
// 0); otherwise each entity steps itself once per frame.
//
// Prefab fields (position, updateGroup, category, scriptText) are set before
// the entity wakes: a builder adds the component to an inactive object, sets
// them and then activates the object.

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/StateScript.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class ArmedStructure;
class BattleUnit;
class CombatEntity;
class CommanderUnit;
class TargetGrid;
class WorldRegistration;

// BattleEntity::simulationRunning: a flag whose clearing wakes the entities'
// own frame steps.
class BattleSimulationFlag {
 public:
  BattleSimulationFlag& operator=(bool running);
  operator bool() const { return running_; }

 private:
  bool running_ = false;
};

class BattleEntity : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kNoState = 18;
  // The child that carries the entity's sound source.
  static constexpr const char* kSoundChildName = "sound";

  // The update group reads as a number; a write also files it where the
  // group step looks.
  class UpdateGroupField {
   public:
    explicit UpdateGroupField(BattleEntity* owner) : owner_(owner) {}
    UpdateGroupField(const UpdateGroupField&) = delete;
    UpdateGroupField& operator=(const UpdateGroupField& other) { return *this = other.value_; }
    UpdateGroupField& operator=(int32_t group) {
      owner_->SetUpdateGroup(group);
      return *this;
    }
    operator int32_t() const { return value_; }

   private:
    friend class BattleEntity;
    BattleEntity* owner_;
    int32_t value_ = 0;
  };

  FixedVector position;
  UpdateGroupField updateGroup{this};
  int32_t category = kCategoryNone;  // an EntityCategory
  // The state script text of the prefab; none when the prefab has no script.
  std::optional<std::string> scriptText;

  // While set the battle world steps the entities; the command log sets it
  // when a battle is recorded or replayed and clears it on reset. Each
  // thread has its own, with its battle (Battle). The entities' own frame
  // step has nothing to do while it is set, so it sleeps; clearing the flag
  // wakes the steps of the current battle's entities.
  static inline thread_local BattleSimulationFlag simulationRunning;

  // ---- virtual operations ----
  // Caches the transform, takes the sound source of the sound child and
  // parses the script text. A malformed script is logged and leaves the
  // entity without a script.
  virtual void Init();
  // One-time battle set-up of subclasses, run by the first Step.
  virtual void OnStart() {}
  // One simulation step; subclasses call the base first (every entity,
  // every tick: inline for them).
  virtual void Step() {
    if (started_) return;
    started_ = true;
    OnStart();
  }
  // Run after the entity left the list of all entities.
  virtual void OnRemoved();
  // True when a step now would change nothing that the battle or its views
  // read, and goes on doing so until one of the entity's own wakes (WakeStep)
  // runs: the group step then leaves it out without touching it.
  virtual bool StepIsIdle() const { return false; }
  // The entity as a combat entity or a commander (null when it is none):
  // what dynamic_cast gives, without its cost on the step's and the hash's
  // walks over every entity each tick.
  virtual CombatEntity* AsCombatEntity() { return nullptr; }
  virtual CommanderUnit* AsCommanderUnit() { return nullptr; }
  virtual BattleUnit* AsBattleUnit() { return nullptr; }
  virtual ArmedStructure* AsArmedStructure() { return nullptr; }
  // The same of an entity that may be null.
  static BattleUnit* AsBattleUnit(BattleEntity* e) { return e != nullptr ? e->AsBattleUnit() : nullptr; }
  static ArmedStructure* AsArmedStructure(BattleEntity* e) { return e != nullptr ? e->AsArmedStructure() : nullptr; }
  static CommanderUnit* AsCommanderUnit(BattleEntity* e) { return e != nullptr ? e->AsCommanderUnit() : nullptr; }
  // Exit hook, previous = state, state = newState, enter hook; also when the
  // state does not change.
  virtual void ChangeState(int32_t newState);
  virtual void ExitState(int32_t newState);
  virtual void EnterState() {}

  // ---- plain operations ----
  FixedVector GetPosition() const { return position; }
  // Moves the transform too, keeping its local height.
  void SetPosition(Fixed x, Fixed y);
  void SetPosition(FixedVector p) { SetPosition(p.x, p.y); }
  int32_t GetCategory() const { return category; }
  int32_t GetCategoryValue() const { return category; }
  int32_t GetState() const { return state_; }
  int32_t GetPreviousState() const { return previousState_; }
  bool IsDestroyed() const { return destroyed_; }
  // Lets a baked animation under the entity count it as its owner.
  bool bakingAllowed = false;
  void SetDestroyed(bool destroyed) {
    if (destroyed) destroyedSinceLook = true;
    if (destroyed) {
      MarkDestroyed();
    } else {
      destroyed_ = false;
    }
  }
  // A view's sleeping hook to wake, once, when the entity is marked
  // destroyed: a view that only changes then sleeps until it is. The view
  // is held weakly and the battle never reads it.
  void WakeWhenDestroyed(engine::MonoBehaviour* view, engine::MonoBehaviour::Hook hook);
  // Set when an entity was marked destroyed while it may still be listed;
  // whoever walks the list for such entities clears it once it found none.
  static inline thread_local bool destroyedSinceLook = false;
  bool IsStarted() const { return started_; }
  engine::Ref<engine::AudioSource> GetView() const { return view_; }
  void SetView(engine::Ref<engine::AudioSource> source) { view_ = std::move(source); }
  engine::Ref<engine::Object> GetLinkedObject() const { return linkedObject_; }
  void SetLinkedObject(engine::Ref<engine::Object> object) { linkedObject_ = std::move(object); }
  const std::shared_ptr<const StateScript>& GetScript() const { return script_; }
  // Stores the script and enters the current state again under it.
  void SetScript(std::shared_ptr<const StateScript> script);
  engine::Transform* cachedTransform() const { return transform_; }

  // ---- equality: a destroyed entity counts as none ----
  // Both present: the same object. Exactly one null: whether the other is
  // destroyed. Both null: true.
  static bool Equal(const BattleEntity* a, const BattleEntity* b);
  static bool NotEqual(const BattleEntity* a, const BattleEntity* b) { return !Equal(a, b); }
  // Not null and not destroyed (NotEqual(e, null)).
  static bool Present(const BattleEntity* e) { return e != nullptr && !e->destroyed_; }

  // ---- the group step ----
  static void StepAllGroups();
  // Walks the list by index against its live count: entities created during
  // the pass are reached in it; one removed at once shifts the rest, so the
  // entry after it misses this pass.
  static void StepGroup(int32_t group);
  static const std::vector<BattleEntity*>& AllEntities() { return all(); }

  static void ResetForTesting();

 protected:
  // A script run (CombatEntity) reads its action list in place; a script or
  // list replaced while a run is on is kept here until the outermost run
  // ends, so the run never counts copies to keep them alive.
  class ScriptRun {
   public:
    explicit ScriptRun(BattleEntity& entity) : entity_(entity) { ++entity_.scriptRuns_; }
    ~ScriptRun() {
      if (--entity_.scriptRuns_ == 0) entity_.replacedDuringRun_.clear();
    }
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

   private:
    BattleEntity& entity_;
  };
  // Puts `slot`'s old value aside while a run is on, then stores `value`.
  // Back into the group step, for a change that can give an idle step work.
  void WakeStep() {
    if (resting_) WakeResting();
  }
  // Told as the group step lets the entity rest (StepIsIdle) and as it
  // comes back into the step by any way.
  virtual void BeginRest() {}
  virtual void EndRest() {}

  template <class T>
  void ReplaceScriptPart(std::shared_ptr<const T>& slot, std::type_identity_t<std::shared_ptr<const T>> value) {
    if (scriptRuns_ > 0 && slot) replacedDuringRun_.push_back(std::move(slot));
    slot = std::move(value);
  }

 public:
  // ---- engine messages ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class TargetGrid;
  friend class ReachWatch;
  friend class BattleSimulationFlag;
  static std::vector<BattleEntity*>& all();
  static std::vector<int32_t>& groups();
  // Keeps Battle::entityGroupCounts as an entry of `groups` leaves `from`
  // for `to` (kResting for none).
  static void MoveInGroups(int32_t from, int32_t to);
  // The entity's place in the list of all entities; the list's size when it
  // is not in it. Entities join only at the end and a removal moves those
  // after it down, so the place is never past the one found last: the
  // search walks back from there, past the removals before it since.
  size_t ListIndex();
  size_t listIndexHint_ = 0;
  static uint64_t& listEdits();
  void SetUpdateGroup(int32_t group);
  // The mark of a resting entity in the list of groups: no group steps it.
  static constexpr int32_t kResting = INT32_MIN;
  void WakeResting();
  static void WakeAllResting();
  // Between Awake and OnDestroy: in the list of all entities.
  bool listed_ = false;
  // Left out of the group step (StepIsIdle) until woken.
  bool resting_ = false;

  // The entities being stepped by StepGroup, innermost first: whether each
  // is gone after its step.
  struct SteppingFrame {
    BattleEntity* entity;
    bool gone;
    SteppingFrame* outer;
  };
  static inline thread_local SteppingFrame* steppingTop = nullptr;

  // The registrations of this entity that target grids hold (TargetGrid
  // keeps it), refiled when the position changes.
  std::vector<WorldRegistration*> gridRegistrations_;

  engine::Transform* transform_ = nullptr;
  std::shared_ptr<const StateScript> script_;
  int32_t scriptRuns_ = 0;
  std::vector<std::shared_ptr<const void>> replacedDuringRun_;
  // Sets destroyed_ and wakes the views watching for it.
  void MarkDestroyed();
  struct DestroyWatch {
    engine::Ref<engine::MonoBehaviour> view;
    engine::MonoBehaviour::Hook hook;
  };
  std::vector<DestroyWatch> destroyWatches_;
  bool started_ = false;
  bool destroyed_ = false;
  int32_t state_ = kNoState;
  int32_t previousState_ = kNoState;
  engine::Ref<engine::AudioSource> view_;
  engine::Ref<engine::Object> linkedObject_;
};

}  // namespace game
