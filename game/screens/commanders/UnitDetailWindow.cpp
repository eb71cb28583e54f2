/*
 * Runs the shell of the commander window: binds its buttons and lists, resets its views on
 * opening, restores the scene on closing and looks for late data each frame. Show binds the
 * handlers and lays out the item slots. Open goes through Refresh, which takes the first list row
 * into SelectedRecord before the model, the overview and the pages are drawn. Update then adds
 * busy squad members once some turn up and redraws the cells at intervals. Refresh and Close form
 * a pair: Close turns the main camera back on, uncovers the screen and puts back the battle
 * world's stopped flag that Refresh saved.
 */
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/screens/commanders/UnitDetailWindowParts.h"

#include <string>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/base/BaseView.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/Squad.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/BattleWorld.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/TutorialManager.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitSlotTable.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/store/RotatingShopWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using namespace unit_detail;

// The bundle whose objects the window keeps while the bundle goes.
constexpr int32_t kInterfaceBundle = 3;
// The flag CommanderSlotModel::GetAssigned takes to choose a table.
// RefreshChangedCommanderBuildings passes it while a base view exists and its negation otherwise.
constexpr bool kOwnTable = true;



// Asked anew at each use, so the tutorial's gates drop as soon as it is done, without the window
// being reopened.
bool TutorialRunning() { return !TutorialManager::Instance().IsDone(); }

}  // namespace

// The first band whose minimum the height reaches wins, so kCameraBands has to stay sorted from
// the highest minimum down. A height of 1000 passes over 2048, 1536 and 1080 and stops at 900,
// which gives size 420 and y -115.
const UnitDetailWindow::CameraBand& UnitDetailWindow::CameraBandFor(int32_t screenHeight) {
  for (const CameraBand& band : kCameraBands) {
    if (screenHeight >= band.minHeight) return band;
  }
  // The last band starts at 0, so only a negative height gets here; it uses that same band.
  return kCameraBands.back();
}

// ---- framework ----

void UnitDetailWindow::OnDestroy() {
  // The listener captured this window's pointer in Show, so it has to go before the window does. A
  // handle of 0 stands for no listener.
  if (itemsListener_ != 0) ItemCollectionModel::RemoveItemsListener(itemsListener_);
  itemsListener_ = 0;
  Screen2DHandler::OnDestroy();
}

