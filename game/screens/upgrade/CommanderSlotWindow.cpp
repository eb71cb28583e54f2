/*
 * Builds and runs a window in which the player picks one of sixteen commanders for a post. Opening
 * loads the post's current commander into both `assigned` and `chosen`; clicks change only
 * `chosen` and redraw, so nothing reaches the slot model while the window is open. Closing
 * compares the two by id and writes the difference once. Redraw derives the whole picture from the
 * records and the slot model, and Update repeats it on a timer so that running countdowns move.
 * The building has to be set before opening, because its id selects the slot that is read and
 * written.
 */
#include "game/screens/upgrade/CommanderSlotWindow.h"

#include <charconv>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 97;
// The item effect kinds the two statistics add.
constexpr ItemStatType kFirstStatEffect = ItemStatType::Health;
constexpr ItemStatType kSecondStatEffect = ItemStatType::Attack;
// The same flag goes to GetAssigned, FindSlotOf and Assign, so what a close writes is looked up
// the same way at the next opening.
constexpr bool kOwnTable = true;

// An unbound reference is skipped, so drawing needs no check at each call.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A statistic with the worn items' bonus of its kind, when there is one.
std::string StatText(float total, const ItemCollectionModel::StatLines& effects, ItemStatType kind) {
  // Total and bonus are each cut toward zero, not rounded: 120.9 with a bonus of 15.7 reads "120
  // +15".
  const std::string base = std::to_string(static_cast<int64_t>(total));
  const ItemStatLine* line = effects.find(kind);
  if (line == nullptr || line->bonusValue <= 0.0f) return base;
  return base + std::string(CommanderSlotWindow::kGainPrefix) +
         std::to_string(static_cast<int64_t>(line->bonusValue));
}

// The result can be null, and callers treat that as a commander who can't be chosen or shown.
std::shared_ptr<ProgressRecord> Record(int32_t commanderId) {
  return ProgressRecordManager::Instance().FindRecord(commanderId);
}

}  // namespace

engine::GameObject* CommanderSlotWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CommanderSlot", parent);
  auto* w = b.Window<CommanderSlotWindow>();
  b.Modal(w->screen.Get());
  b.Image("Frame", {0, 0}, {1100, 640});
  // Four cells to a row, filled left to right and then downward. Index 5 is column 1 of row 1, so
  // x is -480 + 110 = -370 and y is 200 - 120 = 80.
  for (size_t i = 0; i < kCellCount; ++i) {
    const float x = -480.0f + 110.0f * static_cast<float>(i % 4);
    const float y = 200.0f - 120.0f * static_cast<float>(i / 4);
    CommanderCell& cell = w->cells[i];
    // The cell's object carries the commander's id as its name.
    b.Button(std::to_string(i + 1), {x, y}, {104, 112}).Bind(cell.cell);
    // What follows becomes a child of the cell until Out. OnCommanderClick depends on this
    // nesting: it reads the id from the name of the clicked button's direct parent.
    b.Into(cell.cell.Get());
    // The cell's touch: its face is the cell's, it draws none of its own;
    // its chosen look lies under the portrait.
    BlankImage::Apply(b.Button("Choose", {0, 0}, {100, 108}).Bind(cell.button));
    b.Image("Portrait", {0, 10}, {90, 90}).Bind(cell.portrait);
    // In front of its cell, which covers the same place and takes no choice.
    cell.button->colliderDepth = -0.5f;
    b.Image("Busy", {30, 40}, {24, 24}).Bind(cell.busyMark);
    b.Pictogram("Lock", {0, 10}, {36, 36}, Icon::Lock).Hidden().Bind(cell.lockMark);
    // In front of the portrait it stands on.
    const engine::Vector3 front = cell.portrait->transform()->localPosition();
    cell.lockMark->transform()->SetLocalPosition({front.x, front.y, front.z - 0.5f});
    b.Label("Status", {0, -44}, {100, 22}).Bind(cell.statusLabel);
    b.Out();
  }
  b.Label("Chosen", {250, 120}, {240, 240}).Bind(w->chosenImage);
  b.Image("Details", {250, -60}, {420, 300}).Bind(w->detailsGroup);
  // The labels up to Out hang under the details group, so with nobody chosen Redraw switches off
  // the group and leaves their old texts alone.
  b.Into(w->detailsGroup.Get());
  b.Label("Name", {0, 250}, {400, 36}).Bind(w->nameLabel);
  b.Label("Level", {-150, 210}, {100, 30}).Bind(w->levelLabel);
  b.Label("Experience", {60, 210}, {200, 30}).Bind(w->experienceLabel);
  b.Bar("ExperienceBar", {60, 185}, {200, 12}).Bind(w->experienceBar);
  b.Label("StatA", {-100, 40}, {180, 30}).Bind(w->statLabelA);
  b.Label("StatB", {100, 40}, {180, 30}).Bind(w->statLabelB);
  b.Label("ValueA", {-100, 0}, {180, 30}).Bind(w->valueLabelA);
  b.Label("ValueB", {100, 0}, {180, 30}).Bind(w->valueLabelB);
  b.Image("Auxiliary", {170, 0}, {24, 24}).Bind(w->auxiliaryMark);
  // Both marks of a grade share one place, and Redraw shows exactly one of them. Index 0 is grade
  // 2 at x -60, index 2 is grade 4 at x 60.
  for (size_t g = 0; g < kGradeMarkCount; ++g) {
    const float x = -60.0f + 60.0f * static_cast<float>(g);
    const std::string n = std::to_string(static_cast<int32_t>(g) + kFirstMarkedGrade);
    b.Image("Grade" + n, {x, -60}, {40, 40}).Bind(w->gradeReachedMarks[g]);
    b.Image("GradeOpen" + n, {x, -60}, {40, 40}).Bind(w->gradeUnreachedMarks[g]);
  }
  b.Button("Clear", {0, -120}, {180, 50}).TextKey("commander_slot_clear").Bind(w->clearButton);
  b.Out();
  // Built after Out, beside the details group and not in it, since it has to show just when that
  // group is hidden.
  b.Label("Empty", {250, 0}, {400, 60}).TextKey("commander_slot_empty").Bind(w->emptySlotGroup);
  // Inside the frame's top right corner, wholly on the screen.
  b.Button("Close", {515, 285}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Button("Done", {400, -290}, {180, 56}).TextKey("garrison_done").Bind(w->closeButtonB);
  return b.root();
}

