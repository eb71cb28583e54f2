/*
 * Lists timed entries beside the detail of the selected one, in one of two modes: picking an entry
 * for a commander's slot, or browsing to sell, upgrade or convert. ShowForSlot and ShowBrowse set
 * the mode and then open the window; Open runs Refresh, which refills the list through SelectTab.
 * A selection passes through SelectRow, which keeps a copy of the entry and draws its detail.
 * Sell, upgrade and convert look that entry up again by its id, change the models and then bring
 * the list up to date. Update hides finished effects and counts the entry currency towards its new
 * amount.
 */
#include "game/screens/items/TimedEntryWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DecimalText.h"
#include "game/core/NumberFormatter.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedEntry.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 2321;
// Shared by the list in BuildPrefab and the cell in BuildCellPrefab, so that a row's content fits
// the space the list gives it.
constexpr engine::Vector2 kCellSize{420.0f, 64.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// An empty reference is skipped, so callers need not test whether the prefab has the element.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetColour(Label2D* label, const engine::Color& c) {
  if (label != nullptr) label->SetTextColor(c.r, c.g, c.b, c.a);
}

// An entry's name in its grade's colour, lightened as far as it needs to
// read on the panel (the darker inset reads at least as well).
engine::Color NameColour(const engine::Color& grade) { return TextContrast::ReadableOn(grade, TextContrast::kPanelFill); }

// Silent when the scene has no sound player.
void Play(int32_t sound) {
  if (SoundPlayer* player = SceneRefs::soundPlayer.Get()) player->Play(sound);
}

// The timed entry of the record; null without one.
TimedEntry* TimedOf(const EntryRecord& entry) { return TimedEntryRegistry::Instance().Find(entry.timedEntryId); }

// The fixed numeric format of the stat texts.
// At most one decimal, as every measure a player reads.
std::string StatText(float value) { return NumberFormatter::OneDecimal(value); }

// The four totals the detail shows: B, D, A, C.
// The rise or fall mark before a stat's change.
constexpr std::string_view kDeltaMarkChild = "DeltaMark";

// Callers rely on this order. BuildPrefab lays the labels out by it, and ShowDetail gives index 2,
// the attack, its own format.
std::array<float, 4> Totals(const ProgressRecord& record) {
  return {record.GetTotalHealth(), record.GetTotalMoveSpeed(), record.GetTotalDisplayAttack(), record.GetTotalShield()};
}

}  // namespace

// ---- prefab ----