// The handlers are bound before the item slots are laid out, because the layout needs the game
// constants and returns early without them. New bindings belong above that return, or they would
// be missing whenever the constants are.
void UnitDetailWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  // The item list's reply shows the item page anew.
  if (itemsListener_ == 0) itemsListener_ = ItemCollectionModel::AddItemsListener([this] { RefreshDetailPages(); });
  using H = UiEventHandler;
  BindClick(closeButton, H::Bind(this, &UnitDetailWindow::OnBackToBoardClick));
  BindClick(backButton, H::Bind(this, &UnitDetailWindow::OnBackToListClick));
  BindClick(catalogueButton, H::Bind(this, &UnitDetailWindow::OnCatalogueClick));
  BindClick(catalogueShortcutButton, H::Bind(this, &UnitDetailWindow::OnCatalogueShortcutClick));
  for (const engine::Ref<Button2D>& shortcut : storeShortcuts) {
    BindClick(shortcut, H::Bind(this, &UnitDetailWindow::OnConfirmationWindowClick));
  }
  BindClick(trainingButton, H::Bind(this, &UnitDetailWindow::OnTrainingClick));
  BindClick(infoButton, H::Bind(this, &UnitDetailWindow::OnInfoClick));
  BindClick(infoCloseButton, H::Bind(this, &UnitDetailWindow::OnInfoCloseClick));
  for (const engine::Ref<Button2D>& button : skillUpgradeCloseButtons) {
    BindClick(button, H::Bind(this, &UnitDetailWindow::OnSkillUpgradePanelCloseClick));
  }
  BindClick(levelUpCloseButton, H::Bind(this, &UnitDetailWindow::OnLevelUpPanelCloseClick));
  BindClick(openButton, H::Bind(this, &UnitDetailWindow::OpenSelectedCommander));
  BindClick(guideCloseButton, H::Bind(this, &UnitDetailWindow::CloseGuide));
  for (const engine::Ref<Button2D>& tab : subTabs) BindClick(tab, H::Bind(this, &UnitDetailWindow::OnSubTabClick));
  BindClick(skillUpgradeButton, H::Bind(this, &UnitDetailWindow::OnSkillUpgradeAreaClick));
  BindClick(skillEntriesButton, H::Bind(this, &UnitDetailWindow::OnSkillEntriesClick));
  BindClick(allEntriesButton, H::Bind(this, &UnitDetailWindow::OnAllEntriesClick));
  BindClick(skillPaymentButtons[0], H::Bind(this, &UnitDetailWindow::OnUpgradeWithPointsClick));
  BindClick(skillPaymentButtons[1], H::Bind(this, &UnitDetailWindow::OnUpgradeWithPremiumClick));
  {
    // ShowLevelUpPanel has two overloads, one without an argument and one taking the event. The
    // typed member pointer picks the event one for Bind.
    void (UnitDetailWindow::*open)(const UiEvent&) = &UnitDetailWindow::ShowLevelUpPanel;
    BindClick(levelButton, H::Bind(this, open));
  }
  BindClick(levelUpResourceButton, H::Bind(this, &UnitDetailWindow::OnLevelUpWithResourceClick));
  BindClick(gradeButton, H::Bind(this, &UnitDetailWindow::OnRaiseGradeClick));
  BindClick(rankUpButton, H::Bind(this, &UnitDetailWindow::OnRankUpClick));
  BindClick(trainingCloseButton, H::Bind(this, &UnitDetailWindow::CloseTrainingPanel));
  BindClick(trainingResourceButton, H::Bind(this, &UnitDetailWindow::OnTrainWithResourceClick));
  BindClick(trainingPremiumButton, H::Bind(this, &UnitDetailWindow::OnTrainWithPremiumClick));
  BindClick(banner, H::Bind(this, &UnitDetailWindow::OnBannerTap));
  BindClick(previewActionButton, H::Bind(this, &UnitDetailWindow::OnPreviewActionClick));
  // The banner's motion is optional. Its end event, not a click, is what OnIntroAnimationEvent
  // listens to.
  if (Element2D* motion = bannerAnimation.Get()) {
    const H handler = H::Bind(this, &UnitDetailWindow::OnIntroAnimationEvent);
    BindEvent(motion, UiEventKind::AnimationEnd, handler);
  }
  BindClick(premiumPriceButton, H::Bind(this, &UnitDetailWindow::OnUnlockWithPremiumClick));
  BindClick(pointPriceButton, H::Bind(this, &UnitDetailWindow::OnUnlockWithCounterPointsClick));
  BindClick(levelUpPremiumButton, H::Bind(this, &UnitDetailWindow::OnLevelUpWithPremiumClick));
  for (const engine::Ref<Button2D>& tab : pageTabButtons) BindClick(tab, H::Bind(this, &UnitDetailWindow::OnPageTabClick));
  if (ListView2D* list = CommanderList.Get()) {
    const H tapped = H::Bind(this, &UnitDetailWindow::OnCommanderSelected);
    BindEvent(list, UiEventKind::ItemClicked, tapped);
  }
  if (TabView2D* grades = gradeTabs.Get()) {
    const H changed = H::Bind(this, &UnitDetailWindow::OnGradeTabChanged);
    BindEvent(grades, UiEventKind::ItemClicked, changed);
  }
  BindClick(previousArrow, H::Bind(this, &UnitDetailWindow::OnPreviousCommanderClick));
  BindClick(nextArrow, H::Bind(this, &UnitDetailWindow::OnNextCommanderClick));
  BindClick(variantCloseButton, H::Bind(this, &UnitDetailWindow::OnCloseVariantPageClick));
  if (ListView2D* variants = VariantList.Get()) {
    const H tapped = H::Bind(this, &UnitDetailWindow::OnVariantListTap);
    // One handler serves both kinds of event, so OnVariantListTap runs for a click on the list
    // itself as well as for a click on one of its items.
    for (std::string_view kind : {UiEventKind::Click, UiEventKind::ItemClicked}) {
      BindEvent(variants, kind, tapped);
    }
  }
  BindClick(rankCurrencyOpenButton, H::Bind(this, &UnitDetailWindow::ShowRankCurrencyPanel));
  BindClick(rankCurrencyCloseButton, H::Bind(this, &UnitDetailWindow::HideRankCurrencyPanel));
  BindClick(capacityOpenButton, H::Bind(this, &UnitDetailWindow::ShowCapacityPanel));
  BindClick(capacityCloseButton, H::Bind(this, &UnitDetailWindow::HideCapacityPanel));
  BindClick(rankPageButton, H::Bind(this, &UnitDetailWindow::GoToRankPage));
  BindClick(counterButtons[0], H::Bind(this, &UnitDetailWindow::ShowResource1Info));
  BindClick(counterButtons[1], H::Bind(this, &UnitDetailWindow::ShowResource2Info));
  BindClick(counterButtons[2], H::Bind(this, &UnitDetailWindow::ShowResource3Info));
  BindClick(counterButtons[3], H::Bind(this, &UnitDetailWindow::ShowCappedPointsInfo));
  BindClick(counterButtons[4], H::Bind(this, &UnitDetailWindow::ShowCounterPointsInfo));
  resourceInfo.Wire(H::Bind(this, &UnitDetailWindow::CloseResourceInfo),
                    H::Bind(this, &UnitDetailWindow::OnResourceInfoButtonClick));

  const GameDataRegistry& registry = GameDataRegistry::Instance();
  const GameConstants* constants = registry.GetGameConstants();
  // Without the constants the highest rank is unknown, and the slot cells stay as the prefab
  // placed them.
  if (constants == nullptr) return;
  const int32_t highestRank = constants->HighestRank;
  for (size_t i = 0; i < itemSlotCells.size(); ++i) {
    Element2D* cell = itemSlotCells[i].Get();
    if (cell == nullptr) continue;
    engine::Transform* transform = cell->transform();
    // Only y changes; x and z keep the prefab's values. With a highest rank of 5 the cells move to
    // y -40, with 6 they stay where they are.
    if (highestRank <= kFewRanks) {
      engine::Vector3 at = transform->localPosition();
      at.y = kLowItemSlotY;
      transform->SetLocalPosition(at);
    }
    if (engine::Transform* spare = transform->Find(std::string(kItemSlotSpareChild))) {
      spare->gameObject()->SetActive(false);
    }
    // Cell i stands for rank i + 1. With a highest rank of 5, cells 0 to 4 are left alone and
    // cells 5 to 9 are hidden. Nothing here shows a cell again.
    if (static_cast<int32_t>(i) + 1 > highestRank) cell->SetVisible(false);
  }
}

