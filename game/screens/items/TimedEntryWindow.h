#pragma once
// The full-screen window over the player's timed entries (the items
// commanders carry in their three skill slots): the wallet and the entry
// points at the top, one row per entry, and a detail panel for the selected
// one. In browse mode the selected entry can be sold for entry points,
// upgraded with them or converted into resource 1; in equip mode (set
// before opening) a row's equip button puts the entry into the skill slot
// the commander roster names as current, and the detail shows how the
// current commander's four statistics would change.
//
// Selling and upgrading change the entry points on this client only: the
// server hears of neither (no command exists for them); converting and
// equipping are sent (190002 and 180005). Created once; every opening
// rebuilds the list.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "game/models/EntryCountModel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ItemCell2D;
class Label2D;
class ListView2D;
class ProgressBar2D;
class TimescaleIndependentAnimation;
class UiEvent;

class TimedEntryWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TimedEntries";
  static constexpr const char* kCellPrefabPath = "UI/Cells/TimedEntry";

  static constexpr int32_t kLimitText = 87;
  static constexpr int32_t kStatCaptionText = 1393;
  static constexpr int32_t kSellAskTitle = 4040;
  static constexpr int32_t kSellAskText = 4043;
  static constexpr int32_t kConvertTitle = 1313;
  static constexpr int32_t kConvertText = 151;  // "... {0} ..."
  static constexpr int32_t kUpgradeSound = 37;
  static constexpr int32_t kSellSound = 38;
  static constexpr int32_t kEquipSound = 39;
  static constexpr float kCountUpSeconds = 0.5f;
  static constexpr int32_t kGradeMarks = 10;
  // Marks from this one on have a second object, always hidden.
  static constexpr int32_t kFirstMarkWithSecond = 8;
  static constexpr const char* kCountSeparator = "/";
  static constexpr const char* kLimitSeparator = " ";
  static constexpr const char* kIncreasePrefix = "+";
  // The clip the effects and the grade marks play.
  static constexpr const char* kEffectClip = "effect";
  static constexpr float kEffectSeconds = 0.6f;

  // A row's elements by position.
  enum CellElement : size_t {
    kCellIcon,
    kCellSecondLabel,
    kCellName,
    kCellMark1,  // marks 1 to 10 follow each other
    kCellEquip = kCellMark1 + kGradeMarks,
    kCellNew,
    kCellAssigned,
    kCellSecond8,  // the second objects of marks 8, 9 and 10
    kCellElementCount = kCellSecond8 + 3
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void SetEquipMode(bool on) { equipMode = on; }
  // Opens the window to pick the entry for the commander's skill slot
  // (1 to 3): the roster's current commander, slot and slot entry are set
  // first. A slot outside 1 to 3 opens nothing.
  static TimedEntryWindow* ShowForSlot(int32_t commanderId, int32_t slot);
  // Opens the window in browse mode.
  static TimedEntryWindow* ShowBrowse();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;

  void UpdateHeader();
  void SelectTab(int32_t tab);
  void FillList();
  void BindRow(ItemCell2D& cell, const EntryRecord& entry);
  void SelectRow(int32_t index);
  void RebindSelectedRow();
  void ShowDetail(int32_t entryId, bool equip);
  static void ShowStatDelta(Label2D* label, float d);
  void CloseIfEquipMode();

  // ---- actions ----
  void HideActionPopups();
  void ShowSellPanel(bool show);
  void ShowUpgradePanel(bool show);
  void PlayEffects();
  void StartCountUp();
  void AnimateGradeMarks();
  void OnSellAsked(const UiEvent&);
  void OnConvertConfirmed(const UiEvent&);
  void OnEffectFinished();

  // ---- handlers ----
  void OnCloseClicked(const UiEvent&);
  void OnBackClicked(const UiEvent&);
  void OnSelectionChanged(const UiEvent&);
  void OnRowTapped(const UiEvent&);
  void OnNameClicked(const UiEvent&) {}
  void OnSellClicked(const UiEvent&);
  void OnUpgradeClicked(const UiEvent&);
  void OnSellConfirmed(const UiEvent&);
  void OnSellCancelled(const UiEvent&) { ShowSellPanel(false); }
  void OnUpgradeConfirmed(const UiEvent&);
  void OnUpgradeCancelled(const UiEvent&) { ShowUpgradePanel(false); }
  void OnConvertClicked(const UiEvent&);
  void OnEquipClicked(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> backButton;
  std::array<engine::Ref<Element2D>, 2> equipOnly;
  engine::Ref<Element2D> browseOnly;
  engine::Ref<Element2D> emptyMarker;
  engine::Ref<ListView2D> entryList;
  std::array<engine::Ref<Button2D>, 3> tabButtons;
  // Resource 1 and resource 2 against their limits.
  std::array<engine::Ref<Label2D>, 2> limitLabels;
  // Resource 1, resource 2, premium, entry points.
  std::array<engine::Ref<Label2D>, 4> amountLabels;
  std::array<engine::Ref<ProgressBar2D>, 2> progressBars;
  std::array<engine::Ref<Element2D>, 3> effects;
  engine::Ref<Element2D> detailRoot;
  engine::Ref<Label2D> detailName;
  engine::Ref<Label2D> detailDescription;
  engine::Ref<Element2D> assignedMarker;
  engine::Ref<Label2D> assignedName;
  engine::Ref<Element2D> detailBrowseA;
  engine::Ref<Label2D> countLabel;
  engine::Ref<Element2D> detailEquipOnly;
  engine::Ref<Element2D> detailBrowseB;
  engine::Ref<Button2D> convertButton;
  engine::Ref<Label2D> convertAmountLabel;
  // Stats B, D, A and C in this order; the caption sits between the first two.
  std::array<engine::Ref<Label2D>, 4> statLabels;
  engine::Ref<Label2D> statCaption;
  std::array<engine::Ref<Label2D>, 4> statDeltaLabels;
  engine::Ref<Element2D> sellPanel;
  engine::Ref<Button2D> sellConfirmButton;
  engine::Ref<Button2D> sellCancelButton;
  engine::Ref<Label2D> sellNameLabel;
  engine::Ref<Label2D> sellIconLabel;
  engine::Ref<Label2D> sellValueLabel;
  engine::Ref<Element2D> upgradePanel;
  engine::Ref<Button2D> upgradeConfirmButton;
  engine::Ref<Button2D> upgradeCancelButton;
  engine::Ref<Label2D> upgradeIconLabel;
  engine::Ref<Label2D> upgradeNextIconLabel;
  engine::Ref<Label2D> upgradeCostLabel;
  engine::Ref<Label2D> upgradeNextNameLabel;
  engine::Ref<Label2D> upgradeTextLabel;
  std::array<engine::Ref<Element2D>, 2> actionPopups;
  // The sell and the upgrade button of each action popup.
  std::array<engine::Ref<Button2D>, 2> popupSellButtons;
  std::array<engine::Ref<Button2D>, 2> popupUpgradeButtons;
  // Says that sales and upgrades stay on this device.
  engine::Ref<Label2D> localNote;
  engine::Color countNormalColour{1.0f, 1.0f, 1.0f, 1.0f};

  int32_t currentTab = 0;
  bool equipMode = false;
  engine::Ref<Button2D> shownEquipButton;
  std::optional<EntryRecord> selectedEntry;
  int32_t selectedRow = -1;
  int32_t rememberedRow = -1;
  float savedScrollOffset = 0.0f;
  bool countUpRunning = false;
  int32_t countUpStart = 0;
  float countUpStartTime = 0.0f;

 private:
  ItemCell2D* SelectedCell() const;
  // The selected entry while the model still holds it; null otherwise.
  const EntryRecord* HeldSelection() const;
  static TimescaleIndependentAnimation* AnimationOf(const Element2D* element);

  // The second effect was playing at the last step: its end is the
  // animation-finished event.
  bool effectPlaying_ = false;
};

}  // namespace game
