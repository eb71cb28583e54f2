// The layout editor's slot actions (tabs, unlocking, copying, saving,
// activation) and its scenery row.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/EnvironmentPreset.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/LayoutPage.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/ClientSettings.h"
#include "game/models/BaseLayout.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/store/HubScreen.h"
#include "game/models/SlotEntryModel.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Carries the editor's slot work from a click to the server call and back to the tabs, then does
// the same for the scenery row. editedSlot is the slot being worked on, and previousSlot is what a
// refused or cancelled unlock falls back to. Slots 1 to 5 are home layouts and those from 6 up
// form a second group with its own active slot. copyMode decides which of two sets of tabs the
// slot helpers reach, so it must be set before they are called. Scenery rows are filled first,
// then wired, and a purchase is applied at the next fill.
constexpr std::string_view kFilledIconPrefix = "layout_slot_";
constexpr std::string_view kEmptyIconPrefix = "layout_slot_empty_";
constexpr std::string_view kLockIcon = "layout_slot_lock";
constexpr std::string_view kSceneryKey = "scenery";
constexpr std::string_view kBadgeSuffix = "%";
// Icon values share one number range: 1 to kSlotCount mean a filled slot, so this marker has to
// stay above kSlotCount and the empty one below 1.
constexpr int32_t kLockedIconValue = 100;
constexpr int32_t kEmptyIconValue = 0;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Accepts null so that the result of Part can be passed straight in; a row that lacks a part is
// then simply left as it is.
template <class T>
void Shown(T* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

void Notice(int32_t text) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::nullopt, Text(text));
}

void OneButton(int32_t title, int32_t text) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, title, text);
}

// Gives null when the row is no ListItem2D, the index is past its parts, the part is unset or it
// has no such component. Callers therefore test the result or hand it to Shown.
template <class T>
T* Part(Element2D* row, size_t part) {
  auto* item = dynamic_cast<ListItem2D*>(row);
  if (item == nullptr || part >= item->parts.size() || !item->parts[part]) return nullptr;
  return item->parts[part]->GetComponent<T>();
}

// Collects the map's objects as slot entries, obstacles excepted. Without storedToo, objects whose
// cell lies beyond the grid's width are left out: at a width of 40, x = 41 is skipped and x = 40
// is kept. The result is empty when there are no placements, which both save methods treat as
// nothing to save.
std::vector<LayoutSlotEntry> MapPlacements(bool storedToo) {
  std::vector<LayoutSlotEntry> list;
  const BaseLayout& grid = BaseLayout::Instance();
  if (grid.placements == nullptr) return list;
  for (const auto& [id, record] : *grid.placements) {
    if (record->objectClass == MapObjectData::kClassObstacle) continue;
    if (!storedToo && record->cell.x > grid.width) continue;
    list.push_back(LayoutSlotEntry{id, record->cell, record->footprint, record->kind, {}});
  }
  return list;
}

// The scenery purchase's analytics: the second and third sceneries under
// their own names, every other under one.
constexpr std::string_view kSceneryEvent = "scenery_bought";
constexpr std::string_view kSceneryKindKey = "kind";
constexpr std::string_view kSceneryKindValue = "scenery";
constexpr std::string_view kSceneryItemKey = "item";
constexpr std::string_view kSceneryCategory = "premium_spend";
constexpr std::string_view kSceneryLabel = "scenery";
constexpr std::string_view kSceneryDetailPrefix = "scenery_";

std::string_view SceneryItemName(int32_t n) {
  if (n == 2) return "scenery_b";
  if (n == 3) return "scenery_c";
  return "scenery_other";
}

// Decides whether slots 6 to 8 may be copied to; ShowCopyPanel disables them while this is false.
bool WarPageOpen() { return ClanModel::IsClanFeatureActive() && !ClanWarState::Instance().IsBattlePhase(); }

}  // namespace

// Tells which home layout is in force even while a slot of the second group is the active one.
// With active layout 7 and activeSlot 2 the answer is 2; with active layout 4 it is 4.
int32_t BaseLayoutWindow::CurrentHomeLayout() {
  const int32_t active = ClientSettings::Instance().GetActiveLayout();
  return active < 6 ? active : ModeSlotModel::Instance().activeSlot;
}