engine::GameObject* TimedEntryWindow::BuildPrefab(engine::Transform* parent) {
  // Into makes an element the parent of the parts that follow and Out steps back to the one
  // before. The two must stay paired, or later parts land under the wrong parent and are shown and
  // hidden with it.
  PrefabBuilder b("TimedEntries", parent);
  auto* w = b.Window<TimedEntryWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {960, 640});
  b.Button("Close", {440, 290}, {60, 60}).Text("X").Bind(w->closeButton);
  b.Button("Back", {-440, 290}, {60, 60}).Text("<").Bind(w->backButton);
  b.Image("EquipTitle", {-200, 290}, {300, 40}).Bind(w->equipOnly[0]);
  b.Image("EquipFrame", {0, 0}, {10, 10}).Bind(w->equipOnly[1]);
  b.Image("BrowseTitle", {-200, 290}, {300, 40}).Bind(w->browseOnly);
  // The header: both resources against their limits, the wallet and the entry points.
  for (size_t i = 0; i < 2; ++i) {
    const float x = -300.0f + 200.0f * static_cast<float>(i);
    b.Label("Limit" + std::to_string(i + 1), {x, 250}, {190, 24}).Bind(w->limitLabels[i]);
    auto bar = b.Bar("Bar" + std::to_string(i + 1), {x, 225}, {190, 10});
    // Equal to the bar's width above, so change the two together.
    bar->maxLength = 190.0f;
    w->progressBars[i] = bar.get();
  }
  // In UpdateHeader's order: two resources, the premium, the entry currency.
  constexpr Icon kAmountIcons[] = {Icon::Resource1, Icon::Resource2, Icon::Premium, Icon::Offers};
  for (size_t i = 0; i < w->amountLabels.size(); ++i) {
    // The four stand 200 apart, at x = -300, -100, 100 and 300.
    b.LeadingIcon(b.Label("Amount" + std::to_string(i + 1), {-300.0f + 200.0f * static_cast<float>(i), 200}, {90, 26})
                      .Bind(w->amountLabels[i]),
                  kAmountIcons[i]);
  }
  for (size_t i = 0; i < w->tabButtons.size(); ++i) {
    b.Button("Tab" + std::to_string(i + 1), {-400.0f + 90.0f * static_cast<float>(i), 160}, {80, 36})
        .Text(std::to_string(i + 1))
        .Bind(w->tabButtons[i]);
  }
  b.Label("LocalNote", {0, -300}, {700, 24}).TextKey("timed_entries_local").Bind(w->localNote);
  b.Label("Empty", {-220, 0}, {400, 30}).TextKey("timed_entries_empty").Bind(w->emptyMarker);
  // The rows are built from the prefab that RegisterWindow registers under kCellPrefabPath. A
  // height of 420 fits six rows of 64 and part of a seventh.
  auto list = b.List("Entries", {-440, 140}, {kCellSize.x, 420},
                     {.viewSize = {kCellSize.x, 420.0f}, .cellSize = kCellSize,
                      .cellPrefab = std::string(kCellPrefabPath), .hitsInView = true});
  w->entryList = list.get();
  // The effects: a flash over the detail, a burst (whose end hides the last
  // two) and a glow on the entry points.
  for (size_t i = 0; i < w->effects.size(); ++i) {
    auto effect = b.Image("Effect" + std::to_string(i + 1), {220, 60}, {200, 200});
    w->effects[i] = effect.get();
    // Update watches for the end of the second effect's animation, so that one has to stop by
    // itself and must not loop.
    TimescaleIndependentAnimation::AttachOneShot(effect->gameObject(), kEffectClip, kEffectSeconds);
  }
  // The detail of the selected entry.
  b.Image("Detail", {230, 0}, {440, 540}).Bind(w->detailRoot);
  b.Into(w->detailRoot.Get());
  b.Label("Name", {0, 230}, {400, 30}).Bind(w->detailName);
  b.Label("Description", {0, 190}, {400, 40}).Bind(w->detailDescription);
  b.Image("Assigned", {-180, 150}, {24, 24}).Bind(w->assignedMarker);
  b.Label("AssignedName", {0, 150}, {300, 26}).Bind(w->assignedName);
  b.Image("BrowseA", {0, 100}, {400, 10}).Bind(w->detailBrowseA);
  // The entries held against their limit, after an item's mark.
  b.LeadingIcon(b.Label("Count", {150, -240}, {120, 26}).Bind(w->countLabel), Icon::Item);
  b.Image("EquipStats", {0, 20}, {400, 160}).Bind(w->detailEquipOnly);
  // Everything up to the matching Out belongs to equip mode: ShowDetail switches the whole block
  // through this one parent.
  b.Into(w->detailEquipOnly.Get());
  static constexpr const char* kStatNames[] = {"StatB", "StatD", "StatA", "StatC"};
  // In Totals' order: health, move speed, attack, shield; each after its
  // caption, its change after a rise or fall mark.
  static constexpr const char* kStatCaptions[] = {"entry_stat_health", "entry_stat_speed", "entry_stat_attack",
                                                  "entry_stat_shield"};
  for (size_t i = 0; i < w->statLabels.size(); ++i) {
    // The rows go down in steps of 36: y = 60, 24, -12 and -48.
    const float y = 60.0f - 36.0f * static_cast<float>(i);
    // Clear of the effects' square over the detail's middle: no text
    // stands across its edge.
    b.Label(std::string(kStatNames[i]) + "Caption", {-55, y}, {110, 28}).TextKey(kStatCaptions[i]).AlignInBox(2);
    b.Label(kStatNames[i], {50, y}, {80, 28}).AlignInBox(0).Bind(w->statLabels[i]);
    // The mark is a child of the change label because ShowStatDelta looks it up there by the name
    // kDeltaMarkChild.
    b.Into(b.Label(std::string(kStatNames[i]) + "Delta", {140, y}, {80, 28}).AlignInBox(0).Bind(w->statDeltaLabels[i]));
    b.Pictogram(std::string(kDeltaMarkChild), {-48, 0}, {14, 14}, Icon::Rise);
    b.Out();
  }
  b.Label("StatCaption", {0, 96}, {300, 26}).Bind(w->statCaption);
  b.Out();
  b.Image("BrowseB", {0, 20}, {400, 160}).Bind(w->detailBrowseB);
  // The convert button, the action popups and both pairs of sell and upgrade buttons sit under
  // this parent, so equip mode hides them all along with detailBrowseB.
  b.Into(w->detailBrowseB.Get());
  b.Label("ConvertAmount", {-60, 0}, {200, 30}).Bind(w->convertAmountLabel);
  b.Button("Convert", {120, 0}, {140, 50}).TextKey("timed_entries_convert").Bind(w->convertButton);
  // The window never shows its action popups, so the first pair of action
  // buttons sits in the detail itself; the second pair stays in its popup.
  for (size_t i = 0; i < 2; ++i) {
    b.Image("Actions" + std::to_string(i + 1), {0, -120}, {400, 56}).Bind(w->actionPopups[i]);
  }
  b.Button("Sell", {-90, -60}, {160, 48}).TextKey("timed_entries_sell").Bind(w->popupSellButtons[0]);
  b.Button("Upgrade", {90, -60}, {160, 48}).TextKey("timed_entries_upgrade").Bind(w->popupUpgradeButtons[0]);
  b.Into(w->actionPopups[1].Get());
  b.Button("Sell", {-90, 0}, {160, 48}).TextKey("timed_entries_sell").Bind(w->popupSellButtons[1]);
  b.Button("Upgrade", {90, 0}, {160, 48}).TextKey("timed_entries_upgrade").Bind(w->popupUpgradeButtons[1]);
  b.Out();
  b.Out();
  b.Out();
  // The sell and upgrade panels over everything.
  b.Image("SellPanel", {0, 0}, {480, 300}).Bind(w->sellPanel);
  // Built after the detail's last Out, so the panel is no child of detailRoot and does not vanish
  // when ShowDetail hides the detail.
  b.Into(w->sellPanel.Get());
  b.Label("Name", {0, 100}, {400, 30}).Bind(w->sellNameLabel);
  b.Label("Icon", {-150, 20}, {80, 80}).Bind(w->sellIconLabel);
  b.Label("Value", {60, 20}, {200, 30}).Bind(w->sellValueLabel);
  b.Button("Confirm", {-100, -100}, {160, 50}).TextKey("timed_entries_sell").Bind(w->sellConfirmButton);
  b.Button("Cancel", {100, -100}, {160, 50}).TextKey("timed_entries_cancel").Bind(w->sellCancelButton);
  b.Out();
  b.Image("UpgradePanel", {0, 0}, {480, 340}).Bind(w->upgradePanel);
  b.Into(w->upgradePanel.Get());
  b.Label("NextName", {0, 130}, {400, 30}).Bind(w->upgradeNextNameLabel);
  b.Label("Icon", {-120, 50}, {80, 80}).Bind(w->upgradeIconLabel);
  b.Label("NextIcon", {120, 50}, {80, 80}).Bind(w->upgradeNextIconLabel);
  b.Label("Text", {0, -20}, {400, 30}).Bind(w->upgradeTextLabel);
  b.Label("Cost", {0, -60}, {200, 30}).Bind(w->upgradeCostLabel);
  b.Button("Confirm", {-100, -130}, {160, 50}).TextKey("timed_entries_upgrade").Bind(w->upgradeConfirmButton);
  b.Button("Cancel", {100, -130}, {160, 50}).TextKey("timed_entries_cancel").Bind(w->upgradeCancelButton);
  b.Out();
  return b.root();
}

