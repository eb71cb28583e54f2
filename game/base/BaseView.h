#pragma once
// The client model that owns the scene objects of the base on screen: one
// scene object with a Building per placement record, kept in creation order
// and counted by building type, and the questions screens ask about them
// (counts, highest levels, limits, the order producers are listed in). The
// player's edits of the own base (placing, moving, turning, upgrading,
// cancelling, removing) run here too. A lazily created singleton, reset with
// every other model (the reset forgets the buildings; it destroys nothing).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/core/ModelBase.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/MapObjectData.h"

namespace engine {
class GameObject;
}

namespace game {

class LayoutEditorLink;
class Building;
class ResourceBundle;
struct BuildingTypeRow;
struct MapObjectData;

class BaseView : public ModelBase {
 public:
  // A running work with at most this much left is finished by a boost; a
  // longer one loses this much.
  static constexpr int32_t kBoostSeconds = 1800;
  static constexpr int64_t kBoostMilliseconds = 1800000;
  // Gain texts read as this prefix followed by the amount.
  static constexpr std::string_view kGainPrefix = "+";
  // Model names of the catalogue objects (types 701 to 750 and 801 to 999)
  // are this prefix followed by the type row's model name.
  static constexpr std::string_view kCatalogueModelPrefix = "catalogue_";
  // Object names: the building being placed, and a placed one (prefix + id).
  static constexpr std::string_view kPlacingObjectName = "placing_building";
  static constexpr std::string_view kPlacedObjectPrefix = "building_";
  // Codes of CheckCanBuild and CheckCommanderAvailable.
  static constexpr int32_t kBuildAllowed = 0;
  static constexpr int32_t kBuildNeedsMainLevel = 1;
  static constexpr int32_t kBuildLimitReached = 3;
  static constexpr int32_t kBuildUnknownType = 4;
  static constexpr int32_t kCommanderLocked = 5;
  // Achievement events: the first clan building built, the last obstacle gone.
  static constexpr int32_t kFirstClanBuildingEvent = 8;
  static constexpr int32_t kObstaclesGoneEvent = 21;

  static BaseView& Instance() { return InstanceOf<BaseView>(); }

  void Reset() override { ResetState(); }
  // Forgets the placing object, the buildings, the counts and the drag modes.
  void ResetState();

  // ---- scene building and tear-down ----

  // The scene object of one placement record with its Building (null for a
  // missing record, or a building a battle scene does not show; a type
  // without a row is logged and shown as a plain building).
  // The record's state is normalised first: 4 becomes 1, 1 and 5 stay, any
  // other becomes 2.
  Building* CreateBuildingObject(std::shared_ptr<MapObjectData> record);
  // The model of the type at the level (level 1 for a level of 0); none
  // when the type's model source has no model.
  static engine::GameObject* SpawnBuildingModel(const BuildingTypeRow& type, int32_t level);
  static engine::GameObject* SpawnBuildingModel(int32_t typeId, int32_t level);
  static bool IsEnvironmentModelType(int32_t typeId) { return typeId >= 100 && typeId <= 114; }
  // Destroys the placing object and every building object, then ResetState.
  // The layout's placements stay.
  void DestroyAll();
  // The building being placed goes away (its wall registration with it).
  void DiscardPlacingObject();
  // Takes a building out of the scene without a command.
  void DeleteBuildingObject(Building& building);
  // Out of the list and its object destroyed at once, without a command: a
  // battle rebuild puts a fresh one in its place.
  void DestroyBuildingObjectNow(Building& building);
  // The obstacles are made again from their placements, so that they
  // show the models of the current environment preset.
  void RebuildEnvironmentObjects();

  // ---- lists and lookups (entries whose object is gone are skipped) ----