// Slots 1, 2 and 6 have no price and give 0, as does a call made while the constants are not
// there. The priced slots are the same five that RefreshSlotLocks goes through, so a change to one
// list needs the other changed too.
int32_t BaseLayoutWindow::UnlockPrice(int32_t slot) {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  if (constants == nullptr) return 0;
  switch (slot) {
    case 3: return constants->ModeSlotPrice3;
    case 4: return constants->ModeSlotPrice4;
    case 5: return constants->ModeSlotPrice5;
    case 7: return constants->ModeSlotPrice7;
    case 8: return constants->ModeSlotPrice8;
    default: return 0;
  }
}

// A layout may go onto the base when it covers the base and does not collide with the fixed
// objects. Activation and copying onto the active slot both depend on this test.
bool BaseLayoutWindow::IsSlotUsable(int32_t slot) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  return model.SlotCoversBase(slot) && !model.SlotOverlapsFixedObjects(slot);
}

// Slots count from 1 and the arrays from 0. The same slot number gives a different tab while
// copyMode is on, so callers must set the mode first. Null means a slot out of range or an unset
// tab.
Toggle2D* BaseLayoutWindow::GetSlotButton(int32_t slot) const {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  const size_t i = static_cast<size_t>(slot - 1);
  return copyMode ? copySlotTabs[i].Get() : slotTabs[i].Get();
}

// The value picks the picture, and the slot matters for the empty one alone. On slot 5, value 3
// gives layout_slot_3, value 0 gives layout_slot_empty_5 and value 100 gives the lock. Other
// values leave the icon unchanged.
void BaseLayoutWindow::SetSlotIcon(int32_t slot, int32_t value) {
  if (slot < 1 || slot > kSlotCount) return;
  const size_t i = static_cast<size_t>(slot - 1);
  Label2D* icon = copyMode ? copyTabIcons[i].Get() : slotTabIcons[i].Get();
  if (icon == nullptr) return;
  std::string name;
  if (value >= 1 && value <= kSlotCount) {
    name = std::string(kFilledIconPrefix) + std::to_string(value);
  } else if (value == kLockedIconValue) {
    name = std::string(kLockIcon);
  } else if (value == kEmptyIconValue) {
    name = std::string(kEmptyIconPrefix) + std::to_string(slot);
  } else {
    return;
  }
  // A slot without its picture shows the base's pictogram, or the lock.
  IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory12Icon(name),
                    value == kLockedIconValue ? Icon::Lock : Icon::Building);
}

// Moves to the clicked slot first and asks afterwards. An unlocked slot is done at once; a locked
// one leads to the order check, the price check and the question, and each refusal puts editedSlot
// back to previousSlot and selects its tab again.
void BaseLayoutWindow::OnSlotTabClicked(int32_t slot) {
  SelectSlotTab(slot);
  // Must run before editedSlot is overwritten, since each way back out of the unlock reads
  // previousSlot.
  previousSlot = editedSlot;
  editedSlot = slot;
  SelectEditedSlotTab();
  ModeSlotModel& model = ModeSlotModel::Instance();
  if (!model.IsSlotLocked(slot)) return;
  // Slots open in order within their group: 4 needs 3, 5 needs 4 and 8 needs 7. Slots 3 and 7 are
  // the first to be bought in theirs, so nothing is asked of them here.
  if ((slot == 4 || slot == 5 || slot == 8) && model.IsSlotLocked(slot - 1)) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::nullopt,
                                            SafeFormat::Format(Text(kUnlockOrderText), slot - 1));
    editedSlot = previousSlot;
    SelectEditedSlotTab();
    return;
  }
  const int32_t price = UnlockPrice(slot);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // Without a scene controller the amount cannot be checked, so that case is handled like a failed
  // check and the selection goes back.
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) {
    editedSlot = previousSlot;
    SelectEditedSlotTab();
    return;
  }
  // The answer may come after the window is gone, so the handlers hold a Ref and test it before
  // calling back.
  const engine::Ref<BaseLayoutWindow> window = self();
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kUnlockTitleText), SafeFormat::Format2(Text(kUnlockText), price, slot),
      [window, slot](const UiEvent&) {
        if (window) window->OnUnlockSlotConfirmed(slot);
      },
      [window](const UiEvent&) {
        if (window) window->OnUnlockSlotCancelled();
      });
}