// Builds one list row. The kCell constants are the contract with BindRow and AnimateGradeMarks,
// which reach the parts by index and not by name.
engine::GameObject* TimedEntryWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("TimedEntryCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ItemCell2D>(kCellSize);
  // Sized before the indexed writes below, which need their places to exist.
  cell->elements.resize(kCellElementCount);
  cell->elements[kCellIcon] = b.Image("Icon", {32, -32}, {56, 56}).get();
  cell->elements[kCellSecondLabel] = b.Label("Second", {32, -56}, {56, 14}).get();
  auto name = b.Label("Name", {170, -20}, {200, 26});
  cell->elements[kCellName] = name.get();
  // AnimateGradeMarks plays this animation, and the marks' ones below, after an upgrade.
  TimescaleIndependentAnimation::AttachOneShot(name->gameObject(), kEffectClip, kEffectSeconds);
  for (int32_t d = 1; d <= kGradeMarks; ++d) {
    // Mark 1 stands at x = 86, mark 2 at 102, and so on in steps of 16.
    auto mark = b.Image("Mark" + std::to_string(d), {70.0f + 16.0f * static_cast<float>(d), -46}, {14, 14});
    cell->elements[kCellMark1 + static_cast<size_t>(d - 1)] = mark.get();
    TimescaleIndependentAnimation::AttachOneShot(mark->gameObject(), kEffectClip, kEffectSeconds);
    // Only the later marks carry a second image on top. The first of these goes to kCellSecond8
    // itself and the next ones follow it, the range that BindRow hides.
    if (d >= kFirstMarkWithSecond) {
      b.Into(mark.get());
      cell->elements[kCellSecond8 + static_cast<size_t>(d - kFirstMarkWithSecond)] = b.Image("Second", {0, 0}, {14, 14}).get();
      b.Out();
    }
  }
  cell->elements[kCellEquip] = b.Button("Equip", {350, -32}, {100, 44}).TextKey("timed_entries_equip").get();
  cell->elements[kCellNew] = b.Image("New", {10, -10}, {20, 20}).get();
  cell->elements[kCellAssigned] = b.Image("Assigned", {300, -20}, {20, 20}).get();
  return root;
}

// Has to run before the window is first asked for: it ties the window type to its prefab path, and
// both prefab paths to their builders.
void TimedEntryWindow::RegisterWindow() {
  engine::Prefabs::Register(kCellPrefabPath, &TimedEntryWindow::BuildCellPrefab);
  WindowManager::Instance().AddRow<TimedEntryWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &TimedEntryWindow::BuildPrefab);
}

// Opens the window in equip mode for one slot of a commander. Slots run from 1 to 3; any other
// number returns null and leaves the roster's edit target as it was. That target is how BindRow,
// SelectRow, ShowDetail and OnEquipClicked learn which slot is meant.
TimedEntryWindow* TimedEntryWindow::ShowForSlot(int32_t commanderId, int32_t slot) {
  if (slot < 1 || slot > 3) return nullptr;
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const std::shared_ptr<ProgressRecord> record = roster.FindRecord(commanderId);
  roster.entryEditCommander = commanderId;
  roster.entryEditSlot = slot;
  // A commander without a record counts as holding entry 0, and the window still opens.
  roster.entryEditEntry = record != nullptr ? record->GetEntrySlot(slot) : 0;
  TimedEntryWindow* window = WindowManager::Instance().GetOrCreate<TimedEntryWindow>();
  if (window == nullptr) return nullptr;
  // The mode comes before Open, because Refresh and the rows it binds already read equipMode.
  window->SetEquipMode(true);
  window->Open();
  return window;
}

// Leaves the roster's edit target from an earlier ShowForSlot in place. It has no effect here,
// since the code that reads it first checks for equip mode.
TimedEntryWindow* TimedEntryWindow::ShowBrowse() {
  TimedEntryWindow* window = WindowManager::Instance().GetOrCreate<TimedEntryWindow>();
  if (window == nullptr) return nullptr;
  window->SetEquipMode(false);
  window->Open();
  return window;
}

// ---- window base ----

void TimedEntryWindow::Show() {
  Screen2DHandler::Show();
  BindClick(closeButton.Get(), this, &TimedEntryWindow::OnCloseClicked);
  BindClick(backButton.Get(), this, &TimedEntryWindow::OnBackClicked);
  // Two list events are bound: this one for a changed selection, and ItemClicked below for a tap,
  // which also puts the action popups away.
  BindEvent(entryList.Get(), UiEventKind::Changed, this, &TimedEntryWindow::OnSelectionChanged);
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    if (!tabButtons[i]) continue;
    const int32_t tab = static_cast<int32_t>(i) + 1;
    // Tabs count from 1, so the first button selects tab 1. The number is captured by value
    // because the handler runs long after the loop variable is gone.
    tabButtons[i]->AddListener(UiEventKind::Click, UiEventHandler([this, tab](const UiEvent&) { SelectTab(tab); }));
  }
  BindClick(convertButton.Get(), this, &TimedEntryWindow::OnConvertClicked);
  BindEvent(entryList.Get(), UiEventKind::ItemClicked, this, &TimedEntryWindow::OnRowTapped);
  for (const engine::Ref<Button2D>& button : popupSellButtons) {
    BindClick(button, this, &TimedEntryWindow::OnSellClicked);
  }
  for (const engine::Ref<Button2D>& button : popupUpgradeButtons) {
    BindClick(button.Get(), this, &TimedEntryWindow::OnUpgradeClicked);
  }
  BindClick(upgradeConfirmButton.Get(), this, &TimedEntryWindow::OnUpgradeConfirmed);
  BindClick(upgradeCancelButton.Get(), this, &TimedEntryWindow::OnUpgradeCancelled);
  BindClick(sellConfirmButton.Get(), this, &TimedEntryWindow::OnSellConfirmed);
  BindClick(sellCancelButton.Get(), this, &TimedEntryWindow::OnSellCancelled);
}