void CommanderSlotWindow::RegisterWindow() {
  // The window row and the prefab builder are joined only by the path, so both registrations must
  // use the same one.
  WindowManager::Instance().AddRow<CommanderSlotWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &CommanderSlotWindow::BuildPrefab);
}

// Without a building the slot id is 0.
int32_t CommanderSlotWindow::SlotId() const { return building ? building->GetDataId() : 0; }

void CommanderSlotWindow::Show() {
  const UiEventHandler close = UiEventHandler::Bind(this, &CommanderSlotWindow::OnCloseClick);
  for (const engine::Ref<Button2D>& button : {closeButton, closeButtonB}) {
    if (!button) continue;
    BindClick(button, close);
  }
  if (clearButton) {
    const UiEventHandler clear = UiEventHandler::Bind(this, &CommanderSlotWindow::OnClearClick);
    BindClick(clearButton, clear);
  }
  Screen2DHandler::Show();
}

void CommanderSlotWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void CommanderSlotWindow::Refresh() {
  // Both start equal, which drops any choice left from an earlier opening and makes a close
  // without a new choice write nothing.
  assigned = chosen = CommanderSlotModel::Instance().GetAssigned(SlotId(), kOwnTable);
  CreateCells();
  Redraw();
}

void CommanderSlotWindow::Update() {
  timer += engine::Time::deltaTime();
  // With frames of 0.25 s the sum passes 0.9 on the fourth frame, at 1.0; the excess is dropped,
  // not carried over.
  if (timer > kRedrawSeconds) {
    timer = 0.0f;
    Redraw();
  }
}

void CommanderSlotWindow::Close() { Close(false); }

// The argument is ignored, and the base class is always given false.
void CommanderSlotWindow::Close(bool) {
  // Turns away a Close that is reached again from inside this one. A later, separate Close gets
  // through but finds equal ids in ApplyAssignment.
  if (closing_) return;
  closing_ = true;
  Screen2DHandler::Close(false);
  ApplyAssignment();
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  closing_ = false;
}

void CommanderSlotWindow::CreateCells() {
  const UiEventHandler choose = UiEventHandler::Bind(this, &CommanderSlotWindow::OnCommanderClick);
  for (size_t i = 0; i < kCellCount; ++i) {
    CommanderCell& cell = cells[i];
    if (cell.portrait) {
      const std::shared_ptr<ProgressRecord> record = Record(static_cast<int32_t>(i + 1));
      // A commander without a portrait in the content shows the commanders' mark.
      IconSheet::ShowOr(cell.portrait.Get(), record ? record->LoadVariantImage() : nullptr, Icon::Commanders);
    }
    if (cell.button) {
      BindClick(cell.button, choose);
    }
  }
}