// Marks the slot unlocked locally and shows it as empty before the request goes out. Editing
// returns to the previous slot, so the new slot has to be clicked again to be worked on.
// UnlockPrice is read anew here and not carried over from the question.
void BaseLayoutWindow::OnUnlockSlotConfirmed(int32_t slot) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  model.MarkSlotUnlocked(slot);
  SelectSlotTab(previousSlot);
  editedSlot = previousSlot;
  SetSlotIcon(slot, kEmptyIconValue);
  model.UnlockSlot(slot, UnlockPrice(slot));
}

void BaseLayoutWindow::OnUnlockSlotCancelled() {
  editedSlot = previousSlot;
  SelectEditedSlotTab();
}

// Works on whichever set of tabs copyMode selects. It enables as well as disables, so it
// overwrites an earlier state of these five tabs; a caller with further limits must apply them
// afterwards.
void BaseLayoutWindow::RefreshSlotLocks() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  for (int32_t slot : {3, 4, 5, 7, 8}) {
    Toggle2D* tab = GetSlotButton(slot);
    if (tab == nullptr) continue;
    if (model.IsSlotLocked(slot)) {
      tab->Disable();
    } else {
      tab->Enable();
    }
  }
}

// A filled slot that is not the active home slot opens the copy panel at once. An empty slot, or
// the active one, is requested from the server first, with kLoadToCopy naming the purpose of the
// load.
void BaseLayoutWindow::OnCopyClicked(const UiEvent&) {
  ModeSlotModel& model = ModeSlotModel::Instance();
  if (!model.IsSlotEmpty(editedSlot) && editedSlot != model.activeSlot) {
    ShowCopyPanel();
    return;
  }
  ServerApi::LoadLayoutSlot(editedSlot, ModeSlotModel::kLoadToCopy);
}

// Opens the panel and works out which slots can be a target. The steps build on each other: later
// ones overrule earlier ones, so the bans at the end must stay last.
void BaseLayoutWindow::ShowCopyPanel() {
  if (copyPanel) copyPanel->SetVisible(true);
  // Has to be on before the tabs are touched; otherwise GetSlotButton would return the ordinary
  // tabs and the panel's own would keep their old state.
  copyMode = true;
  RefreshSlotTabIcons();
  ModeSlotModel& model = ModeSlotModel::Instance();
  const auto setEnabled = [this](int32_t slot, bool enabled) {
    if (Toggle2D* tab = GetSlotButton(slot)) {
      if (enabled) {
        tab->Enable();
      } else {
        tab->Disable();
      }
    }
  };
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) setEnabled(slot, !model.IsSlotEmpty(slot));
  // Overrules the loop above for slots 3, 4, 5, 7 and 8, where the lock alone now decides. The
  // test for emptiness keeps its effect for the other slots.
  RefreshSlotLocks();
  if (!WarPageOpen()) {
    for (int32_t slot : {6, 7, 8}) setEnabled(slot, false);
  }
  // A slot cannot be copied onto itself.
  setEnabled(editedSlot, false);
  // An unusable layout must not replace one that is in force, so the active slots of both groups
  // are closed to it. With active layout 7, slot 7 and the home slot in activeSlot are both
  // disabled; with a home layout active, the first call already covers the home slot. A number
  // without a tab is ignored by setEnabled.
  if (!IsSlotUsable(editedSlot)) {
    const int32_t active = ClientSettings::Instance().GetActiveLayout();
    setEnabled(active, false);
    setEnabled(model.secondActiveSlot, false);
    if (active > 5) setEnabled(model.activeSlot, false);
  }
  if (copyPanelLabel) copyPanelLabel->SetText(SafeFormat::Format(Text(kCopyPanelText), editedSlot));
}

// Turning copyMode off sends later tab and icon updates back to the ordinary tabs.
void BaseLayoutWindow::HideCopyPanel(const UiEvent&) {
  if (copyPanel) copyPanel->SetVisible(false);
  copyMode = false;
}