// Refresh follows the base opening on every call, so the window never shows the rows or panels of
// an earlier visit.
void TimedEntryWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void TimedEntryWindow::Refresh() {
  // OnCloseClicked puts both the main camera and the cover back.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  SetShown(backButton, equipMode);
  for (const engine::Ref<Element2D>& element : equipOnly) SetShown(element, equipMode);
  SetShown(browseOnly, !equipMode);
  // Every opening starts from a fresh list: the entries may have changed
  // while the window was closed, and the remembered row below is reset.
  currentTab = 0;
  // SelectTab returns at once for the tab already current, so the 0 set above is what makes the
  // call below refill the list. A remembered row of -1 is raised to 1 there, which selects index
  // 0.
  rememberedRow = -1;
  SelectTab(1);
  // With the tab buttons hidden, the player has no way to leave tab 1.
  for (const engine::Ref<Button2D>& tab : tabButtons) SetShown(tab, false);
  UpdateHeader();
  SetShown(emptyMarker, EntryCountModel::Instance().GetCount() == 0);
  // Panels, popups and effects can still be showing from the last visit, as the window is kept
  // between openings.
  SetShown(sellPanel, false);
  SetShown(upgradePanel, false);
  for (const engine::Ref<Element2D>& popup : actionPopups) SetShown(popup, false);
  SetShown(effects[1], false);
  SetShown(effects[2], false);
  effectPlaying_ = false;
}

void TimedEntryWindow::Update() {
  // The second effect stands for the whole burst: when its animation stops, OnEffectFinished hides
  // the second and third.
  TimescaleIndependentAnimation* second = AnimationOf(effects[1].Get());
  const bool playing = second != nullptr && second->IsPlaying();
  // effectPlaying_ holds the state of the previous call, so this is true only in the call where
  // the animation goes from playing to stopped, and the effects are hidden once per run.
  if (effectPlaying_ && !playing) OnEffectFinished();
  effectPlaying_ = playing;
  if (!countUpRunning) return;
  // The share of the count that has passed. From 1 on, UpdateHeader writes the exact amount, so no
  // rounding of the last step stays on the label.
  const float t = (engine::Time::time() - countUpStartTime) / kCountUpSeconds;
  if (t >= 1.0f) {
    countUpRunning = false;
    UpdateHeader();
    return;
  }
  // The target is read anew in each call, so the count also follows a change made after it
  // started. From 100 towards 130, half the time gives 115.
  const float value = engine::Mathf::Lerp(static_cast<float>(countUpStart),
                                          static_cast<float>(PlayerData::GetEntryCurrency()), t);
  // The largest int32 rounds up to 2147483648 as a float, which a plain cast could not hold; hence
  // the saturating conversion. Index 3 is the entry currency in UpdateHeader's order.
  SetText(amountLabels[3], std::to_string(engine::SaturateToInt32(std::trunc(value))));
}

// ---- header, tabs and list ----

void TimedEntryWindow::UpdateHeader() {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  const std::string limit = LocalizedStringTable::Instance().GetText(kLimitText) + kLimitSeparator;
  // The written limit and the bar use these values from PlayerData, while the highlight compares
  // with MainSceneController's capacities in caps.
  const int32_t limits[2] = {PlayerData::GetCapacity1(), PlayerData::GetCapacity2()};
  const int32_t held[2] = {wallet.GetResource1(), wallet.GetResource2()};
  const int32_t caps[2] = {MainSceneController::GetCapacity1(), MainSceneController::GetCapacity2()};
  for (size_t i = 0; i < 2; ++i) {
    if (Label2D* label = limitLabels[i].Get()) {
      label->SetText(limit + DeviceUtil::FormatCount(limits[i]));
      // Reaching the capacity exactly already highlights the label, and so does a capacity of 0
      // with nothing held.
      label->SetHighlighted(held[i] >= caps[i]);
    }
    // The value is the filled share, so 500 of 2,000 gives 0.25. It is not clamped here: an amount
    // above the limit passes a value over 1 to the bar.
    if (ProgressBar2D* bar = progressBars[i].Get()) {
      // A limit of 0 (no storage yet) shows an empty bar rather than 0 / 0.
      bar->SetValue(limits[i] > 0 ? static_cast<float>(held[i]) / static_cast<float>(limits[i]) : 0.0f);
    }
  }
  // Update writes the running count into the fourth label, so the entry currency has to stay last.
  const int32_t amounts[4] = {wallet.GetResource1(), wallet.GetResource2(), wallet.GetPremium(),
                              PlayerData::GetEntryCurrency()};
  for (size_t i = 0; i < amountLabels.size(); ++i) SetText(amountLabels[i], DeviceUtil::FormatCount(amounts[i]));
}