// The flag is ignored: opening with either value does the full reset.
void UnitDetailWindow::Open(bool) { Refresh(); }

// The order counts. The list is filled before its first row is selected, the selection is stored
// before the model and overview are drawn, and several elements are hidden again after the pages
// have been drawn.
void UnitDetailWindow::Refresh() {
  // The qualified call reaches the base. An unqualified Open(false) would come back here through
  // the override and never end.
  Screen2DHandler::Open(false);
  // Close writes this value back. Calling Refresh on a window that is already open saves the flag
  // as it is at that moment, replacing the earlier value.
  SavedWorldStopped = BattleWorld::Instance().stopped;
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  UnitSlotTable::Instance().SetBattleFlag(0);
  RefreshWallet();
  ShowCommanderList();
  FillRankList();
  PlayerDataLoader::Instance().RequestRosterList();
  ServerApi::RequestVariantData();
  // Lets Update look for busy squad members again in this opening; it stops looking once it has
  // inserted some.
  SquadRowsInserted = false;
  // The squad data is requested on the first refresh only. The same flag also holds back Update's
  // squad step until a refresh has taken place.
  if (!FirstRefreshDone) {
    FirstRefreshDone = true;
    ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
  }
  Shown(DetailView[1], false);
  Shown(detailSideElement, false);
  Shown(OverviewPanel, false);
  Shown(detailPointer, false);
  Shown(levelUpPanel, false);
  resourceInfo.Hide();
  Shown(skillUpgradeEffect, false);
  Shown(levelUpEffect, false);
  Shown(VariantPage, false);
  // A purchase reply that never came does not keep buying closed.
  VariantPurchaseBusy = false;
  Shown(statusElementA, false);
  Shown(GradeEffect, false);
  HideUpgradeRow();
  Shown(busyRow, false);

  // With an empty list, or an index outside ListRecords, SelectedRecord keeps what it held before,
  // which may be the commander of an earlier opening.
  if (ListView2D* list = CommanderList.Get()) {
    list->SelectItem(0);
    const int32_t selected = list->GetSelectedIndex();
    if (selected >= 0 && static_cast<size_t>(selected) < ListRecords.size()) {
      SelectedRecord = ListRecords[static_cast<size_t>(selected)];
    }
  }
  // No training panel is waited for, so a late rank points reply does not open it; see
  // OnRankPointsRefreshed.
  TrainingPanelMode = -1;
  if (rankList) rankList->SelectItem(0);
  Shown(rankBadge, false);
  // Has to follow the selection above, since both the model and the overview are drawn from
  // SelectedRecord.
  ShowCommanderModel();
  RedrawCommander();
  HideNavigationArrows();

  ResourceLoader& loader = ResourceLoader::Instance();
  const int32_t language = ClientSettings::Instance().GetLanguageIndex();
  // The picture's name is the language's name with "_unit_title" added. A language without a
  // picture falls back to the English one, and if that is missing too, the labels keep their
  // present texture.
  std::shared_ptr<engine::Texture> picture =
      loader.LoadScaledPrefab(std::string(ClientSettings::LanguageName(language)) + std::string(kLanguagePictureSuffix));
  if (!picture) picture = loader.LoadScaledPrefab(kDefaultLanguagePicture);
  if (picture) {
    for (const engine::Ref<Label2D>& label : languagePictures) {
      if (label) label->SetTexture(picture);
    }
  }
  // The false keeps objects already loaded from the bundle alive; true would destroy them while
  // the window still shows them.
  AssetBundleManager::Instance().UnloadBundle(kInterfaceBundle, false);

  Shown(banner, false);
  Shown(openDetailsButton, false);
  // One text per caption label, by position: labels 0 and 1 get text 2082, labels 2 and 3 get 2106
  // and label 4 gets 2105. The loop runs over the labels, so a sixth label would need a sixth
  // entry here.
  const std::array<int32_t, 5> captions = {kCaptionTextA, kCaptionTextA, kCaptionTextB, kCaptionTextB, kCaptionTextC};
  for (size_t i = 0; i < captionLabels.size(); ++i) SetText(captionLabels[i], Text(captions[i]));
  // The tutorial keeps the counters untouchable while it waits for the
  // list; once it no longer does, a later opening gives them back.
  SetCounterTouchable(!(TutorialRunning() && TutorialManager::Instance().GetExpectedCode() == kTutorialGateAction));
  Shown(statusElementA, false);
  Shown(statusElementB, false);
  Shown(trainingPanel, false);
  Shown(DetailView[0], false);
  // Draws page 0 through ShowDetailPage. The lines below come after it, so they have the last word
  // on the elements they hide.
  InitPages();
  for (const engine::Ref<Element2D>& element : otherHiddenElements) Shown(element, false);
  Shown(busyRowNameLabel, false);
  SetText(rankCurrencyLabel, std::to_string(PlayerData::GetKind23Amount()));
  Shown(rankUpEffect, false);
  Shown(trainingEffect, false);
  Shown(grantedSkillsLabel, false);
  Shown(storeShortcuts[1], false);
  for (const engine::Ref<Element2D>& marker : tabMarkers) Shown(marker, false);
  Shown(rankCurrencyPanel, false);
  Shown(capacityPanel, false);
  if (GuideOverlay) GuideOverlay->SetActive(false);
  KeepSelection = false;
  if (gradeTabs) gradeTabs->SelectTab(0);
  Shown(dismantleNotice, false);
}