// Keeps the target in copyTargetSlot, because both ConfirmCopy and the later OnCopyDone read it
// from there. Saying no clears the selection in the copy tabs and sends nothing.
void BaseLayoutWindow::OnCopyTargetClicked(int32_t slot) {
  copyTargetSlot = slot;
  const engine::Ref<BaseLayoutWindow> window = self();
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, Text(kCopyTitleText), SafeFormat::Format2(Text(kCopyAskText), editedSlot, slot),
      [window](const UiEvent&) {
        if (window) window->ConfirmCopy();
      },
      [window](const UiEvent&) {
        if (window) window->DeselectCopyTabs();
      });
}

// Refuses one case: an unusable layout aimed at the active home slot. A copy onto that slot also
// sends the fixed placements, while a copy to another slot passes null for them.
void BaseLayoutWindow::ConfirmCopy() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  const int32_t target = copyTargetSlot;
  if (target != model.activeSlot || IsSlotUsable(editedSlot)) {
    if (target == model.activeSlot) {
      const std::vector<LayoutPlacement> fixed = ModeSlotModel::GetFixedPlacements();
      ServerApi::CopyBaseLayout(editedSlot, target, &fixed);
    } else {
      ServerApi::CopyBaseLayout(editedSlot, target, nullptr);
    }
    return;
  }
  OneButton(kNoticeTitleText, kIncompleteText);
}

void BaseLayoutWindow::DeselectCopyTabs() {
  for (const auto& tab : copySlotTabs) {
    if (tab) tab->SetOn(false);
  }
}

// Brings the client in line with a finished copy: the model first, then the panel, then the base.
// It relies on editedSlot and copyTargetSlot still holding the pair the copy was asked for.
void BaseLayoutWindow::OnCopyDone() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  const int32_t target = copyTargetSlot;
  model.CompleteCopy(editedSlot, target);
  DeselectCopyTabs();
  copyMode = false;
  if (copyPanel) copyPanel->SetVisible(false);
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::nullopt,
                                          SafeFormat::Format(Text(kCopyDoneText), target));
  // When the target is the home layout in force, the base itself has to change too. For instance,
  // copying slot 3 onto slot 1 while 1 is in force applies slot 3's layout to the base and renews
  // the snapshot.
  if (target == CurrentHomeLayout()) {
    model.ApplySlotToBase(editedSlot);
    SnapshotPlacements();
  }
  RefreshSlotMarks();
  ShowPage(editContext == LayoutPage::Home);
}

// Saves just what stands on the map, leaving out objects beyond the grid's width, and marks the
// slot in markers. OnSaveClicked is the full counterpart, which sends those objects as well and
// clears the mark.
void BaseLayoutWindow::OnSaveIncompleteClicked(const UiEvent&) {
  const std::vector<LayoutSlotEntry> onMap = MapPlacements(false);
  if (onMap.empty()) {
    Notice(kNothingToSaveText);
    return;
  }
  ModeSlotModel& model = ModeSlotModel::Instance();
  // The backup has to come before CaptureSlot, so that it holds the slot as it was before this
  // save.
  model.BackUpSlot(editedSlot);
  if (editedSlot >= 1 && editedSlot <= kSlotCount) model.markers[static_cast<size_t>(editedSlot - 1)] = true;
  model.CaptureSlot(editedSlot);
  ServerApi::SaveBaseLayoutToSlot(editedSlot, onMap);
  // For a slot that is not in force the save settles the matter, and the changes count as saved.
  // For the active layout the player is told it is incomplete; the button and hasChanges then stay
  // as they are.
  if (editedSlot != ClientSettings::Instance().GetActiveLayout()) {
    if (saveIncompleteButton) saveIncompleteButton->Disable();
    hasChanges = false;
  } else {
    Notice(kIncompleteText);
  }
}