// Selects a tab button, refills the list for tab 1 and settles which row and detail are shown. A
// call for the current tab does nothing, so a caller that needs a refill has to reset currentTab
// first, as Refresh does.
void TimedEntryWindow::SelectTab(int32_t tab) {
  if (tab == currentTab) return;
  for (const engine::Ref<Button2D>& button : tabButtons) {
    if (button) button->SetSelected(false);
  }
  // A number outside the buttons' range leaves all of them unselected but still becomes the
  // current tab.
  if (tab >= 1 && tab <= static_cast<int32_t>(tabButtons.size())) {
    if (Button2D* button = tabButtons[static_cast<size_t>(tab - 1)].Get()) button->SetSelected(true);
  }
  currentTab = tab;
  // Tabs 2 and 3 keep the rows the list holds.
  if (tab == 1) FillList();
  ListView2D* list = entryList.Get();
  const int32_t row = std::max(rememberedRow, 1);
  if (list != nullptr && list->GetItemCount() >= row) {
    list->SelectItem(row - 1);
    rememberedRow = list->GetSelectedIndex();
  }
  // An offset saved by a sale, an upgrade or a conversion is used for one fill and then dropped. 0
  // stands for nothing saved.
  if (savedScrollOffset != 0.0f) {
    if (list != nullptr) list->SetScrollOffset(savedScrollOffset);
    savedScrollOffset = 0.0f;
  }
  // With no entries the marker is shown, and the id -1 makes ShowDetail hide the detail.
  if (EntryCountModel::Instance().GetCount() == 0) {
    SetShown(emptyMarker, true);
    ShowDetail(-1, equipMode);
  }
  if (list != nullptr && list->GetItemCount() > 0) {
    list->SelectItem(0);
  } else {
    ShowDetail(0, equipMode);
  }
}

// Rebuilds the rows from the model's numbered entries, dropping the old cells first so that no row
// appears twice.
void TimedEntryWindow::FillList() {
  ListView2D* list = entryList.Get();
  if (list == nullptr) return;
  list->SetVisible(true);
  list->Clear();
  const auto& order = EntryCountModel::Instance().GetNumbered();
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(order.size()));
  for (size_t i = 0; i < cells.size(); ++i) {
    // Entries are numbered from 1 and rows from 0, so row 0 shows entry number 1. SelectRow uses
    // the same step, and the two must agree or a tap would pick the neighbour of the entry shown.
    const EntryRecord* entry = order.find(static_cast<int32_t>(i) + 1);
    auto* cell = dynamic_cast<ItemCell2D*>(cells[i]);
    if (entry != nullptr && cell != nullptr) BindRow(*cell, *entry);
  }
}

// Writes one entry into a row. It serves new rows and, through RebindSelectedRow, rows already in
// use, so each mark is switched explicitly on or off and nothing of an older state remains.
void TimedEntryWindow::BindRow(ItemCell2D& cell, const EntryRecord& entry) {
  const TimedEntry* timed = TimedOf(entry);
  if (auto* icon = cell.GetElementAs<Label2D>(kCellIcon)) icon->SetTexture(entry.GetIcon());
  cell.SetElementVisible(kCellSecondLabel, false);
  if (auto* name = cell.GetElementAs<Label2D>(kCellName)) {
    name->SetText(entry.GetName());
    const engine::Color c = NameColour(entry.GetColour());
    // The name keeps its entry's colour when highlighted too.
    name->SetTextColor(c.r, c.g, c.b, c.a);
    name->SetHighlightColor(c.r, c.g, c.b, c.a);
    name->SetClickHandler(UiEventHandler::Bind(this, &TimedEntryWindow::OnNameClicked));
  }
  const int32_t grade = entry.GetLevel();
  // A grade of 3 shows marks 1 to 3 and hides the rest. A grade above kGradeMarks shows them all.
  for (int32_t d = 1; d <= kGradeMarks; ++d) cell.SetElementVisible(kCellMark1 + static_cast<size_t>(d - 1), grade >= d);
  for (size_t i = 0; i < 3; ++i) cell.SetElementVisible(kCellSecond8 + i, false);
  if (auto* equip = cell.GetElementAs<Button2D>(kCellEquip)) {
    equip->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TimedEntryWindow::OnEquipClicked));
    equip->SetSelectable(false);
    // Rows start without their equip button; SelectRow shows it on the selected row in equip mode.
    equip->SetVisible(false);
  }
  const TimedEntryRegistry& registry = TimedEntryRegistry::Instance();
  const auto& added = registry.addedIds();
  // The new mark needs both the registry's changed flag and this id among the added ones.
  cell.SetElementVisible(kCellNew, registry.changed() &&
                                       std::find(added.begin(), added.end(), entry.timedEntryId) != added.end());
  cell.SetElementVisible(kCellAssigned, entry.GetCommanderRecord() != nullptr);
  // The entry already in the current slot cannot be picked again.
  if (equipMode && timed != nullptr && timed->id == ProgressRecordManager::Instance().entryEditEntry) cell.Disable();
}

// Makes the entry at a list index the current one for the detail and the actions. An index without
// an entry clears the selection and hides the detail.
void TimedEntryWindow::SelectRow(int32_t index) {
  selectedRow = index;
  // An index of -1 looks up number 0, which FillList gives to no row, and so takes the clearing
  // path below.
  const EntryRecord* entry = EntryCountModel::Instance().GetNumbered().find(index + 1);
  if (entry == nullptr) {
    // Nothing stays selected: the actions must not reach an entry gone.
    selectedEntry.reset();
    ShowDetail(-1, equipMode);
    return;
  }
  // A copy, not a pointer into the model. HeldSelection needs only its id to find out whether the
  // entry still exists.
  selectedEntry = *entry;
  // The button of the row selected before is hidden first, so at most one row offers to equip.
  SetShown(shownEquipButton, false);
  shownEquipButton = nullptr;
  ItemCell2D* cell = SelectedCell();
  if (auto* equip = cell != nullptr ? cell->GetElementAs<Button2D>(kCellEquip) : nullptr) {
    if (equipMode) {
      equip->SetVisible(true);
      shownEquipButton = equip;
      // The entry that already fills the edited slot gets no button, as equipping it again would
      // change nothing.
      if (entry->timedEntryId == ProgressRecordManager::Instance().entryEditEntry) equip->SetVisible(false);
    }
  }
  ShowDetail(entry->id, equipMode);
}