  const std::vector<engine::Ref<Building>>& GetBuildings() const { return buildings_; }
  // The Building of the object being placed, or null.
  Building* GetSelectedBuilding() const;
  Building* FindBuildingOfTypeAndLevel(int32_t typeId, int32_t level) const;
  std::vector<Building*> GetType4Buildings() const;
  // Buildings of types 2, 3, 6, 62 and 63 in neither state 1 nor 4.
  std::vector<Building*> GetIdleProducers() const;
  // Types 2, 3 and 62, each sorted by id and padded with nulls to 4, 3 and
  // 2 entries.
  std::vector<Building*> GetDisplayOrder() const;
  // The open action bar redraws its content.
  static void RefreshMenu();

  // The base screens' parts of the base's changes, each given by its screen
  // as the program loads; a part not given does nothing and answers no.
  struct ScreenSteps {
    // The action bar: open and showing the building; open again on a
    // building it shows, with its buttons; its last mode again while open;
    // its group upgrade button, open or not.
    bool (*actionBarShows)(const Building& building);
    void (*reopenActionBar)(Building& building);
    void (*reshowActionBar)();
    void (*groupUpgradeEnabled)(bool enabled);
    // A second tap on the building the open bar shows runs its default
    // action; a tap on another opens the bar (made if need be) on it.
    void (*runDefaultAction)();
    void (*showActionsOn)(engine::GameObject* object, Building* building);
    // A moved building's placement changed: the open action bar's buttons
    // on it follow.
    void (*placementActions)(Building& building);
    // The selection panel window is open: the selection is left to it; its
    // confirm button follows a moved building's placement.
    bool (*selectionPanelOpen)();
    void (*placementConfirmEnabled)(bool valid);
    // The level window shows the group at its new levels.
    void (*showUpgradedGroup)(const std::vector<engine::Ref<engine::GameObject>>& group);
  };
  // Empty (every part null) until the screens give them.
  static inline ScreenSteps screenSteps{};
  // The action bar is open on the building.
  static bool ActionBarShows(const Building& building);
  // The tutorial action whose first text lets a second tap run the bar's
  // default action.
  static constexpr const char* kDefaultActionTutorialKey = "default_action";
  // Told the base's changes the HUD shows while open: a production
  // building built, a storage's new limits, the main building's level
  // opening the second track (its notice), the one after it, and any new
  // main level (the war's unlock notice, the catalogue badge). The handle
  // removes the listener.
  enum class HudChange { ProductionBuilt, StorageLimits, SecondTrackLevel, LevelAfterSecondTrack, MainLevel };
  static int64_t AddHudListener(std::function<void(HudChange change, int32_t level)> listener);
  static void RemoveHudListener(int64_t handle);
  static BuildingKind GetRecordKind(const MapObjectData* record);
  static BuildingKind GetPlacementKind(int32_t id);
  // The first live building whose placement id equals the id, or null.
  Building* FindBuildingById(int32_t id) const;
  Building* FindBuildingOfType(int32_t typeId) const;
  // New lists of the live buildings of a type id, without those under work
  // (state 1), and of a behaviour kind whatever their state; in creation order.
  std::vector<Building*> GetBuildingsOfType(int32_t typeId) const;
  std::vector<Building*> GetBuildingsOfKind(BuildingKind kind) const;

  // ---- counts, levels and limits ----

  int32_t CountBuildingsOfType(int32_t typeId) const;
  int32_t CountOfType(int32_t typeId, bool builtOnly) const;
  int32_t CountBuildingsOfKind(BuildingKind kind) const;
  int32_t CountBuiltOfKind(BuildingKind kind) const;
  // The highest level among the type's buildings; 1 (0 for the built one)
  // when there is none or none is higher.
  int32_t GetHighestLevelOfType(int32_t typeId) const;
  int32_t GetHighestBuiltLevelOfType(int32_t typeId) const;
  // The highest level among the live buildings of the behaviour kind; 1
  // when there is none.
  int32_t GetHighestLevelOfKind(BuildingKind kind) const;
  // The shown base's main building level, kept within 1 and the highest
  // level of building type 1.
  int32_t GetMainBuildingLevel() const;
  // The limit of the type at the main building level; 0 without one.
  int32_t GetTypeLimitForLevel(int32_t typeId) const;
  int32_t GetRemainingAllowance(int32_t typeId) const;
  // 4 unknown type, 1 main building too low, 0 below the limit, 3 at it.
  int32_t CheckCanBuild(int32_t typeId) const;
  int32_t CountPlaceableBuildings() const;
  // 0 for no commander or an available one, 5 otherwise.
  static int32_t CheckCommanderAvailable(int32_t commanderId);