// Sends the whole layout with the fixed placements, clears the slot's mark and begins closing the
// window. Nothing in the model is changed when there is nothing to save.
void BaseLayoutWindow::OnSaveClicked(const UiEvent&) {
  const std::vector<LayoutSlotEntry> all = MapPlacements(true);
  if (all.empty()) {
    Notice(kNothingToSaveText);
    return;
  }
  ModeSlotModel& model = ModeSlotModel::Instance();
  const std::vector<LayoutPlacement> fixed = ModeSlotModel::GetFixedPlacements();
  model.BackUpSlot(editedSlot);
  if (editedSlot >= 1 && editedSlot <= kSlotCount) model.markers[static_cast<size_t>(editedSlot - 1)] = false;
  model.CaptureSlot(editedSlot);
  std::vector<LayoutPlacement> moved;
  // Moved entries are gathered just for the home layout in force; for another slot the list goes
  // out empty. They are collected before the snapshot is renewed, and that order should be kept.
  if (editedSlot == CurrentHomeLayout()) {
    moved = model.GetMovedEntries(editedSlot);
    SnapshotPlacements();
  }
  ServerApi::SaveSlotLayout(editedSlot, all, moved, fixed);
  if (saveButton) saveButton->Disable();
  if (saveIncompleteButton) {
    saveIncompleteButton->Disable();
    saveIncompleteButton->SetVisible(false);
  }
  hasChanges = false;
  StartClosing();
}

// Follows the same rule as OnCopyClicked: a filled slot that is not the active home slot goes
// ahead directly, and the rest are loaded first, here with kLoadToActivate.
void BaseLayoutWindow::OnActivateConfirmed() {
  ModeSlotModel& model = ModeSlotModel::Instance();
  if (!model.IsSlotEmpty(editedSlot) && editedSlot != model.activeSlot) {
    ActivateEditedSlot();
    return;
  }
  ServerApi::LoadLayoutSlot(editedSlot, ModeSlotModel::kLoadToActivate);
}

// Puts the edited layout onto the base and makes it the active one. Both early returns come before
// the request and the settings, so a layout that is unusable or cannot be applied leaves the
// active slot unchanged.
void BaseLayoutWindow::ActivateEditedSlot() {
  if (!IsSlotUsable(editedSlot)) {
    OneButton(kNoticeTitleText, kIncompleteText);
    return;
  }
  ModeSlotModel& model = ModeSlotModel::Instance();
  if (!model.ApplySlotToBase(editedSlot)) return;
  model.BackUpSlot(editedSlot);
  // Home slots send the fixed placements along; slots from 6 up send null, and the same border
  // decides below which active slot is recorded.
  if (editedSlot < 6) {
    const std::vector<LayoutPlacement> fixed = ModeSlotModel::GetFixedPlacements();
    ServerApi::ActivateLayoutSlot(editedSlot, &fixed);
  } else {
    ServerApi::ActivateLayoutSlot(editedSlot, nullptr);
  }
  ClientSettings::Instance().SetActiveLayout(editedSlot);
  // Each group remembers its own active slot. Activating 7 leaves activeSlot alone, and
  // CurrentHomeLayout needs that to find the home layout again.
  if (editedSlot > 5) {
    model.secondActiveSlot = editedSlot;
  } else {
    model.activeSlot = editedSlot;
  }
  SnapshotPlacements();
  ShowPage(editedSlot < 6);
  if (GridOverlay* grid = SceneRefs::gridOverlay.Get()) grid->Show(true, false, false);
}

// ---- scenery row ----

int32_t BaseLayoutWindow::SalePrice(int32_t price, int32_t percent) {
  return static_cast<int32_t>(static_cast<int64_t>(price) * percent / 100);
}

// Hides the rows before asking for the entries, so old contents do not show meanwhile.
// FillSceneryRows makes visible again just the rows that have an entry.
void BaseLayoutWindow::HideSceneryRows() {
  for (const auto& row : sceneryRows) Shown(row.Get(), false);
  for (const auto& mark : slotWarningMarks) Shown(mark.Get(), false);
  SlotEntryModel::RequestEntries();
}

