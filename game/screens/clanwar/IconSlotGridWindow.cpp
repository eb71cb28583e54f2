/*
 * Builds two grids of toggles, keeps at most one pick in each and sends the picks to the server.
 * The grid builder names a slot's holder after its id, and opening the window reads those names
 * back into the id arrays that the icons and click handlers use. A click handler finds the slot by
 * the event's sender and stores its id as the pick. Confirming sends at once in free mode, while
 * paid mode puts a message box in between and sends from its answer.
 */
#include "game/screens/clanwar/IconSlotGridWindow.h"

#include <charconv>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/DataIcon.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7783;

// The decimal name of the slot's parent; 0 when it is no number.
int32_t ParentId(const Toggle2D& slot) {
  engine::Transform* parent = slot.transform()->parent();
  if (parent == nullptr) return 0;
  const std::string& name = parent->gameObject()->name();
  int32_t id = 0;
  // On text that is no number or does not fit, from_chars leaves id unchanged, so it stays 0.
  // Parsing stops at the first character that is no digit: "7x" gives 7.
  std::from_chars(name.data(), name.data() + name.size(), id);
  return id;
}

Label2D* IconOf(const Toggle2D& slot) {
  engine::Transform* parent = slot.transform()->parent();
  if (parent == nullptr) return nullptr;
  engine::Transform* icon = parent->Find(std::string(IconSlotGridWindow::kIconChild));
  return icon != nullptr ? icon->gameObject()->GetComponent<Label2D>() : nullptr;
}

// Lays the slots out line by line, 100 units apart. With firstId 1, top 220 and 9 per line, i = 10
// gives x = -350, y = 120 and a holder named "11". The division i / perLine must stay in integers,
// or the lines would turn into a slope. Toggle and icon both go inside the holder, because
// ParentId and IconOf reach them through that shared parent.
template <size_t N>
void BuildGrid(PrefabBuilder& b, std::array<engine::Ref<Toggle2D>, N>& slots, int32_t firstId, float top,
               size_t perLine) {
  for (size_t i = 0; i < N; ++i) {
    const float x = -450.0f + 100.0f * static_cast<float>(i % perLine);
    const float y = top - 100.0f * static_cast<float>(i / perLine);
    auto holder = b.Image(std::to_string(firstId + static_cast<int32_t>(i)), {x, y}, {90, 90});
    b.Into(holder.get());
    b.Toggle("Slot", {0, 0}, {90, 90}).Bind(slots[i]);
    b.Image(std::string(IconSlotGridWindow::kIconChild), {0, 0}, {72, 72});
    b.Out();
  }
}

// Changes the toggles only; the stored pick id stays, so the click handlers set it themselves
// afterwards.
template <size_t N>
void ClearSelection(const std::array<engine::Ref<Toggle2D>, N>& slots) {
  for (const auto& slot : slots) {
    if (slot) slot->SetSelected(false);
  }
}

// The slot that sent the event among the group; its position or -1.
template <size_t N>
int32_t SlotIndex(const std::array<engine::Ref<Toggle2D>, N>& slots, const UiEvent& event) {
  auto* sender = event.GetSenderAs<Toggle2D>();
  for (size_t i = 0; i < N; ++i) {
    // The check for an empty slot also keeps a null sender from matching a slot that was never
    // bound.
    if (slots[i] && slots[i].Get() == sender) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

engine::GameObject* IconSlotGridWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("IconSlotGrid", parent);
  auto* w = b.Window<IconSlotGridWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Label("TroopTitle", {-300, 280}, {300, 30}).TextKey("slot_grid_troops");
  BuildGrid(b, w->troopSlots, 1, 220, 9);
  b.Label("CommanderTitle", {-300, 0}, {300, 30}).TextKey("slot_grid_commanders");
  // Ids start at 1 here as well, so troop 3 and commander 3 both exist; the two id arrays must not
  // be mixed.
  BuildGrid(b, w->commanderSlots, 1, -60, 8);
  b.Button("Confirm", {0, -290}, {220, 60}).TextKey("slot_grid_confirm").Bind(w->confirmButton);
  b.Button("Close", {500, 290}, {56, 56}).Text("X").Bind(w->closeButton1);
  b.Button("Cancel", {-300, -290}, {220, 60}).TextKey("slot_grid_cancel").Bind(w->closeButton2);
  return b.root();
}

void IconSlotGridWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<IconSlotGridWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &IconSlotGridWindow::BuildPrefab);
}

void IconSlotGridWindow::Show() {
  Screen2DHandler::Show();
  const UiEventHandler close = UiEventHandler::Bind(this, &IconSlotGridWindow::OnCloseClicked);
  BindClick(closeButton1.Get(), close);
  BindClick(closeButton2.Get(), close);
  const UiEventHandler troop = UiEventHandler::Bind(this, &IconSlotGridWindow::OnTroopSlotClicked);
  for (const auto& slot : troopSlots) BindClick(slot.Get(), troop);
  const UiEventHandler commander = UiEventHandler::Bind(this, &IconSlotGridWindow::OnCommanderSlotClicked);
  for (const auto& slot : commanderSlots) BindClick(slot.Get(), commander);
  BindClick(confirmButton.Get(), this, &IconSlotGridWindow::OnConfirmClicked);
}

