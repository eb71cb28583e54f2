/*
 * Fills a list of selectable avatar pictures, guards the selection by level and stores the
 * confirmed one in the account session. Fill builds the parallel name list and cells, so a cell
 * index is also an index into names. A tap goes through CheckSelection, which either records the
 * index in selected or calls Refuse to put the list back on the recorded one. Confirm reads the
 * list's own selection, changes the avatar, reports it to analytics, refreshes an open HUD and
 * closes.
 */
#include "game/screens/profile/ProfilePictureWindow.h"

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/PlayerProfile.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/AccountSession.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/scene/MainSceneController.h"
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

constexpr int32_t kWindowRow = 99;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Searching backwards from position 0 can match only at the start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

engine::GameObject* ProfilePictureWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ProfilePicture", parent);
  auto* w = b.Window<ProfilePictureWindow>();
  b.Modal(w->screen.Get());
  PickerList::Build(b, "profile_picture_title", w->Elements());
  return b.root();
}

void ProfilePictureWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<ProfilePictureWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &ProfilePictureWindow::BuildPrefab);
}

void ProfilePictureWindow::Show() {
  Screen2DHandler::Show();
  PickerList::Wire(Elements(), UiEventHandler::Bind(this, &ProfilePictureWindow::OnCloseClick),
                   UiEventHandler::Bind(this, &ProfilePictureWindow::OnSelectionChanged),
                   UiEventHandler::Bind(this, &ProfilePictureWindow::OnConfirmClick));
}

void ProfilePictureWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Fill comes first because it rebuilds the cells and finds the index of the current avatar that is
// then selected.
void ProfilePictureWindow::Refresh() {
  Fill();
  if (pictureList) pictureList->SelectItem(selected);
}

// The flag is cleared before closing, so one request closes the window once and not again on later
// updates.
void ProfilePictureWindow::Update() {
  if (!nameChanged) return;
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshPlayerPicture();
  nameChanged = false;
  Close();
}

void ProfilePictureWindow::Close() { Screen2DHandler::Close(false); }

// With gates of, say, A = 5, B = 10, C = 8 and D = 20, main level 4 locks indexes from 10 up,
// level 6 locks those from 20 up, and level 8 locks none.
bool ProfilePictureWindow::IsLockedByMainLevel(int32_t index) const {
  if (mainLevel < gateLevelA) return index >= gateIndexB;
  if (mainLevel < gateLevelC) return index >= gateIndexD;
  return false;
}

// Meaningful only for an index already found locked. With the same gates, index 12 reports level 5
// and index 25 reports level 8, even while the main level is below 5.
int32_t ProfilePictureWindow::GetGateLevel(int32_t index) const {
  return index >= gateIndexD ? gateLevelC : gateLevelA;
}

void ProfilePictureWindow::Fill() {
  mainLevel = PlayerProfile::Instance().GetValue(MainSceneController::kMainBuildingType);
  GameDataRegistry& registry = GameDataRegistry::Instance();
  // Without constants the gates keep their previous values, which are zeros before the first
  // successful read.
  if (const GameConstants* constants = registry.GetGameConstants()) {
    gateLevelA = constants->LevelWindowValue1;
    gateIndexB = constants->LevelWindowValue2;
    gateLevelC = constants->LevelWindowValue3;
    gateIndexD = constants->LevelWindowValue4;
    freeCount = constants->LevelWindowValue5;
  }
  levelList.clear();
  const int32_t maxLevel = registry.GetMaxPlayerLevel();
  for (int32_t level = kFirstPictureLevel; level <= maxLevel; ++level) {
    const auto row = registry.GetPlayerLevelRow(level);
    if (row && row->HasPicture()) levelList.push_back(level);
  }
  // The extra cell is the social picture, always last. Three level pictures give 76 + 3 + 1 = 80
  // cells: 0 to 75 built-in, 76 to 78 by level, 79 social.
  const int32_t count = kBuiltInCount + static_cast<int32_t>(levelList.size()) + 1;
  names.assign(static_cast<size_t>(count), std::string());
  // Names count from 1 across both groups, so index 0 is pic_1 and the first level picture, index
  // 76, is pic_77 whatever level grants it.
  for (int32_t i = 0; i + 1 < count; ++i) names[static_cast<size_t>(i)] = std::string(kPicturePrefix) + std::to_string(i + 1);
  const std::string& account = AccountSession::Instance().GetAvatarId();
  // An account already using a web address keeps it as the last name, so the comparison below can
  // mark that cell as current.
  names.back() = StartsWith(account, kSocialMarker) ? account : std::string(kDefaultPicture);

  ListView2D* list = pictureList.Get();
  if (list != nullptr) {
    list->Clear();
    const std::vector<Element2D*> cells = list->AddItems(count);
    const int32_t playerLevel = MainSceneController::GetPlayerLevel();
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(cells.size()); ++i) {
      Element2D* cell = cells[static_cast<size_t>(i)];
      if (cell == nullptr) continue;
      const std::string& name = names[static_cast<size_t>(i)];
      if (auto* picture = PickerList::Part<Label2D>(cell, PickerList::kPicture)) {
        ProfilePictureCache::Instance().ShowPicture(picture, name);
        // One the cache has no picture for shows the players' pictogram.
        IconSheet::ShowWhereBare(picture, Icon::Players);
      }
      // If no name equals the account's avatar, no cell is marked and selected keeps its earlier
      // value.
      const bool isCurrent = account == name;
      PickerList::SetPartShown(cell, PickerList::kCurrentMark, isCurrent);
      if (isCurrent) selected = i;
      PickerList::SetChecked(cell, false);
      bool locked = IsLockedByMainLevel(i);
      if (i >= kBuiltInCount) {
        // The last cell is tested first because it has no entry in levelList; its index less 76
        // equals the list's size and would read past the end.
        locked = i != count - 1 && playerLevel < levelList[static_cast<size_t>(i - kBuiltInCount)];
      } else if (i >= freeCount) {
        // Same rule as in CheckSelection, written with <=. With a free count of 30, index 32 needs
        // level 32 - 30 + 101 = 103: level 102 is locked here, 103 is open.
        locked = playerLevel <= i - freeCount + kBuiltInLevelBase - 1;
      }
      PickerList::SetPartShown(cell, PickerList::kLockCover, locked);
    }
  }
  UpdateSocialPicture();
}