// Redraws the selected row after its entry has changed. HeldSelection fetches the record anew, so
// the row takes its values from the model and not from the copy made on selection.
void TimedEntryWindow::RebindSelectedRow() {
  SetShown(shownEquipButton, false);
  const EntryRecord* entry = HeldSelection();
  ItemCell2D* cell = SelectedCell();
  if (entry != nullptr && cell != nullptr) BindRow(*cell, *entry);
}

// Fills the detail for an entry id, or hides it when the model knows no such entry. The count
// against the capacity is written either way.
void TimedEntryWindow::ShowDetail(int32_t entryId, bool equip) {
  EntryCountModel& model = EntryCountModel::Instance();
  if (const EntryRecord* entry = model.GetEntry(entryId)) {
    SetShown(detailRoot, true);
    if (Label2D* name = detailName.Get()) {
      name->SetText(entry->GetName());
      SetColour(name, NameColour(entry->GetColour()));
    }
    SetText(detailDescription, entry->GetText());
    const std::shared_ptr<ProgressRecord> commander = entry->GetCommanderRecord();
    SetShown(assignedMarker, commander != nullptr);
    SetShown(assignedName, commander != nullptr);
    if (commander != nullptr) SetText(assignedName, commander->GetName());
    // The two branches switch the same three blocks in opposite ways, so a window reused in the
    // other mode shows nothing left from the first.
    if (equip) {
      SetShown(detailBrowseA, false);
      SetShown(detailBrowseB, false);
      SetShown(detailEquipOnly, true);
      const ProgressRecordManager& roster = ProgressRecordManager::Instance();
      if (Label2D* caption = statCaption.Get()) caption->SetTextById(kStatCaptionText);
      if (const std::shared_ptr<ProgressRecord> current = roster.FindRecord(roster.entryEditCommander)) {
        // These totals include whatever the slot holds now. The change shown is therefore that of
        // swapping the entries, not the full worth of the new one.
        const std::array<float, 4> before = Totals(*current);
        for (size_t i = 0; i < statLabels.size(); ++i) {
          // Stat A (third) has the fixed format; the others are plain decimals.
          SetText(statLabels[i], i == 2 ? StatText(before[i]) : DecimalText::FromFloat(before[i]));
        }
        // The trial assignment is made on a copy, so looking at an entry does not alter the
        // commander's record.
        ProgressRecord changed = current->Copy();
        // An occupied slot has to be overwritten. A plain insert would keep the old entry and
        // every change would come out as 0.
        changed.entrySlots.insert_or_assign(roster.entryEditSlot, entry->timedEntryId);
        const std::array<float, 4> after = Totals(changed);
        // A health of 1,200 that becomes 1,350 gives a change of 150.
        for (size_t i = 0; i < statDeltaLabels.size(); ++i) ShowStatDelta(statDeltaLabels[i].Get(), after[i] - before[i]);
      }
    } else {
      SetShown(detailBrowseA, true);
      SetShown(detailBrowseB, true);
      SetShown(detailEquipOnly, false);
      SetText(convertAmountLabel, DeviceUtil::FormatCount(entry->GetConvertAmount()));
    }
  } else {
    SetShown(detailRoot, false);
  }
  if (Label2D* count = countLabel.Get()) {
    count->SetVisible(true);
    count->SetText(std::to_string(model.GetCount()) + kCountSeparator + std::to_string(EntryCountModel::kCapacity));
    // Red once the model is full, otherwise the label's normal colour, which has to be set again
    // after a red count.
    SetColour(count, model.IsFull() ? kRed : countNormalColour);
  }
}

// Shows how a stat would change: a rise in green with a prefix, a fall in red, no change not at
// all. A null label is skipped.
void TimedEntryWindow::ShowStatDelta(Label2D* label, float d) {
  if (label == nullptr) return;
  if (d == 0.0f) {
    label->SetVisible(false);
    return;
  }
  label->SetVisible(true);
  // Only a rise gets a prefix, because a negative number brings its own minus sign.
  label->SetText(d > 0.0f ? std::string(kIncreasePrefix) + StatText(d) : StatText(d));
  SetColour(label, d > 0.0f ? kGreen : kRed);
  if (auto* mark = label->GetChildComponent<Label2D>(kDeltaMarkChild)) IconSheet::Show(mark, d > 0.0f ? Icon::Rise : Icon::Fall);
}

// ---- list events and closing ----

void TimedEntryWindow::OnSelectionChanged(const UiEvent&) {
  if (!entryList) return;
  const int32_t index = entryList->GetSelectedIndex();
  SelectRow(index);
  // Selling and converting remove the list row at this index, so it has to follow each selection
  // made while browsing.
  if (!equipMode) rememberedRow = index;
}

void TimedEntryWindow::OnRowTapped(const UiEvent&) {
  if (!entryList) return;
  const int32_t index = entryList->GetSelectedIndex();
  // The selection comes before HideActionPopups, which reads the selected entry to decide whether
  // the upgrade buttons are shown.
  SelectRow(index);
  if (!equipMode) {
    HideActionPopups();
    rememberedRow = index;
  }
}