// Also called directly by handlers that go on to another window, so everything the opening changed
// in the scene is put back here and not in the click handler.
void UnitDetailWindow::Close() {
  // Makes a nested call harmless: if one of the steps below leads back to Close, it returns at
  // once and the steps do not run twice.
  if (closing_) return;
  closing_ = true;
  // The overload with a flag belongs to the base and does not come back to this method.
  Screen2DHandler::Close(false);
  KeepSelection = false;
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  BattleWorld::Instance().stopped = SavedWorldStopped;
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
  if (TutorialRunning()) TutorialManager::Instance().ReportAction(kTutorialCloseAction);
  // Runs last, when the base window is closed and the scene restored, so commander posts pick up
  // variant changes made while the window was open.
  RefreshChangedCommanderBuildings();
  closing_ = false;
}

void UnitDetailWindow::Start() { LayoutForScreen(); }

// Size and y come from the band of the screen height, x is fixed and z stays as it was. A height
// of 1080 gives size 335 and y -30. It runs from Start, so a later change of the screen height
// needs another call.
void UnitDetailWindow::LayoutForScreen() {
  engine::Camera* camera = layoutCamera.Get();
  if (camera == nullptr) return;
  const CameraBand& band = CameraBandFor(engine::Screen::height());
  camera->SetOrthographicSize(band.size);
  engine::Transform* transform = camera->transform();
  engine::Vector3 at = transform->localPosition();
  transform->SetLocalPosition({kLayoutCameraX, band.y, at.z});
}

