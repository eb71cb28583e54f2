/*
 * Shows the avatars in a list and sends the chosen one to the server. Each opening fills the list
 * again from the avatar table and the player's owned ids, and each filled cell stores its avatar
 * id, which the later steps read back by cell index. A change of selection is checked for
 * ownership at once and moved back if it fails, so the confirm step only has to read the selected
 * cell.
 */
#include "game/screens/profile/AvatarPickerWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiTimed.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/profile/PickerList.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 98;

// A linear search, run for each table id in AvatarOrder and again for each cell in Fill.
bool Owns(int32_t id) {
  const std::vector<int32_t>& owned = PlayerData::ownedAvatars;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// The owned avatars in their stored order, then every other id of the
// table in ascending order.
std::vector<int32_t> AvatarOrder(int32_t rowCount) {
  // Starts as a copy of the owned ids, so appending leaves the player's data as it is. With 5 rows
  // and 3 and 1 owned, the order is 3, 1, 2, 4, 5.
  std::vector<int32_t> order = PlayerData::ownedAvatars;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (int32_t id = 1; id <= rowCount; ++id) {
    if (registry.GetAvatarRow(id) != nullptr && !Owns(id)) order.push_back(id);
  }
  return order;
}

}  // namespace

engine::GameObject* AvatarPickerWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("AvatarPicker", parent);
  auto* w = b.Window<AvatarPickerWindow>();
  b.Modal(w->screen.Get());
  PickerList::Build(b, "avatar_picker_title", w->Elements());
  return b.root();
}

void AvatarPickerWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<AvatarPickerWindow>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &AvatarPickerWindow::BuildPrefab);
}

// The close handler, the selection handler and the confirm handler are passed in this order, which
// Wire expects.
void AvatarPickerWindow::Show() {
  Screen2DHandler::Show();
  PickerList::Wire(Elements(), UiEventHandler::Bind(this, &AvatarPickerWindow::OnCloseClick),
                   UiEventHandler::Bind(this, &AvatarPickerWindow::OnSelectionChanged),
                   UiEventHandler::Bind(this, &AvatarPickerWindow::OnConfirmClick));
}

void AvatarPickerWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void AvatarPickerWindow::Refresh() { Fill(); }

void AvatarPickerWindow::Close() { Screen2DHandler::Close(false); }

// Makes one cell per table row and then gives the cells their ids by position in the order. The
// selection, the check mark and the lock cover are all set here, so a change of the owned or
// current avatar shows only after another fill.
void AvatarPickerWindow::Fill() {
  ListView2D* list = avatarList.Get();
  if (list == nullptr) return;
  list->Clear();
  const int32_t rowCount = static_cast<int32_t>(GameDataRegistry::Instance().GetAvatarRows().size());
  const std::vector<Element2D*> cells = list->AddItems(rowCount);
  const std::vector<int32_t> order = AvatarOrder(rowCount);
  const int32_t current = PlayerData::avatarId;
  for (size_t l = 0; l < cells.size(); ++l) {
    // The cells and the order can differ in length, since owned ids may lack a table row; the
    // bounds check keeps the lookup inside the order.
    Element2D* cell = cells[l];
    // An owned id without a row leaves its cell blank.
    const int32_t id = l < order.size() && GameDataRegistry::Instance().GetAvatarRow(order[l]) ? order[l] : 0;
    if (cell == nullptr || id == 0) continue;
    // Stored before the cell can be selected below, because CheckSelection reads the id back from
    // the cell.
    cell->SetData(kAvatarIdKey, id);
    if (auto* icon = PickerList::Part<Label2D>(cell, PickerList::kPicture)) {
      // An avatar without a picture of its own shows the players' pictogram.
      IconSheet::ShowOr(icon, ResourceLoader::Instance().LoadAvatarIcon(std::to_string(id), true), Icon::Players);
    }
    const bool isCurrent = id == current;
    if (isCurrent) {
      list->SelectItem(static_cast<int32_t>(l));
      // Remembered so that CheckSelection can return to this cell after a refused choice.
      currentCell = static_cast<int32_t>(l);
    }
    PickerList::SetPartShown(cell, PickerList::kCurrentMark, isCurrent);
    PickerList::SetChecked(cell, isCurrent);
    PickerList::SetPartShown(cell, PickerList::kLockCover, !Owns(id));
  }
}

// A 0 stands for no avatar, which is why ids in AvatarOrder start at 1.
int32_t AvatarPickerWindow::AvatarIdOf(int32_t index) const {
  Element2D* cell = avatarList ? avatarList->GetItem(index) : nullptr;
  return cell != nullptr ? cell->GetData<int32_t>(kAvatarIdKey) : 0;
}

// An owned avatar passes without any effect. Otherwise the player gets a notice and the selection
// goes back to the cell of the current avatar.
void AvatarPickerWindow::CheckSelection(int32_t index) {
  if (Owns(AvatarIdOf(index))) return;
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(kNotOwnedText));
  if (avatarList) avatarList->SelectItem(currentCell);
}

void AvatarPickerWindow::OnCloseClick(const UiEvent&) { Close(); }

void AvatarPickerWindow::OnSelectionChanged(const UiEvent&) {
  if (avatarList) CheckSelection(avatarList->GetSelectedIndex());
}

// A negative index means that nothing is selected, or that there is no list; then nothing is sent
// and the window stays open. Otherwise the choice is sent and reported, the open display's icon is
// refreshed and the window closes without waiting here for an answer.
void AvatarPickerWindow::OnConfirmClick(const UiEvent&) {
  const int32_t index = avatarList ? avatarList->GetSelectedIndex() : -1;
  if (index < 0) return;
  const int32_t id = AvatarIdOf(index);
  ServerApi::SetAvatar(id);
  AnalyticsBridge::TrackCustomEvent(kChosenEvent, {{std::string(kChosenKey), std::to_string(id)}});
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshAvatarIcon();
  Close();
}

}  // namespace game