void CommanderSlotWindow::Redraw() {
  // Fetches the record again by id, so the details follow the manager's current one. If it is
  // gone, `chosen` becomes null and the empty look is drawn.
  if (chosen) chosen = Record(chosen->commanderId);
  if (const ProgressRecord* record = chosen.get()) {
    if (chosenImage) chosenImage->SetTexture(record->LoadVariantImage());
    Shown(chosenImage, true);
    Shown(detailsGroup, true);
    Shown(emptySlotGroup, false);
    SetText(nameLabel, record->GetName());
    const auto effects = ItemCollectionModel::Instance().GetStatLines(*record);
    // Each statistic beside the item bonus of its own kind: health with
    // kind 1, attack with kind 2, as the commander window pairs them.
    SetText(statLabelA, StatText(record->GetTotalHealth(), effects, kFirstStatEffect));
    SetText(statLabelB, StatText(record->GetTotalAttack(), effects, kSecondStatEffect));
    SetText(valueLabelA, std::to_string(static_cast<int64_t>(record->GetRowValueA())));
    SetText(valueLabelB, std::to_string(static_cast<int64_t>(record->GetRowValueSum())));
    Shown(auxiliaryMark, false);
    SetText(experienceLabel, record->GetLevelProgressText());
    if (experienceBar) experienceBar->SetValue(record->GetLevelProgress());
    SetText(levelLabel, std::to_string(record->level));
    for (size_t g = 0; g < kGradeMarkCount; ++g) {
      // Rank 3 gives 3 >= 2 and 3 >= 3 but not 3 >= 4, so grades 2 and 3 show as reached and 4 as
      // open.
      const bool reached = record->rank >= static_cast<int32_t>(g) + kFirstMarkedGrade;
      Shown(gradeReachedMarks[g], reached);
      Shown(gradeUnreachedMarks[g], !reached);
    }
  } else {
    Shown(chosenImage, false);
    Shown(detailsGroup, false);
    Shown(emptySlotGroup, true);
  }
  const CommanderSlotModel& slots = CommanderSlotModel::Instance();
  for (size_t i = 0; i < kCellCount; ++i) {
    CommanderCell& cell = cells[i];
    const int32_t id = static_cast<int32_t>(i + 1);
    if (cell.button) cell.button->SetSelected(chosen && chosen->commanderId == id);
    const std::shared_ptr<ProgressRecord> record = Record(id);
    // A missing record counts as no time left, so it falls through to the locked case below.
    const int32_t remaining = record ? record->GetRemainingSeconds() : 0;
    const int32_t slot = slots.FindSlotOf(id, kOwnTable);
    // A running level-up comes before the other states: the `continue` skips the lock and the
    // other-post check, so the status label holds the time left even for a commander stationed
    // elsewhere.
    if (remaining >= 1) {
      // The cell keeps its look while the level-up runs.
      Shown(cell.busyMark, true);
      Shown(cell.lockMark, false);
      if (cell.portrait) cell.portrait->ShowAvailable();
      if (cell.button) cell.button->Disable();
      SetText(cell.statusLabel, DurationFormatter::Format(remaining));
      Shown(cell.statusLabel, true);
      continue;
    }
    Shown(cell.busyMark, false);
    // The null test must stay first, as it keeps UpdateState from being called without a record.
    const bool locked = record == nullptr || record->UpdateState() == ProgressRecord::kStateLocked;
    // A negative slot means stationed nowhere. This post's own commander is left out, so the
    // player can pick another and still return to him.
    const bool elsewhere = !locked && slot >= 0 && slot != SlotId();
    if (cell.cell) cell.cell->SetDisabledLook(locked || elsewhere);
    // Out of reach: the portrait in greys, a locked one under the lock.
    if (cell.portrait) locked || elsewhere ? cell.portrait->ShowUnavailable() : cell.portrait->ShowAvailable();
    Shown(cell.lockMark, locked);
    // `||` binds tighter than `?:`, so either condition alone disables the button.
    if (cell.button) locked || elsewhere ? cell.button->Disable() : cell.button->Enable();
    // The label also serves the countdown, so this hides the old time once a level-up has ended.
    Shown(cell.statusLabel, elsewhere);
    if (elsewhere) SetText(cell.statusLabel, LocalizedStringTable::Instance().GetText(kElsewhereText));
  }
}

void CommanderSlotWindow::ApplyAssignment() {
  const int32_t oldId = assigned ? assigned->commanderId : 0;
  const int32_t newId = chosen ? chosen->commanderId : 0;
  // Ids are compared, not pointers, because Redraw may have replaced `chosen` with another object
  // for the same commander. Id 0 stands for nobody, so clearing commander 1 compares 1 with 0 and
  // goes on.
  if (oldId == newId) return;
  // A named local, so that `values` has an object to refer to until Assign returns.
  const CommanderSlotModel::ItemValues none;
  const CommanderSlotModel::ItemValues& values = chosen && chosen->ItemValues ? *chosen->ItemValues : none;
  CommanderSlotModel::Instance().Assign(SlotId(), newId, chosen ? chosen->level : 0, chosen ? chosen->variant : 0,
                                        kOwnTable, true, values);
  // Set before the building is told, so any further call finds equal ids and does not assign
  // again.
  assigned = chosen;
  if (building) building->ReassignCommander();
}

void CommanderSlotWindow::OnCloseClick(const UiEvent&) { Close(); }

void CommanderSlotWindow::OnCommanderClick(const UiEvent& event) {
  // Restarts the interval, since this click redraws by itself.
  timer = 0.0f;
  const auto* button = event.GetSenderAs<Button2D>();
  const engine::Transform* parent = button != nullptr ? button->transform()->parent() : nullptr;
  if (parent == nullptr) return;
  const std::string& name = parent->gameObject()->name();
  int32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  // The whole name must be a number: "12" gives 12, while "12a" stops at the letter and leaves the
  // choice as it was.
  if (error != std::errc() || end != name.data() + name.size()) return;
  chosen = Record(id);
  Redraw();
}

void CommanderSlotWindow::OnClearClick(const UiEvent&) {
  // Empties only the pending choice; the slot itself keeps its commander until the window closes.
  chosen.reset();
  Redraw();
}

}  // namespace game