void UnitDetailWindow::Update() {
  // The counter is compared before it is raised: starting from 0, 21 updates pass and the 22nd
  // redraws the cells and starts over. The interval is counted in frames, so its length in time
  // follows the frame rate.
  if (CellRefreshCounter++ >= 21) {
    CellRefreshCounter = 0;
    RefreshCommanderCells();
  }
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  // Both flags are needed: a skip was requested and its answer has come. Clearing the two together
  // makes the wallet refresh and the hiding of the wait indicator happen once per skip.
  if (roster.skipWaiting && roster.skipAnswered) {
    roster.skipWaiting = false;
    roster.skipAnswered = false;
    RefreshWallet();
    PopupManager::Instance().HideWaitIndicator();
  }
  // The squad set's changed flag is left to its reply and its readers.
  if (!SquadRowsInserted && FirstRefreshDone) {
    // Until a busy member is found this runs every frame, so the records are rebuilt from nothing
    // each time; without the clear they would pile up.
    SquadBusyRecords.clear();
    for (const SquadCommander& member : SquadSet::Instance().ownSquad.CollectBusyMembers()) {
      // The record is a copy of the squad's member. Later changes in SquadSet do not reach it
      // until the records are collected again.
      SquadBusyRecords.push_back(std::make_shared<SquadCommander>(member));
    }
    if (!SquadBusyRecords.empty()) {
      // Ends the search until the next Refresh. Members that become busy after this point are not
      // added during the same opening.
      SquadRowsInserted = true;
      InsertSquadRows(true);
    }
  }
  // Not tied to the cell interval above, so the badge follows a new selection or rank by the next
  // frame.
  ShowRankBadge();
}

// ---- shell ----