  // ---- reports and work ----

  // Reports the first built clan building once per process (not while a
  // battle scene is shown).
  void ReportFirstKind10Building();
  // Every obstacle being cleared (kind 12 in its secondary work) counts in
  // the player profile's work list.
  void RefreshWorkList();
  // Completes the building's running construction or upgrade at once: its
  // level rises by 1 and it goes idle. A new building keeps its object (a
  // production building becomes a spawn source); an upgraded one is made
  // again for its new level, keeping its place in the wall grid, the
  // figures at it and the selection. Returns the scene object that now
  // shows it: after an upgrade the Building passed in is gone.
  engine::GameObject* FinishBuildingWork(Building& building);
  // Analytics of a finished work: the type and the new level.
  static constexpr std::string_view kWorkFinishedEvent = "building_work_finished";
  static constexpr std::string_view kTypeKey = "type";
  static constexpr std::string_view kLevelKey = "level";
  static constexpr int32_t kProductionType = 2;
  static constexpr int32_t kGarrisonType = 19;
  // The main building's level whose completion opens the tutorial's second track.
  static constexpr int32_t kSecondTrackMainLevel = 4;
  // The boost reply with result 1: the building with that id (none: nothing)
  // finishes at once when at most kBoostSeconds of work are left; otherwise
  // its work start moves kBoostMilliseconds earlier.
  void SpeedUpBuildingWork(int32_t buildingId);
  // Obstacles being cleared (state 5) join the work list again.
  void RestoreKind12Work();

  // What a removal gained: the first amount above 0 in the order premium,
  // resource 1, resource 3, resource 2 plays its sound and shows its gain
  // text at lastRemovedPosition; nothing when none is above 0.
  void ShowRemovalGain(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium);

  // ---- editing the own base ----
  // Each edit changes the buildings, the layout's grids and the wallet at
  // once and sends its one command; replies only correct the wallet.

  // Placing a new building: its object follows the player until confirmed
  // (it joins the base, is paid for and sent) or discarded.
  void BeginPlacement(int32_t typeId, int32_t level, int32_t x, int32_t y);
  // As BeginPlacement, at the cell under the camera rig (the base's middle
  // when no camera is set up).
  void BeginPlacementAtView(int32_t typeId, int32_t level, bool paidWithItem);
  void ConfirmPlacement();
  // The building's placement at its current cell: its new id, or
  // OutsideCellValue when the place is not wholly playable.
  static int32_t RegisterPlacement(Building& building);

  // Moving one building. False for a clan building not yet built.
  bool BeginMove(Building& building);
  // Offsets are world units, truncated toward zero into whole cells. The
  // moving building's drag may switch a wall into wall-chain selection.
  void DragSelectedBuilding(float dx, float dz);
  void DragMovingBuilding(float dx, float dz);
  // The finger lifts: an accepted place ends the move (140011 when it
  // changed); a refused one leaves the building dropped, still moving,
  // until the player confirms or cancels.
  void EndDrag(engine::GameObject* object, bool showOverlay);
  bool IsWallChainMode() const { return wallChainMode; }

  // Moving and turning the selection list (MapSelectionController): a drag
  // that would take any member off the playable part moves none.
  void DragSelection(float dx, float dz);
  void EndGroupDrag(bool showOverlay);
  // A quarter turn; committed (140019) when every turned place is free.
  // False without a selection list.
  bool RotateSelection();

