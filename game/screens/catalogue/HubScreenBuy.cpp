// The catalogue's buy button: a building of tabs 1 to 3 is placed at once, a
// special building of tab 4 after the premium check (its price is taken when
// it is placed), the boosts of tab 5 and the store offers of tab 6 go to
// their purchase dialogs.
#include <string>

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/data/rows/PlacedObjectRow.h"
#include "game/data/rows/SceneObjectRow.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/screens/catalogue/HubScreen.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// Building types the buy button checks before their placement.
constexpr int32_t kWorkshopType = 60;
constexpr int32_t kFarmType = 3;
constexpr int32_t kFarmNeedingType = 6;
constexpr int32_t kSwitchedType = 62;
constexpr int32_t kKind62NeedingType = 63;
constexpr int32_t kSwitchOffText = 4366;
constexpr int32_t kFarmMissingText = 4426;
constexpr int32_t kKind62MissingText = 4427;
// A placement starts at level 1.
constexpr int32_t kNewLevel = 1;

// Columns of the special buildings' price rows, among their integer
// parameters (column 2 is parameter 0).
constexpr size_t kPriceParam = 6;   // column 8
constexpr size_t kRecordParam = 8;  // column 10 of the 701-750 rows: the commander to unlock

void Refuse(int32_t textId) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                          LocalizedStringTable::Instance().GetText(textId));
}

void BeginPlacement(int32_t typeId) {
  if (SceneRefs::selection) SceneRefs::selection->PlaceNewBuilding(typeId, kNewLevel, false);
}

}  // namespace

int32_t HubScreen::PackSizeCode(int32_t baseAmount) {
  switch (baseAmount) {
    case 50: return 2;
    case 100: return 3;
    case 30: return 4;
    default: return 1;
  }
}

void HubScreen::OnBuyClicked(const UiEvent&) {
  if (!itemList) return;
  const int32_t position = itemList->GetSelectedIndex();
  if (position < 0) return;
  ShowDetail(position);
  BaseView& base = BaseView::Instance();
  if (currentTab == 4) {
    const auto found = cellTypeIds.find(position);
    const int32_t typeId = found != cellTypeIds.end() ? found->second : 0;
    const SpecialFamily family = FamilyOf(typeId);
    if (family == SpecialFamily::None) return;
    GameDataRegistry& registry = GameDataRegistry::Instance();
    int32_t block = base.CheckCanBuild(typeId);
    int32_t price = 0;
    switch (family) {
      case SpecialFamily::Series800: {
        const auto row = registry.GetCatalogueObjectRow(typeId);
        if (!row) return;
        price = row->parameters[kPriceParam];
        break;
      }
      case SpecialFamily::Series700: {
        const auto row = registry.GetPlacedObjectRow(typeId);
        if (!row) return;
        if (block == 0) block = BaseView::CheckCommanderAvailable(row->parameters[kRecordParam]);
        price = row->parameters[kPriceParam];
        break;
      }
      case SpecialFamily::Series750: {
        const auto row = registry.GetSceneObjectRow(typeId);
        if (!row) return;
        price = row->parameters[kPriceParam];
        break;
      }
      case SpecialFamily::None:
        return;
    }
    if (block != 0) return;
    specialBuildingPrice = price;
    pendingOfferId = typeId;
    if (!SceneRefs::sceneController || !SceneRefs::sceneController->CheckPremiumAmount(price, this)) return;
    Close(false);
    BeginPlacement(typeId);
    return;
  }
  if (currentTab == 5) {
    // The boost's purchase values and choice dialog, whose confirmation is
    // OnBoostAConfirmed or OnBoostBConfirmed: pending(HubScreen::BuyEffectOffer).
    return;
  }
  if (currentTab == kStoreTab) {
    // The store entry's purchase values (the pack size code from
    // PackSizeCode) and its confirmation, OnResourcePackConfirmed or
    // OnStoreProductChosen by kind: pending(HubScreen::BuyStoreEntry).
    return;
  }
  if (static_cast<size_t>(position) >= tabEntries.size()) return;
  const int32_t typeId = tabEntries[static_cast<size_t>(position)]->id;
  if (base.CheckCanBuild(typeId) != 0) return;
  const bool switchOn = PlayerData::GetBattleToggle();
  if (typeId == kWorkshopType && !switchOn) return Refuse(kSwitchOffText);
  if (typeId == kFarmNeedingType) {
    const Building* farm = base.FindBuildingOfType(kFarmType);
    if (farm == nullptr || farm->GetState() == Building::kStateWorking) return Refuse(kFarmMissingText);
  }
  if (typeId == kSwitchedType && !switchOn) return Refuse(kSwitchOffText);
  if (typeId == kKind62NeedingType && base.CountBuildingsOfKind(BuildingKind::Kind62) < 1) {
    return Refuse(kKind62MissingText);
  }
  Close(false);
  BeginPlacement(typeId);
}

}  // namespace game