// Runs after the cells are filled and, when logged in to Facebook, replaces the last name and its
// picture. The name must change too, because confirming stores the name and not the image. The
// current mark set during the fill is left as it was.
void ProfilePictureWindow::UpdateSocialPicture() {
  ListView2D* list = pictureList.Get();
  if (list == nullptr || !FacebookGameBridge::IsLoggedIn()) return;
  const int32_t last = list->GetItemCount() - 1;
  if (last < 0 || last >= static_cast<int32_t>(names.size())) return;
  names[static_cast<size_t>(last)] = FacebookGameBridge::GetPictureUrl();
  if (auto* picture = PickerList::Part<Label2D>(list->GetItem(last), PickerList::kPicture)) {
    ProfilePictureCache::Instance().ShowPicture(picture, names[static_cast<size_t>(last)]);
  }
}

// Callers return before selected is assigned, so it still holds the last accepted index when the
// list is moved back.
void ProfilePictureWindow::Refuse(int32_t textId, int32_t level) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, Text(kLockedTitleText),
                                          SafeFormat::Format(Text(textId), level));
  if (pictureList) pictureList->SelectItem(selected);
}

// Must keep the same case order and limits as the lock covers drawn in Fill. The main level is the
// one read at the last fill, while the player level is read anew. The social cell matches none of
// the three cases and is accepted without a level check.
void ProfilePictureWindow::CheckSelection(int32_t index) {
  const int32_t levelPictures = static_cast<int32_t>(levelList.size());
  const int32_t playerLevel = MainSceneController::GetPlayerLevel();
  if (index < kBuiltInCount && index < freeCount) {
    if (IsLockedByMainLevel(index)) return Refuse(kMainLevelText, GetGateLevel(index));
  } else if (index < kBuiltInCount) {
    const int32_t required = index - freeCount + kBuiltInLevelBase;
    if (playerLevel < required) return Refuse(kPlayerLevelText, required);
  } else if (index - kBuiltInCount < levelPictures) {
    // With level pictures for 121 and 125, index 77 maps to entry 1 and needs player level 125.
    const int32_t required = levelList[static_cast<size_t>(index - kBuiltInCount)];
    if (playerLevel < required) return Refuse(kPlayerLevelText, required);
  }
  selected = index;
}

void ProfilePictureWindow::OnCloseClick(const UiEvent&) { Close(); }

void ProfilePictureWindow::OnSelectionChanged(const UiEvent&) {
  if (pictureList) CheckSelection(pictureList->GetSelectedIndex());
}

void ProfilePictureWindow::OnConfirmClick(const UiEvent&) {
  const int32_t index = pictureList ? pictureList->GetSelectedIndex() : -1;
  // Rejects a missing list, an empty selection and an index beyond the filled names before
  // anything is stored.
  if (index < 0 || index >= static_cast<int32_t>(names.size())) return;
  const std::string reference = names[static_cast<size_t>(index)];
  AccountSession::Instance().ChangeAvatar(reference);
  // A web address is reduced to its kind before reporting. Choosing pic_12 sends pic_12 in the
  // design event and picture_pic_12 in the custom one; a social picture sends social and
  // picture_social.
  const std::string kind = StartsWith(reference, kSocialMarker) ? std::string(kSocialKind) : reference;
  AnalyticsBridge::TrackDesignEvent(kDesignCategory, kDesignAction, kDesignLabel, 1, {{std::string(kChosenKey), kind}});
  AnalyticsBridge::TrackCustomEvent(kChosenEvent, {{std::string(kChosenKey), std::string(kChosenPrefix) + kind}});
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshPlayerPicture();
  Close();
}

}  // namespace game