// Clears paid mode along with the picks, so SetPaidMode has to be called after Open. The value -1
// means no pick and differs from 0, the id of a slot whose parent has no numeric name.
void IconSlotGridWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  selectedTroopId = -1;
  selectedCommanderId = -1;
  paidMode = false;
  // Must run before LoadSlotIcons, which picks the pictures by these ids.
  AssignSlotIds();
  LoadSlotIcons();
}

void IconSlotGridWindow::Release() { Close(false); }

void IconSlotGridWindow::AssignSlotIds() {
  for (size_t i = 0; i < kTroopSlots; ++i) troopIds[i] = troopSlots[i] ? ParentId(*troopSlots[i]) : 0;
  for (size_t i = 0; i < kCommanderSlots; ++i) commanderIds[i] = commanderSlots[i] ? ParentId(*commanderSlots[i]) : 0;
}

void IconSlotGridWindow::LoadSlotIcons() {
  for (size_t i = 0; i < kTroopSlots; ++i) {
    if (!troopSlots[i]) continue;
    // A slot whose troop or commander has no picture shows its kind's pictogram.
    if (Label2D* icon = IconOf(*troopSlots[i])) IconSheet::ShowOr(icon, DataIcon::Load(troopIds[i]), Icon::Unit);
  }
  for (size_t i = 0; i < kCommanderSlots; ++i) {
    if (!commanderSlots[i]) continue;
    if (Label2D* icon = IconOf(*commanderSlots[i])) {
      IconSheet::ShowOr(icon, DataIcon::LoadCommanderIcon(commanderIds[i]), Icon::Commanders);
    }
  }
}

void IconSlotGridWindow::ClearTroopSelection() { ClearSelection(troopSlots); }

void IconSlotGridWindow::ClearCommanderSelection() { ClearSelection(commanderSlots); }

// Compares ids rather than the toggle's state, which the tap has already flipped. Going from troop
// 3 to troop 5 clears the whole group, switches slot 5 back on and stores 5. The clearing must
// come before SetSelected(true), or it would switch the new pick off too.
void IconSlotGridWindow::OnTroopSlotClicked(const UiEvent& event) {
  const int32_t i = SlotIndex(troopSlots, event);
  if (i < 0) return;
  Toggle2D& slot = *troopSlots[static_cast<size_t>(i)];
  if (troopIds[static_cast<size_t>(i)] == selectedTroopId) {
    slot.SetSelected(true);  // the tap switched it off: the selection stays
    return;
  }
  ClearTroopSelection();
  slot.SetSelected(true);
  selectedTroopId = troopIds[static_cast<size_t>(i)];
}

// Follows the same steps as the troop handler on its own group, so a troop pick is never touched
// here.
void IconSlotGridWindow::OnCommanderSlotClicked(const UiEvent& event) {
  const int32_t i = SlotIndex(commanderSlots, event);
  if (i < 0) return;
  Toggle2D& slot = *commanderSlots[static_cast<size_t>(i)];
  if (commanderIds[static_cast<size_t>(i)] == selectedCommanderId) {
    slot.SetSelected(true);
    return;
  }
  ClearCommanderSelection();
  slot.SetSelected(true);
  selectedCommanderId = commanderIds[static_cast<size_t>(i)];
}

int32_t IconSlotGridWindow::PaidCost() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants != nullptr ? constants->PremiumActionCost : 0;
}

void IconSlotGridWindow::OnConfirmClicked(const UiEvent& /*event*/) {
  if (paidMode) {
    // A paid request needs both picks: nothing is charged for half a pair.
    if (selectedTroopId < 0 || selectedCommanderId < 0) return;
    const LocalizedStringTable& texts = LocalizedStringTable::Instance();
    // Nothing is sent yet. The window stays open behind the box, so dismissing it keeps both picks
    // for another try.
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, texts.GetText(kPaidTitleText),
                                            SafeFormat::Format(texts.GetText(kPaidText), PaidCost()),
                                            UiEventHandler::Bind(this, &IconSlotGridWindow::ConfirmPaidRequest));
    return;
  }
  // Free mode does not require both picks: with troop 7 and no commander, the request carries cost
  // 0, troop 7 and commander -1.
  ServerApi::SendClanPaidRequest(0, selectedTroopId, selectedCommanderId);
  Close();
}

void IconSlotGridWindow::ConfirmPaidRequest(const UiEvent& /*event*/) {
  Close();
  if (selectedTroopId < 0 || selectedCommanderId < 0) return;
  // The price is read again here rather than carried over from the message box. At a price of 30
  // with the first slot of both grids picked, the values sent are 30, 1 and 1.
  ServerApi::SendClanPaidRequest(PaidCost(), selectedTroopId, selectedCommanderId);
}

void IconSlotGridWindow::OnCloseClicked(const UiEvent& /*event*/) { Close(); }

}  // namespace game