// Pairs entries with rows by position and stops at the shorter list; with no entries, no row is
// touched, but the buttons are still wired. sceneryButtons is indexed by the same position, so it
// must be at least as long as the rows filled.
void BaseLayoutWindow::FillSceneryRows() {
  const SlotEntryModel& model = SlotEntryModel::Instance();
  const SlotEntryModel::EntryList* entries = model.GetEntries();
  const int32_t percent = model.pricePercent;
  for (size_t i = 0; entries != nullptr && i < entries->size() && i < sceneryRows.size(); ++i) {
    const SlotEntry* entry = (*entries)[i].get();
    Element2D* row = sceneryRows[i].Get();
    if (entry == nullptr || row == nullptr) continue;
    if (auto* button = Part<Toggle2D>(row, kSceneryButtonPart)) sceneryButtons[i] = engine::Ref<Toggle2D>(button);
    row->SetVisible(true);
    const bool owned = entry->unlocked;
    Shown(Part<Element2D>(row, kSceneryOverlayPart), !owned);
    if (auto* caption = Part<Label2D>(row, kSceneryCaptionPart)) {
      caption->SetText(Text(kSceneryCaptionText + static_cast<int32_t>(i)));
    }
    if (auto* icon = Part<Label2D>(row, kSceneryIconPart)) {
      // A scenery without its preview shows the base's pictogram.
      IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadCategory4Icon(entry->text1), Icon::Building);
    }
    auto* badge = Part<Label2D>(row, kSceneryBadgePart);
    auto* mark = Part<Element2D>(row, kSceneryBadgeMarkPart);
    const bool sale = !owned && percent != 0;
    Shown(badge, sale);
    Shown(mark, sale);
    // The badge names the reduction, so a percent of 70 reads "30%" beside the reduced price.
    if (sale && badge != nullptr) badge->SetText(std::to_string(100 - percent) + std::string(kBadgeSuffix));
    auto* group = Part<Element2D>(row, kSceneryPriceGroupPart);
    auto* price = Part<Label2D>(row, kSceneryPricePart);
    auto* full = Part<Label2D>(row, kSceneryFullPricePart);
    auto* strike = Part<Element2D>(row, kSceneryStrikePart);
    if (owned) {
      Shown(group, false);
      Shown(price, false);
      Shown(full, false);
      Shown(strike, false);
    } else {
      if (price != nullptr) {
        price->SetText(std::to_string(SalePrice(entry->value, percent)));
        price->SetVisible(true);
      }
      if (full != nullptr) full->SetText(std::to_string(entry->value));
      Shown(group, true);
    }
    // A percent of 100 still passes the sale test above and would give a badge of "0%", so the
    // sale parts are hidden here. The lone price keeps its x and gets a fixed height, and the
    // group moves to the strike's x. Since the targets are fixed, filling the rows again does not
    // shift them further.
    if (percent == 100 || percent == 0) {
      Shown(full, false);
      Shown(strike, false);
      Shown(badge, false);
      Shown(mark, false);
      if (price != nullptr) {
        const engine::Vector3 at = price->transform()->localPosition();
        price->transform()->SetLocalPosition({at.x, -140.0f, -0.1f});
      }
      if (group != nullptr) {
        const float x = strike != nullptr ? strike->transform()->localPosition().x : 0.0f;
        group->transform()->SetLocalPosition({x, -130.0f, -0.2f});
      }
    }
  }
  // Comes after the loop because the loop is what collects the buttons.
  WireSceneryButtons();
  if (applySceneryOnRefresh) {
    // Cleared before applying, so one purchase is applied once and later fills leave the choice
    // alone.
    applySceneryOnRefresh = false;
    ApplyPendingScenery();
  }
}

// Runs at each fill but attaches the listeners once; without the flag, a click would be handled
// once per fill. Selecting the current scenery is repeated each time, from counter A for the home
// page and counter B otherwise.
void BaseLayoutWindow::WireSceneryButtons() {
  if (!sceneryButtonsWired) {
    for (size_t i = 0; i < sceneryButtons.size(); ++i) {
      Toggle2D* button = sceneryButtons[i].Get();
      if (button == nullptr) continue;
      // Sceneries count from 1, so the button at index 0 carries 1; OnSceneryButtonClicked passes
      // this number on unchanged.
      button->SetData(kSceneryKey, static_cast<int32_t>(i + 1));
      button->SetOn(false);
      button->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BaseLayoutWindow::OnSceneryButtonClicked));
    }
    sceneryButtonsWired = true;
  }
  const SlotEntryModel& model = SlotEntryModel::Instance();
  SelectSceneryButton(editContext == LayoutPage::Home ? model.GetCounterA() : model.GetCounterB());
}

