#pragma once
// The entry board window: the detail view of one entry (its name, rate,
// holder, effect and level), the board objects that stand on the entries
// (owner, busy, level and alert models, name labels) shown or hidden by the
// board camera's height, the phase countdown with its urgent animation, and
// the view it shows again when the player comes back from another window.
// Any element the prefab leaves empty is skipped.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class EntryBoardWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/EntryBoard";

  // Detail texts.
  static constexpr int32_t kHoldingSideText = 2612;  // "{0}": the holder
  static constexpr int32_t kRateText = 2614;         // "{0}": whole rate
  static constexpr int32_t kHourlyText = 2617;       // "{0}": hours
  static constexpr int32_t kFreeEntryText = 2618;
  static constexpr int32_t kBattleCountdownText = 2627;
  static constexpr int32_t kSidesCountdownText = 2628;
  static constexpr int32_t kEffectGroupText = 2675;
  static constexpr int32_t kOwnEffectGroupText = 2676;
  static constexpr int32_t kBaseLevelGroupText = 2677;
  static constexpr int32_t kBaseLevelNameText = 2684;
  // The countdown below which the phase animation plays.
  static constexpr int32_t kUrgentSeconds = 600;
  // The board camera height at which both the board objects and the entry
  // name labels show; above it only the labels, below it only the objects.
  static constexpr float kLabelHeight = 5.0f;
  // The commander tab of mainTabs.
  static constexpr int32_t kCommanderTab = 2;

  engine::Ref<engine::GameObject> detailRoot;
  engine::Ref<Label2D> entryNameLabel;
  engine::Ref<Label2D> entryLevelLabel;
  engine::Ref<Label2D> holderLabel;
  // The holder line (free, or held for a side) and the side's name.
  engine::Ref<Label2D> ownerLineLabel;
  engine::Ref<Label2D> holderSideLabel;
  engine::Ref<Label2D> rateLabel;
  engine::Ref<Label2D> detailRateLabel;
  engine::Ref<Label2D> commanderCountLabel;
  engine::Ref<Label2D> timerLabel;
  engine::Ref<engine::GameObject> effectPanel;
  engine::Ref<Label2D> effectNameLabel;
  engine::Ref<Label2D> effectGroupLabel;
  engine::Ref<Element2D> effectFlagElement;
  engine::Ref<Label2D> boardStatusLabel;
  engine::Ref<TimescaleIndependentAnimation> phaseUrgentAnim;
  engine::Ref<TabView2D> mainTabs;
  engine::Ref<engine::GameObject> commanderPanelList;

  // The entry the detail view shows; -1 for none.
  int32_t shownEntryId = -1;
  // Set when the window was opened on the way back from a board battle.
  bool returnedFromBattle = false;
  // Set while a detail that leads into a battle line-up is shown.
  bool battleHandOver = false;
  // Set when the board opens another window; the view to show again when
  // that window closes is the one of the restore flag set (at most one).
  bool restorePending = false;
  bool restorePendingDetail = false;
  bool restoreChosenDetail = false;
  bool restoreOwnDetail = false;

  // The objects standing on the board, by entry id. Owner, busy, level and
  // alert models follow boardObjectsVisible; the name labels do not.
  std::map<int32_t, engine::Ref<engine::GameObject>> ownerFlags;
  std::map<int32_t, engine::Ref<engine::GameObject>> busyMarkers;
  std::map<int32_t, engine::Ref<engine::GameObject>> levelModels;
  std::map<int32_t, engine::Ref<engine::GameObject>> alertMarkers;
  std::map<int32_t, engine::Ref<engine::GameObject>> entryNameLabels;
  bool boardObjectsVisible = true;
  // Which side's owner model stands on each entry of ownerFlags.
  std::map<int32_t, int32_t> ownerFlagSides;
  // The entries' board objects and ground renderers, by entry id.
  std::map<int32_t, engine::Ref<engine::GameObject>> entryAnchors;
  std::map<int32_t, engine::Ref<engine::Renderer>> entryRenderers;
  // Per side 0..5: the look of an entry in an area its owner holds.
  std::vector<engine::Ref<engine::Renderer>> sideHighlightRenderers;
  std::shared_ptr<engine::Material> selectedMaterial;
  engine::Ref<engine::GameObject> alertMarkerPrefab;
  // The highlighted entry (-1 none) and the material it had before.
  int32_t selectedEntryId = -1;
  std::shared_ptr<engine::Material> selectedEntryMaterial;
  // The camera height seen last; none before the first frame.
  std::optional<float> lastCameraHeight;

  // The holder of the board's own camera, when the prefab has one.
  engine::Ref<engine::GameObject> boardCameraRig;
  // The board camera's local position, kept for the process so that the
  // board reopens where it was left.
  static inline engine::Vector3 savedBoardCameraPosition;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The effect's name text for effect codes 1..33 and 101..133; 0 for any
  // other code (no name shown).
  static int32_t EffectTextId(int32_t code);
  // The prefab path of a side's owner model from the side code the server
  // sends: one or two letters or digits, a single one padded to two. Any
  // other code gives none, so server text never walks the asset tree.
  static std::optional<std::string> OwnerModelPath(std::string_view sideCode);

  // The detail view of shownEntryId: hidden when the board holds no such
  // entry, or left as it is while an operation on an entry is under way;
  // otherwise the entry's name, level, rate, holder, effect and the
  // commanders on it, and the seconds it still fills.
  void FillEntryDetail();
  // A battle started from the open board: the window closes and the board
  // camera's place is kept; the base camera is not touched.
  void CloseForBattle();

  void HideBoardObjects();
  void ShowBoardObjects();
  void ShowEntryNameLabels();
  void HideEntryNameLabels();
  // The board objects and labels for that camera height, applied when it
  // differs from the last one seen.
  void ApplyCameraHeight(float height);
  // The phase countdown and its urgent animation for the time left.
  void ShowPhaseCountdown(int32_t textId, float secondsLeft);

  // The detail of an entry; the view restored after a visit elsewhere.
  void ShowEntryDetail(int32_t entryId);
  // The detail of the player's own entry.
  void ShowOwnEntry();
  // The detail of the chosen entry whose battle is pending; arms the battle
  // hand-over.
  void ShowPendingEntryDetail();
  // The commander tab.
  void ShowCommanderList();
  void ArmBattleHandOver() { battleHandOver = true; }
  // Shows again the view the board had when it opened another window; does
  // nothing unless such a visit is pending.
  void RestoreView();

  // Moves the selection highlight to the entry, giving the previously
  // selected entry its own material back.
  void SelectEntry(int32_t entryId);
  // Puts the side's owner model on the entry, replacing another side's; an
  // entry without a board object, or a side code that names no model, gets
  // none.
  void PlaceOwnerModel(int32_t entryId, int32_t side);
  void AddAlertMarker(int32_t entryId);
  void RemoveAlertMarker(int32_t entryId);
  // The contested entries of the server's list get markers and their alert
  // flag, in list order; every other entry loses both.
  void ApplyAlertList(const std::vector<int32_t>& entryIds);

  void Update() override;

 private:
  void SetBoardObjectsActive(bool active);
};

}  // namespace game
