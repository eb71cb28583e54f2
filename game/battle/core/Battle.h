#pragma once
// One battle's state in one object: the registries and values the
// simulation keeps for a whole battle (the command log and its replay, the
// world with its wall grid, path requests and path lines, the projectile
// factory, the notifier table, the combat data and ability registries, the
// sounds' book-keeping, the clock, the random words, the list of entities,
// the parsed scripts, the unit ids), and the view events it queued for the
// client. Each of those classes keeps its
// Instance() (or its static functions) as the door its callers use; the
// door opens onto the member of the battle of the calling thread.
//
// Every thread has one battle, made on its first use: the client's main
// thread keeps its battle (the home base walks its squads on the world and
// the path requests too), and two threads play two battles side by side,
// each with its own engine runtime. Restart destroys the battle's state and
// makes it anew in the same place, so an object that kept a pointer to one
// of its registries finds that registry at its start. The class-wide values
// that call sites name directly (BattleSettings, the simulation switch, the
// projectiles' shared values, the ability marker, the unit screen switch)
// are per thread and start afresh when the battle restarts. What counts the
// engine objects of a thread (combat entities of armour class 0, the frames
// effects last spawned in) is per thread and outlives a restart, as the
// objects may.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/FixedVector.h"

namespace game {

class AbilityRegistry;
class BattleCommandLog;
class BattleEntity;
class BattleReplay;
class BattleViewEvents;
class BattleWorld;
struct BattleMapItem;
class CombatDataRegistry;
class CommanderLevelTableRegistry;
class FixedMath;
class MapLoader;
class NotifierRegistry;
class PathLineRenderer;
class PathRequestManager;
class ProjectileFactory;
class SoundManager;
class StateScript;
class WallGrid;

// The touch input's aim of an ability, on the ability's camera.
struct AbilityAim {
  bool present = false;  // no input: nothing below is set
  engine::Vector3 start;
  engine::Vector3 hover;
  bool touchBegan = false;
  bool touchReleased = false;
  // A single touch held since an earlier frame, and the frame's drag: the
  // previous minus the current screen position, in pixels.
  bool touchHeld = false;
  float dragX = 0.0f;
  float dragY = 0.0f;
};

class Battle {
 public:
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // The battle of the calling thread, made on its first use. Inline: every
  // battle singleton's door goes through it, many times a tick.
  static Battle& Current() { return current_ != nullptr ? *current_ : MakeCurrent(); }
  // The current battle destroyed and made anew: what it leaves in the
  // scene (the abilities' objects) goes first, while everything it reaches
  // is still there; then every member is destroyed, in the order in which
  // one lets go of the next, and made again.
  static void Restart();

  AbilityRegistry& abilities() { return *abilities_; }
  BattleCommandLog& commandLog() { return *commandLog_; }
  BattleReplay& replay() { return *replay_; }
  BattleWorld& world() { return *world_; }
  WallGrid& wallGrid() { return *wallGrid_; }
  NotifierRegistry& notifiers() { return *notifiers_; }
  SoundManager& sounds() { return *sounds_; }
  ProjectileFactory& projectiles() { return *projectiles_; }
  PathRequestManager& pathRequests() { return *pathRequests_; }
  PathLineRenderer& pathLines() { return *pathLines_; }
  CombatDataRegistry& combatData() { return *combatData_; }
  CommanderLevelTableRegistry& commanderLevels() { return *commanderLevels_; }
  FixedMath& fixedMath() { return *fixedMath_; }
  MapLoader& mapLoader() { return *mapLoader_; }
  // Not made anew by a restart: the client still takes what was queued.
  BattleViewEvents& viewEvents() { return *viewEvents_; }
  // What the client shows that the battle reads back. The client writes
  // it, the battle only reads it: the aim as the touch input changes it
  // (kept over a restart, as the input is), the hub as the client plays
  // the queued view events (before it answers the battle's next question).
  AbilityAim& aim() { return aim_; }
  bool& homeHubShown() { return homeHubShown_; }

  BattleClock::State& clock() { return clock_; }
  BattleRandom::State& random() { return random_; }
  // The live entities in creation order.
  std::vector<BattleEntity*>& entities() { return entities_; }
  // The update group of each of them, at the same place: the group step
  // passes read it without touching every entity three times a tick.
  std::vector<int32_t>& entityGroups() { return entityGroups_; }
  // How many entries of that list each group has (a resting entry is in
  // none): a pass over a group with none returns without reading the list.
  std::vector<std::pair<int32_t, int32_t>>& entityGroupCounts() { return entityGroupCounts_; }
  // Counts every change of the two lists other than an entity appended at
  // their end: a group step that saw no count pass over a step knows the
  // entries after the stepped one are as it read them.
  uint64_t& entityListEdits() { return entityListEdits_; }
  // Parsed state scripts by their text.
  std::unordered_map<std::string, std::shared_ptr<const StateScript>>& scripts() { return scripts_; }
  // The next battle id the unit model hands out.
  int32_t& nextUnitId() { return nextUnitId_; }

  // Where attacking units fell: the count at each exact position, in the
  // order the first fell there (a raiser raises them in that order).
  struct Grave {
    FixedVector position;
    int32_t count = 0;
  };
  std::vector<Grave>& graves() { return graves_; }
  // Battle ids of the units a conversion attack took over: they leave no
  // grave.
  std::vector<int32_t>& convertedUnitIds() { return convertedUnitIds_; }
  // The map items units may collect, as the battle last took them from its
  // host (BattleItemRegistry).
  std::vector<std::shared_ptr<BattleMapItem>>& mapItems() { return mapItems_; }

 private:
  Battle();
  static Battle& MakeCurrent();
  // The calling thread's battle; its owner (in Battle.cpp) destroys it when
  // the thread ends.
  static inline thread_local Battle* current_ = nullptr;
  // The members at their start, the world's effects step handed to the
  // combat data registry, the per-thread class-wide values at their start.
  void Make();
  void Destroy();
  template <class T>
  static void Remake(std::unique_ptr<T>& member);

  std::unique_ptr<AbilityRegistry> abilities_;
  std::unique_ptr<BattleWorld> world_;
  std::unique_ptr<WallGrid> wallGrid_;
  std::unique_ptr<NotifierRegistry> notifiers_;
  std::unique_ptr<BattleCommandLog> commandLog_;
  std::unique_ptr<BattleReplay> replay_;
  std::unique_ptr<SoundManager> sounds_;
  std::unique_ptr<ProjectileFactory> projectiles_;
  std::unique_ptr<PathRequestManager> pathRequests_;
  std::unique_ptr<PathLineRenderer> pathLines_;
  std::unique_ptr<CombatDataRegistry> combatData_;
  std::unique_ptr<CommanderLevelTableRegistry> commanderLevels_;
  std::unique_ptr<FixedMath> fixedMath_;
  std::unique_ptr<MapLoader> mapLoader_;
  std::unique_ptr<BattleViewEvents> viewEvents_;

  BattleClock::State clock_;
  BattleRandom::State random_;
  std::vector<BattleEntity*> entities_;
  std::vector<int32_t> entityGroups_;
  std::vector<std::pair<int32_t, int32_t>> entityGroupCounts_;
  uint64_t entityListEdits_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const StateScript>> scripts_;
  int32_t nextUnitId_ = 1;
  std::vector<Grave> graves_;
  std::vector<std::shared_ptr<BattleMapItem>> mapItems_;
  std::vector<int32_t> convertedUnitIds_;
  AbilityAim aim_;
  bool homeHubShown_ = false;
};

}  // namespace game