// Switches on the button whose number matches and switches off the rest, so a number outside the
// row, such as 0, leaves none selected.
void BaseLayoutWindow::SelectSceneryButton(int32_t n) {
  for (size_t i = 0; i < sceneryButtons.size(); ++i) {
    if (sceneryButtons[i]) sceneryButtons[i]->SetOn(static_cast<int32_t>(i) + 1 == n);
  }
}

// Shows the choice already held by the model and sends nothing. ApplyPendingScenery differs in
// taking the player's new pick and also reporting it through Select.
void BaseLayoutWindow::ApplySelectedScenery() {
  const SlotEntryModel& model = SlotEntryModel::Instance();
  const int32_t preset = editContext == LayoutPage::Home ? model.GetCounterA() : model.GetCounterB();
  SelectSceneryButton(preset);
  if (SceneRefs::environment) SceneRefs::environment->Apply(preset);
}

void BaseLayoutWindow::ApplyPendingScenery() {
  SelectSceneryButton(pendingScenery);
  if (SceneRefs::environment) SceneRefs::environment->Apply(pendingScenery);
  SlotEntryModel::Select(editContext, pendingScenery);
}

void BaseLayoutWindow::OnSceneryButtonClicked(const UiEvent& event) {
  const auto* button = event.GetSenderAs<EventDispatcher>();
  if (button == nullptr) return;
  SelectScenery(button->GetData<int32_t>(kSceneryKey));
}

// The button and pendingScenery change at once, before it is known whether the scenery is owned.
// An unlocked one is selected directly; a locked one leads to the store question or the purchase
// question, depending on the wallet. A number without an entry goes no further than the button.
void BaseLayoutWindow::SelectScenery(int32_t n) {
  SelectSceneryButton(n);
  pendingScenery = n;
  const SlotEntry* entry = SlotEntryModel::Instance().GetEntry(n);
  if (entry == nullptr) return;
  if (entry->unlocked) {
    SlotEntryModel::Select(editContext, n);
    return;
  }
  // Kept in a field so that the question and the later analytics event name the same amount.
  pendingSceneryPrice = SalePrice(entry->value, SlotEntryModel::Instance().pricePercent);
  PopupManager& popups = PopupManager::Instance();
  if (MainSceneController::GetWallet().GetPremium() < pendingSceneryPrice) {
    popups.ShowMessageBoxById(MessageBoxStyle::TwoButtons, kPremiumTitleText, kPremiumText,
                              UiEventHandler::Bind(this, &BaseLayoutWindow::OpenPremiumStore));
    return;
  }
  // Caption texts have consecutive ids, so scenery 2 uses kSceneryCaptionText + 1. Outside 1 to
  // kSceneryCount the name stays empty instead of taking an unrelated text.
  const std::string name = n >= 1 && n <= kSceneryCount ? Text(kSceneryCaptionText + n - 1) : std::string();
  popups.ShowMessageBox(MessageBoxStyle::TwoButtons, Text(kSceneryBuyTitleText),
                        SafeFormat::Format2(Text(kSceneryBuyText), name, pendingSceneryPrice),
                        UiEventHandler::Bind(this, &BaseLayoutWindow::BuyPendingScenery));
}

void BaseLayoutWindow::BuyPendingScenery(const UiEvent&) {
  // Set before the unlock is requested, so that even an immediate refresh finds it and applies the
  // purchase.
  applySceneryOnRefresh = true;
  SlotEntryModel::Unlock(pendingScenery);
  const std::string item(SceneryItemName(pendingScenery));
  AnalyticsBridge::TrackCustomEvent(kSceneryEvent, {{std::string(kSceneryKindKey), std::string(kSceneryKindValue)},
                                                    {std::string(kSceneryItemKey), item}});
  AnalyticsBridge::TrackEvent(kSceneryCategory, kSceneryLabel, AnalyticsBridge::kCategoryNumber, pendingSceneryPrice,
                              std::string(kSceneryDetailPrefix) + item);
}

// Closes the editor before opening the hub at the premium tab. If no hub can be had, the editor is
// closed all the same.
void BaseLayoutWindow::OpenPremiumStore(const UiEvent&) {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kPremiumStoreTab);
}

}  // namespace game