  // The quarter turn of a group of cells about the pivot (chosen anew, and
  // stored, when it lies outside the cells' box), shifted back into the
  // playable part when the turned box would leave it.
  static std::vector<GridPoint> TurnCells(const std::vector<GridPoint>& cells, engine::Vector2& pivot);
  // The group's placements move together (only the layout, or also 140019).
  static void CommitGroupLocal(const std::vector<Building*>& buildings);
  static void CommitGroup(const std::vector<Building*>& buildings);
  // Writes the building's current cell and footprint into its placement in
  // the base layout; true when the placement changed.
  bool CommitPlacement(Building& building);
  // The same, and on the own base a changed placement is sent (command 140011).
  void CommitPlacementAndSend(Building& building);

  // Work on buildings: start an upgrade (paid, 140006), start one already
  // paid and sent, finish one at once.
  void StartUpgrade(Building& building);
  void StartWorkAndRefresh(Building& building);
  void FinishWork(Building& building) { FinishBuildingWork(building); }
  // Completes the upgrade of every selected building that can be upgraded
  // and sends their ids (140029 with the premium amount, else 140020). The
  // cost is paid only when at least one building upgraded.
  void UpgradeSelection(int32_t premiumAmount, const ResourceBundle& cost, bool withPremium);
  // Cancels construction (the building leaves the base) or an upgrade; the
  // refund is paid and 140009 sent.
  void CancelWork(Building& building);

  // Takes a building off the base and sends 140012.
  void RemoveBuilding(Building& building);
  static void ReleasePlacement(Building& building);

  engine::Ref<engine::GameObject> placingObject;
  bool dragEnabled = false;
  bool wallChainMode = false;
  bool wallChainCandidate = false;
  // Cleared by the first clan building report; never set again.
  bool achievementPending = true;
  bool placingWithItem = false;
  // The main building's level of the shown base, recorded in attack mode.
  int32_t displayedMainBuildingLevel = 0;
  // That level raised to 1 and lowered to the main building's level limit,
  // stored back and returned.
  int32_t GetClampedMainLevel();
  // World position of the object the player removed last.
  engine::Vector3 lastRemovedPosition;
  // Pivot of the quarter turns of a selection; (-1, -1) for none.
  engine::Vector2 rotationPivot{-1.0f, -1.0f};

  // ---- unit training ----
  // The highest level among the live buildings of a type; 0 without one.
  int32_t GetMaxBuildingLevel(int32_t typeId) const;

 private:
  friend class ModelBase;
  BaseView() = default;

  // Out of the list and the counts, its labels and work gone, its object
  // destroyed.
  void TakeOutOfScene(Building& building);
  // Out of the list; false when it was not listed.
  bool Unlist(Building& building);
  // The model of the type (a plain object when it has none), under the base
  // root with its rotation kept, with the Building its kind takes.
  static Building* MakeBuildingObject(const BuildingTypeRow* type, const MapObjectData& record);
  void DecrementCount(int32_t typeId);
  // The upgrade half of FinishBuildingWork: the new level's object in place
  // of the old one.
  Building* RebuildForNewLevel(Building& building, const std::shared_ptr<MapObjectData>& record);
  // The main building's new level: the HUD's notices of levels 4 and 5 and
  // of the clan war's unlock, the second tutorial track, the catalogue badge.
  void FinishMainBuildingLevel(int32_t level);
  // EndDrag's drop while the layout editor is open: the move stays local;
  // a building held out of storage is settled on a free place. Returns the
  // wall from whose cell the editor's chain of stored walls goes on, or null.
  static Building* EndLayoutDrag(LayoutEditorLink& layout, Building& building);
  // Every member exactly on its cell; when all their places are free the
  // group's move ends and is committed (140019). True when it was.
  static bool SettleGroup(const std::vector<Building*>& group);

  std::vector<engine::Ref<Building>> buildings_;
  std::map<int32_t, int32_t> countsByType_;
};

}  // namespace game