void UnitDetailWindow::RefreshWallet() {
  // Without a scene controller nothing is updated, including the HUD's counters at the end.
  if (!SceneRefs::sceneController) return;
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetText(walletLabels[kResource1], DeviceUtil::FormatCount(wallet.GetResource1()));
  SetText(walletLabels[kResource2], DeviceUtil::FormatCount(wallet.GetResource2()));
  SetText(walletLabels[kResource3], DeviceUtil::FormatCount(wallet.GetResource3()));
  SetText(walletLabels[kCapped], DeviceUtil::FormatCount(PlayerData::GetCappedPoints()));
  SetText(walletLabels[kCounter], DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
  SetText(walletLabels[kPremium], DeviceUtil::FormatCount(wallet.GetPremium()));
  Shown(battleToggleMark, PlayerData::GetBattleToggle());
  // Uses Get and not GetOrCreate, so refreshing the wallet does not bring up a HUD that is not
  // there.
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->RefreshCurrencyCounters();
}

// Switches the buttons' colliders, not the buttons themselves, unlike SetSkillPaymentInput, which
// enables or disables the button. A button without a collider is skipped.
void UnitDetailWindow::SetCounterTouchable(bool touchable) {
  for (const engine::Ref<Button2D>& button : counterButtons) {
    if (!button) continue;
    if (engine::BoxCollider* collider = button->GetCollider()) collider->SetEnabled(touchable);
  }
}

void UnitDetailWindow::ShowCommanderList() {
  SelectedItemIndex = -1;
  Shown(ListView, true);
  Shown(OverviewPanel, false);
  Shown(skillUpgradePanel, false);
  Shown(openDetailsButton, false);
  for (const engine::Ref<Element2D>& view : DetailView) Shown(view, false);
  HideNavigationArrows();
  // The rows are built on the first visit and kept. Later visits only switch the views, and
  // changes in the rows come through RefreshCommanderCells.
  if (!ListFilled) {
    FillCommanderList();
    ListFilled = true;
  }
}

// Rebuilds both maps from the prefab's arrays, with the page number 0 to 4 as the key. Missing
// tabs are entered as empty references, so each page number has an entry in both maps.
void UnitDetailWindow::InitPages() {
  PageTabs.clear();
  Pages.clear();
  for (int32_t mode = 0; mode < kPageCount; ++mode) {
    const engine::Ref<Button2D>& tab = pageTabButtons[static_cast<size_t>(mode)];
    // The tab carries its own page number, since all tabs share one click handler.
    if (tab) tab->SetData("page", mode);
    PageTabs.insert_or_assign(mode, tab);
    Pages.insert_or_assign(mode, pageRoots[static_cast<size_t>(mode)]);
  }
  // Has to be set before ShowDetailPage, which draws the page PageMode names.
  PageMode = 0;
  ShowDetailPage();
}

void UnitDetailWindow::RefreshActionAreaForReply() { RefreshActionArea(); }

void UnitDetailWindow::RefreshChangedCommanderBuildings() {
  // True while a base view exists, false otherwise.
  const bool own = MainSceneController::baseView ? kOwnTable : !kOwnTable;
  for (Building* building : BaseView::Instance().GetBuildingsOfKind(BuildingKind::CommanderPost)) {
    auto* post = dynamic_cast<CommanderPostBuilding*>(building);
    if (post == nullptr) continue;
    // Asks who is assigned to this building now. A post without a commander gives no record and is
    // skipped, as is one whose commander is not among the changed ids.
    const std::shared_ptr<ProgressRecord> record = CommanderSlotModel::Instance().GetAssigned(post->GetDataId(), own);
    if (record && ChangedCommanderIds.contains(record->commanderId)) post->ReassignCommander();
  }
}

// ---- entry points ----

void UnitDetailWindow::SyncSelectedCounters(int32_t counterA, int32_t previousCounterB) {
  ProgressRecord* record = SelectedRecord.get();
  if (record == nullptr) return;
  if (counterA > 0 && record->GetCounterA() != counterA) record->SetCounterA(counterA);
  // The comparison keeps a repeated call from counting twice. With counter B at 4, a call with 4
  // raises it to 5; a second call with 4 finds 5 and changes nothing.
  if (previousCounterB > 0 && record->GetCounterB() == previousCounterB) record->SetCounterB(previousCounterB + 1);
}

void UnitDetailWindow::ShowUnlockNotice(const ProgressRecord& record) {
  const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(record.commanderId);
  // A commander without a row gets no notice, and lastAddedId stays set in that case.
  if (!row) return;
  if (CommanderPortraitWindow* notice = WindowManager::Instance().GetOrCreate<CommanderPortraitWindow>()) {
    notice->OpenWithCommanderRow(*row);
  }
  // Marks the newly added commander as announced, even if the notice window could not be created.
  ProgressRecordManager::Instance().lastAddedId = 0;
}

// The record is looked up again by its id first, because the redraws below read SelectedRecord and
// would otherwise show the old object. If the roster no longer has it, the selection becomes
// empty.
void UnitDetailWindow::ReloadSelectedRecord() {
  if (SelectedRecord) SelectedRecord = ProgressRecordManager::Instance().FindRecord(SelectedRecord->commanderId);
  RefreshWallet();
  // An open level-up panel is filled anew for the reloaded record; a closed one stays closed.
  if (levelUpPanel && levelUpPanel->IsVisible()) ShowLevelUpPanel();
  RefreshCommanderCells();
  RedrawCommander();
}

void UnitDetailWindow::SetSkillPaymentInput(bool enabled) {
  for (const engine::Ref<Button2D>& button : skillPaymentButtons) {
    if (!button) continue;
    if (enabled) {
      button->Enable();
    } else {
      button->Disable();
    }
  }
}

void UnitDetailWindow::OnRankPointsRefreshed() {
  // Mode 1 means the training panel was asked for and waits for the points. Resetting the mode
  // below in either case keeps a second reply from opening the panel again after the player closed
  // it.
  if (TrainingPanelMode == 1) {
    Shown(trainingPanel, true);
    RefreshRankPage();
  }
  TrainingPanelMode = -1;
}

// ---- buttons ----

bool UnitDetailWindow::IsGuideActive() const { return GuideOverlay && GuideOverlay->activeSelf(); }

// The board is only restored if it exists, and after Close has put the scene back. While the guide
// is up, the click does nothing.
void UnitDetailWindow::OnBackToBoardClick(const UiEvent&) {
  if (IsGuideActive()) return;
  Close();
  if (EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>()) board->RestoreView();
}

// Stays inside the window: only the views change, and the scene remains covered.
void UnitDetailWindow::OnBackToListClick(const UiEvent&) {
  if (IsGuideActive()) return;
  ShowCommanderList();
}

void UnitDetailWindow::OnCatalogueClick(const UiEvent&) {
  if (IsGuideActive()) return;
  if (TutorialRunning() && TutorialManager::Instance().GetStep() == kTutorialListStep) return;
  // The close with a flag goes straight to the base, so the steps of this class's Close, such as
  // the camera, the cover and the tutorial report, are left out here. The shortcut handler below
  // runs them.
  Screen2DHandler::Close(false);
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kCatalogueTab);
}

