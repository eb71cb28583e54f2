/*
 * Registers the popups that several parts of the client share and connects one of them to the main
 * scene. The popup manager's own prefabs go first, then the scene's hook for confirming resources,
 * the transport's notices and the single popups. Some popups register just a prefab under a path,
 * while others do their whole registration themselves.
 */
#include "game/screens/SharedPopups.h"

#include <array>
#include <string>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "game/screens/TapNoticePopup.h"
#include "game/screens/upgrade/BatchFinishPopup.h"
#include "game/screens/clanwar/WarOptInPopup.h"
#include "game/screens/ConstantInfoPopup.h"
#include "game/screens/rewards/DailyGiftPopup.h"
#include "game/screens/rewards/GiftCodePopup.h"
#include "game/screens/rewards/GiftCyclePopup.h"
#include "game/screens/ItemNoticePopup.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/scene/MainSceneScreens.h"
#include "game/screens/training/ResourceConfirmPopup.h"
#include "game/screens/action_bar/RowInfoPopup.h"
#include "game/screens/social/SharePopup.h"
#include "game/screens/hud/SpawnModeExitPopup.h"
#include "game/screens/store/UnlinkedPurchasePopup.h"
#include "game/api/TransportNotices.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {
// The main scene's confirmation of buying missing resources with premium
// currency.
void GiveSceneSteps() {
  // The scene calls through this stored function, so its code needs no knowledge of the popup
  // class that answers.
  MainSceneScreens::confirmResources = [](std::string title, std::string text,
                                          std::array<MainSceneScreens::ConfirmResource, 3> resources,
                                          UiEventHandler confirm, UiEventHandler cancel) {
    std::array<ResourceConfirmPopup::Resource, 3> shown;
    // The scene and the popup each have their own resource type, so the fields are carried over
    // one by one. Both arrays hold three entries, so slot 0 stays slot 0 and no index runs past
    // the end. The moves take from the lambda's own by-value parameter.
    for (size_t i = 0; i < shown.size(); ++i) {
      shown[i].icon = std::move(resources[i].icon);
      shown[i].amount = std::move(resources[i].amount);
    }
    ResourceConfirmPopup::Show(std::move(title), std::move(text), shown, false, confirm, cancel);
  };
}
}  // namespace

void SharedPopups::RegisterPrefabs() {
  PopupManager::RegisterPrefabs();
  GiveSceneSteps();
  TransportNotices::Subscribe();
  // A prefab alone is enough here, because the notice is created straight from its path and has no
  // window table row.
  engine::Prefabs::Register(std::string(ItemNoticePopup::kPrefabPath), &ItemNoticePopup::BuildPrefab);
  // The path belongs to the popup manager and the builder to the popup, so a changed path needs no
  // edit here.
  engine::Prefabs::Register(std::string(PopupManager::kTapNoticePath), &TapNoticePopup::BuildPrefab);
  engine::Prefabs::Register(std::string(ResourceConfirmPopup::kUnitCellPath), &ResourceConfirmPopup::BuildUnitCellPrefab);
  engine::Prefabs::Register(std::string(ResourceConfirmPopup::kPrefabPath), &ResourceConfirmPopup::BuildPrefab);
  RowInfoPopup::RegisterPrefab();
  engine::Prefabs::Register(std::string(SharePopup::kPrefabPath), &SharePopup::BuildPrefab);
  DailyGiftPopup::RegisterWindow();
  GiftCodePopup::RegisterWindow();
  BoardSignUpPopup::RegisterWindow();
  // This call adds a window table row as well as the prefab.
  ConstantInfoPopup::RegisterWindow();
  SpawnModeExitPopup::RegisterWindow();
  GiftCyclePopup::RegisterWindow();
  WarOptInPopup::RegisterWindow();
  BatchFinishPopup::RegisterWindow();
  UnlinkedPurchasePopup::RegisterWindow();
}

}  // namespace game