void TimedEntryWindow::OnCloseClicked(const UiEvent&) {
  // Undoes the camera and cover changes that Refresh made, before the window closes.
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  Screen2DHandler::Close(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void TimedEntryWindow::OnBackClicked(const UiEvent&) { Screen2DHandler::Close(); }

void TimedEntryWindow::CloseIfEquipMode() {
  if (equipMode) Screen2DHandler::Close();
}

// ---- actions ----

void TimedEntryWindow::HideActionPopups() {
  // Besides closing the popups, this sets the upgrade buttons for the selected entry, and so also
  // runs after a new selection. Without a timed entry the buttons stay as they are.
  for (const engine::Ref<Element2D>& popup : actionPopups) SetShown(popup, false);
  const EntryRecord* entry = HeldSelection();
  const TimedEntry* timed = entry != nullptr ? TimedOf(*entry) : nullptr;
  if (timed == nullptr) return;
  for (const engine::Ref<Button2D>& button : popupUpgradeButtons) SetShown(button, timed->CanUpgrade());
}

void TimedEntryWindow::OnSellClicked(const UiEvent&) {
  if (const EntryRecord* entry = HeldSelection()) {
    // An entry held by a commander is asked about first. A free one goes straight to the sell
    // panel, which has a confirm button of its own.
    if (entry->GetCommanderRecord() != nullptr) {
      const LocalizedStringTable& texts = LocalizedStringTable::Instance();
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, texts.GetText(kSellAskTitle),
                                              texts.GetText(kSellAskText),
                                              UiEventHandler::Bind(this, &TimedEntryWindow::OnSellAsked));
    } else {
      ShowSellPanel(true);
    }
  }
  HideActionPopups();
}

// Opens the panel only; the entry is not sold until the panel's confirm button is pressed.
void TimedEntryWindow::OnSellAsked(const UiEvent&) { ShowSellPanel(true); }

// Used for both showing and hiding. Only showing goes on to fill in the name, icon and refund, so
// a hidden panel keeps its old texts until the next time.
void TimedEntryWindow::ShowSellPanel(bool show) {
  SetShown(sellPanel, show);
  const EntryRecord* entry = HeldSelection();
  const TimedEntry* timed = entry != nullptr ? TimedOf(*entry) : nullptr;
  if (!show || timed == nullptr) return;
  if (Label2D* name = sellNameLabel.Get()) {
    name->SetText(timed->GetName());
    SetColour(name, NameColour(timed->GetColour()));
  }
  if (sellIconLabel) sellIconLabel->SetTexture(ResourceLoader::Instance().LoadCategory19Icon(timed->GetIconName()));
  SetText(sellValueLabel, std::to_string(timed->GetRefund()));
}

void TimedEntryWindow::OnSellConfirmed(const UiEvent&) {
  ShowSellPanel(false);
  const EntryRecord* entry = HeldSelection();
  if (entry == nullptr) return;
  // The id is copied out because the entry pointer belongs to the model, which is about to remove
  // that entry.
  const int32_t id = entry->id;
  if (entryList) savedScrollOffset = entryList->GetScrollOffset();
  // Starts the currency count as well, so it has to come before the removal: the starting amount
  // must be the one from before the sale.
  PlayEffects();
  // The sale stays on this client: no command reports it.
  EntryCountModel::Instance().RemoveAndRelease(id);
  // The list drops the same row as the model, which keeps the two in step without a refill.
  if (entryList) entryList->RemoveItemAt(rememberedRow);
  Play(kSellSound);
}

void TimedEntryWindow::OnUpgradeClicked(const UiEvent&) {
  ShowUpgradePanel(true);
  HideActionPopups();
}

// Shows the selected entry beside its next level, with the cost and text of the step. As with the
// sell panel, hiding fills nothing in.
void TimedEntryWindow::ShowUpgradePanel(bool show) {
  SetShown(upgradePanel, show);
  const EntryRecord* entry = HeldSelection();
  const TimedEntry* timed = entry != nullptr ? TimedOf(*entry) : nullptr;
  if (!show || timed == nullptr) return;
  ResourceLoader& icons = ResourceLoader::Instance();
  // The next level, for display only.
  std::unique_ptr<TimedEntry> next = timed->Clone();
  if (next != nullptr) {
    // Raised on the clone, so the registry's own entry keeps its level while the player decides.
    next->Upgrade();
    if (Label2D* name = upgradeNextNameLabel.Get()) {
      name->SetText(next->GetName());
      SetColour(name, NameColour(next->GetColour()));
    }
    if (upgradeNextIconLabel) upgradeNextIconLabel->SetTexture(icons.LoadCategory19Icon(next->GetIconName()));
  }
  if (upgradeIconLabel) upgradeIconLabel->SetTexture(icons.LoadCategory19Icon(timed->GetIconName()));
  // Cost and text come from the present entry, not from the raised clone, whose values would
  // belong to the level after.
  SetText(upgradeCostLabel, std::to_string(timed->GetUpgradeCost()));
  SetText(upgradeTextLabel, timed->GetUpgradeText());
}

void TimedEntryWindow::OnUpgradeConfirmed(const UiEvent&) {
  ShowUpgradePanel(false);
  const EntryRecord* entry = HeldSelection();
  const TimedEntry* timed = entry != nullptr ? TimedOf(*entry) : nullptr;
  // The currency is compared here, on confirming, and not when the panel opens. Holding 50 against
  // a cost of 60 only closes the panel; holding exactly 60 goes through.
  if (timed == nullptr || PlayerData::GetEntryCurrency() < timed->GetUpgradeCost()) return;
  if (entryList) savedScrollOffset = entryList->GetScrollOffset();
  // Before the upgrade for the same reason as in a sale: the count must start from the old amount.
  PlayEffects();
  // The upgrade stays on this client: no command reports it.
  TimedEntryRegistry::Instance().Upgrade(entry->timedEntryId);
  // The row is bound again first, so that its marks match the new grade before they are animated.
  RebindSelectedRow();
  AnimateGradeMarks();
  Play(kUpgradeSound);
}

// Only asks, naming the amount to be gained. The change itself waits for OnConvertConfirmed.
void TimedEntryWindow::OnConvertClicked(const UiEvent&) {
  const EntryRecord* entry = HeldSelection();
  if (entry == nullptr) return;
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::TwoButtons, texts.GetText(kConvertTitle),
      SafeFormat::Format(texts.GetText(kConvertText), std::to_string(entry->GetConvertAmount())),
      UiEventHandler::Bind(this, &TimedEntryWindow::OnConvertConfirmed));
}