void UnitDetailWindow::OnCatalogueShortcutClick(const UiEvent&) {
  Close();
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(kCatalogueTab);
}

void UnitDetailWindow::OnConfirmationWindowClick(const UiEvent&) {
  if (IsGuideActive()) return;
  // The window closes fully before the shop opens, so the restoring steps of Close cannot act on
  // top of the newly opened shop.
  Close();
  ConfirmationRequestModel::Instance().OpenedFromCommanderWindow = true;
  if (RotatingShopWindow* window = WindowManager::Instance().GetOrCreate<RotatingShopWindow>()) window->Open();
}

void UnitDetailWindow::OnTrainingClick(const UiEvent&) {
  if (IsGuideActive()) return;
  // The limit itself is not enough: with kTrainingMainLevel at 5, a main building of level 5 gets
  // the locked notice and level 6 opens the panel.
  if (BaseView::Instance().GetHighestLevelOfKind(BuildingKind::MainBuilding) > kTrainingMainLevel) {
    OpenTrainingPanel(1);
  } else {
    Notice(kTrainingLockedText);
  }
}

void UnitDetailWindow::OnInfoClick(const UiEvent&) {
  Shown(infoPanel, true);
  if (!infoLineLabel) return;
  // Without a selection the id is 0, which no entry of kInfoLines carries, so the line is hidden
  // as for a commander that has none.
  const int32_t commanderId = SelectedRecord ? SelectedRecord->commanderId : 0;
  for (const InfoLine& line : kInfoLines) {
    if (line.commanderId != commanderId) continue;
    // The label has to be shown again here, because an earlier commander without a line may have
    // left it hidden.
    infoLineLabel->SetVisible(true);
    infoLineLabel->SetText(Text(line.textId));
    return;
  }
  infoLineLabel->SetVisible(false);
}

void UnitDetailWindow::OnInfoCloseClick(const UiEvent&) { Shown(infoPanel, false); }

void UnitDetailWindow::OnSkillUpgradePanelCloseClick(const UiEvent&) { Shown(skillUpgradePanel, false); }

void UnitDetailWindow::OnLevelUpPanelCloseClick(const UiEvent&) { Shown(levelUpPanel, false); }

// ---- the resource information panel ----

// The guide holds the counters: their panel opens only once it is gone.
void UnitDetailWindow::ShowResourceInfo(int32_t resource) {
  if (!IsGuideActive()) resourceInfo.ShowResourceInfo(resource);
}
void UnitDetailWindow::ShowCappedPointsInfo(const UiEvent&) {
  if (!IsGuideActive()) resourceInfo.ShowCappedPointsInfo();
}
void UnitDetailWindow::ShowCounterPointsInfo(const UiEvent&) {
  if (!IsGuideActive()) resourceInfo.ShowCounterPointsInfo();
}

}  // namespace game