void TimedEntryWindow::OnConvertConfirmed(const UiEvent&) {
  // Looked up again, since the entry may have gone while the message box was open.
  const EntryRecord* held = HeldSelection();
  if (held == nullptr) return;
  // Copied whole, because the removals below end the model's record while its id is still needed.
  const EntryRecord entry = *held;
  if (entryList) savedScrollOffset = entryList->GetScrollOffset();
  const int32_t amount = entry.GetConvertAmount();
  // A commander holding the entry lets go of it before the registry removes it; otherwise the slot
  // would keep the id of an entry that no longer exists.
  if (const std::shared_ptr<ProgressRecord> commander = entry.GetCommanderRecord()) {
    commander->ClearEntrySlotHolding(entry.timedEntryId);
  }
  ResourceOps::AddBundle(ResourceBundle(amount, 0, 0, 0));
  // Written at once, as the running count covers only the entry currency and not the resources.
  UpdateHeader();
  TimedEntryRegistry::Instance().Remove(entry.timedEntryId);
  // Sends 190002 with the wallet that already holds the amount.
  EntryCountModel::Instance().RemoveAndReport(entry.id);
  if (entryList) entryList->RemoveItemAt(rememberedRow);
  Play(kSellSound);
}

// Puts the selected entry into the slot that ShowForSlot stored in the roster, then closes the
// window. If the selection is gone, AssignSlotItem receives null.
void TimedEntryWindow::OnEquipClicked(const UiEvent&) {
  if (!equipMode) return;
  const EntryRecord* entry = HeldSelection();
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  roster.AssignSlotItem(entry != nullptr ? TimedOf(*entry) : nullptr, roster.entryEditCommander, roster.entryEditSlot);
  Screen2DHandler::Close();
  Play(kEquipSound);
}

// ---- effects ----

TimescaleIndependentAnimation* TimedEntryWindow::AnimationOf(const Element2D* element) {
  // Null for a missing element and for one without an animation, so callers test one result for
  // both.
  return element != nullptr ? element->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

// Plays all effects and starts the currency count. Call it before changing the currency, as the
// count takes its starting amount here.
void TimedEntryWindow::PlayEffects() {
  if (TimescaleIndependentAnimation* first = AnimationOf(effects[0].Get())) first->PlayDefault();
  for (size_t i = 1; i < effects.size(); ++i) {
    if (!effects[i]) continue;
    // These effects are hidden between runs, so they are shown before they play. The first effect
    // is never hidden and only replays.
    effects[i]->SetVisible(true);
    if (TimescaleIndependentAnimation* animation = AnimationOf(effects[i].Get())) animation->PlayDefault();
  }
  StartCountUp();
}

// A call during a running count starts over from the real currency amount, not from the number on
// the label. The start time uses the same clock as Update.
void TimedEntryWindow::StartCountUp() {
  countUpRunning = true;
  countUpStart = PlayerData::GetEntryCurrency();
  countUpStartTime = engine::Time::time();
}

void TimedEntryWindow::OnEffectFinished() {
  SetShown(effects[1], false);
  SetShown(effects[2], false);
}

// Plays the name's and the marks' animations on the selected row after an upgrade. The equip
// button is hidden first, and a row or entry that is gone ends it there.
void TimedEntryWindow::AnimateGradeMarks() {
  SetShown(shownEquipButton, false);
  ItemCell2D* cell = SelectedCell();
  const EntryRecord* entry = HeldSelection();
  if (cell == nullptr || entry == nullptr) return;
  if (TimescaleIndependentAnimation* name = AnimationOf(cell->GetElement(kCellName))) name->PlayDefault();
  const int32_t grade = entry->GetLevel();
  // Grade 3 plays marks 1 to 3. The bound kGradeMarks keeps a higher grade from reaching past the
  // marks into the cell's other elements.
  for (int32_t d = 1; d <= kGradeMarks && d <= grade; ++d) {
    Element2D* mark = cell->GetElement(kCellMark1 + static_cast<size_t>(d - 1));
    if (mark == nullptr) continue;
    mark->SetVisible(true);
    if (TimescaleIndependentAnimation* animation = AnimationOf(mark)) animation->PlayDefault();
  }
}

// ---- helpers ----

ItemCell2D* TimedEntryWindow::SelectedCell() const {
  // Null when there is no list or when the item at the selected row is not an ItemCell2D.
  return entryList ? dynamic_cast<ItemCell2D*>(entryList->GetItem(selectedRow)) : nullptr;
}

// Finds the selected entry in the model by its id on each call, so an entry sold or converted
// since gives null and not stale data. Callers must test for null and must not use the pointer
// after removing the entry.
const EntryRecord* TimedEntryWindow::HeldSelection() const {
  return selectedEntry ? EntryCountModel::Instance().GetEntry(selectedEntry->id) : nullptr;
}

}  // namespace game
