/*
 * Fills, shows and hides a pop-up for one quantity at a time and passes its action on to the host.
 * AddTo binds the elements and Wire attaches the host's handlers, after which the three Show
 * methods go through Fill, ShowCapacity and SetFooter, reading the current figures from
 * PlayerData, the wallet or the scene. The mark counterViewShown links the calls:
 * ShowCounterPointsInfo sets it and OnResourceInfoTapped reads it to choose between the two
 * actions in options. Filling tests each element first, so a panel with nothing bound takes the
 * same path without drawing.
 */
#include "game/screens/training/ResourceInfoPanel.h"

#include "engine/math/Convert.h"
#include "game/models/BattleState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceBundle.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void SetNumber(const engine::Ref<Label2D>& label, int32_t value) {
  if (label) label->SetText(std::to_string(value));
}

// The stored limit of resource 1, 2 or 3, against which the wallet is kept.
int32_t StoredLimit(int32_t resource) {
  switch (resource) {
    case 1: return PlayerData::GetCapacity1();
    case 2: return PlayerData::GetCapacity2();
    // Takes every number except 1 and 2, so the range check in ShowResourceInfo keeps a wrong
    // number from passing as resource 3.
    default: return PlayerData::GetCapacity3();
  }
}

int32_t WalletAmount(int32_t resource) {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  switch (resource) {
    case 1: return wallet.GetResource1();
    case 2: return wallet.GetResource2();
    default: return wallet.GetResource3();
  }
}

// Asks whether the window exists, not whether it is open.
bool EntryBoardOpen() { return WindowManager::Instance().Get<EntryBoardWindow>() != nullptr; }

}  // namespace

ResourceInfoPanel::ResourceInfoPanel() = default;

// Leaves options.trackResourceEvents at its default of true; a host that wants no events clears it
// afterwards.
ResourceInfoPanel::ResourceInfoPanel(CounterLimit counterLimit, std::function<void()> counterAction,
                                     std::function<void()> otherAction, bool buttonFollowsView) {
  options.counterLimit = counterLimit;
  options.counterAction = std::move(counterAction);
  options.otherAction = std::move(otherAction);
  options.buttonFollowsView = buttonFollowsView;
}

int32_t ResourceInfoPanel::Percentage(int32_t amount, int32_t limit) {
  // Settled before the equality test, so 0 of 0 gives 0 and not 100, and the division below never
  // sees a zero limit.
  if (limit == 0) return 0;
  // Single precision can round a full store just below 100.
  if (amount == limit) return 100;
  // Multiplying in float keeps large amounts in range: 30,000,000 × 100 would overflow int32_t.
  return engine::SaturateToInt32(static_cast<float>(amount) * 100.0f / static_cast<float>(limit));
}

std::string ResourceInfoPanel::PercentText(int32_t percent) {
  return std::string(kPercentPrefix) + std::to_string(percent) + std::string(kPercentSuffix);
}

void ResourceInfoPanel::AddTo(PrefabBuilder& b, bool withButton) {
  auto placedPanel = b.Button("ResourceInfo", {0, 60}, {460, 300});
  placedPanel.Bind(panel).Hidden();
  // It opens over the window's list.
  PrefabBuilder::OverCells(*placedPanel.get());
  // From here to Out, elements go inside the panel; the host's builder is then back at its own
  // parent.
  b.Into(placedPanel.get());
  b.Label("Title", {0, 120}, {420, 36}).Bind(titleLabel);
  b.Label("Amount", {-100, 70}, {180, 30}).Bind(amountLabel);
  b.Label("Limit", {100, 70}, {180, 30}).Bind(limitLabel);
  b.Label("Percent", {0, 30}, {200, 30}).Bind(percentLabel);
  b.Image("Capacity", {0, -15}, {420, 40}).Bind(capacityGroup);
  b.Label("CapacityValue", {100, -15}, {180, 30}).Bind(capacityLabel);
  b.Label("Footer", {0, -70}, {420, 60}).Bind(footerLabel);
  // Without the button panelButton stays empty, and the host must hand Wire an action element to
  // get the action at all.
  if (withButton) {
    auto go = b.Button("Go", {0, -125}, {200, 48}).Text(">>");
    go.Bind(panelButton);
    // In front of the panel, whose own touch closes it.
    go->colliderDepth = kButtonColliderDepth;
  }
  b.Out();
}

void ResourceInfoPanel::Wire(const UiEventHandler& close, const UiEventHandler& tapped, Element2D* actionElement) {
  if (Element2D* p = panel.Get()) p->AddListener(UiEventKind::Click, close);
  // A given action element replaces the panel button, which then gets no listener from here.
  Element2D* action = actionElement != nullptr ? actionElement : panelButton.Get();
  if (action != nullptr) action->AddListener(UiEventKind::Click, tapped);
}

void ResourceInfoPanel::Fill(int32_t titleId, int32_t limit, int32_t amount) {
  SetShown(panel, true);
  if (titleLabel) titleLabel->SetTextById(titleId);
  SetNumber(limitLabel, limit);
  SetNumber(amountLabel, amount);
  if (percentLabel) percentLabel->SetText(PercentText(Percentage(amount, limit)));
}

// A pointer tells a capacity of 0, which is drawn as "0", from no capacity at all, which hides the
// line.
void ResourceInfoPanel::ShowCapacity(const int32_t* capacity) {
  if (capacity != nullptr) SetNumber(capacityLabel, *capacity);
  SetShown(capacityLabel, capacity != nullptr);
  SetShown(capacityGroup, capacity != nullptr);
}

void ResourceInfoPanel::SetFooter(int32_t textId) {
  if (footerLabel) footerLabel->SetTextById(textId);
}

void ResourceInfoPanel::ShowResourceInfo(int32_t resource) {
  // Any other number leaves the panel as it was; past this check resource - 1 is a valid index
  // into the three-entry tables.
  if (resource < 1 || resource > 3) return;
  const auto index = static_cast<size_t>(resource - 1);
  Fill(kResourceTitleIds[index], StoredLimit(resource), WalletAmount(resource));
  const MainSceneController* scene = SceneRefs::sceneController.Get();
  // Without a scene the line is still shown, with 0.
  const int32_t capacity = scene != nullptr ? scene->GetStorageCapacity(resource) : 0;
  ShowCapacity(&capacity);
  SetFooter(kResourceFooterIds[index]);
  if (options.trackResourceEvents) AnalyticsBridge::TrackNamedEvent(kResourceEvents[index]);
  if (options.buttonFollowsView) SetShown(panelButton, true);
}

void ResourceInfoPanel::ShowCappedPointsInfo() {
  Fill(kCappedTitleId, MainSceneController::GetCappedPointsLimitFromBase(), PlayerData::GetCappedPoints());
  ShowCapacity(nullptr);
  SetFooter(kCappedFooterId);
  if (options.buttonFollowsView) SetShown(panelButton, true);
}

void ResourceInfoPanel::ShowCounterPointsInfo() {
  counterViewShown = true;
  int32_t limit = kFixedCounterLimit;
  if (options.counterLimit == CounterLimit::Configured) {
    limit = MainSceneController::GetCounterPointsMaximum();
    // Must run before Fill reads the points, or the amount and percentage would show the total
    // from before the lowering.
    MainSceneController::ClampCounterPoints();
  }
  Fill(kCounterTitleId, limit, PlayerData::GetCounterPoints());
  ShowCapacity(nullptr);
  SetFooter(kCounterFooterId);
  if (options.buttonFollowsView) SetShown(panelButton, !EntryBoardOpen());
}

void ResourceInfoPanel::CloseResourceInfo() {
  SetShown(panel, false);
  counterViewShown = false;
}

void ResourceInfoPanel::Hide() { SetShown(panel, false); }

void ResourceInfoPanel::OnResourceInfoTapped() {
  SetShown(panel, false);
  if (counterViewShown) {
    // Cleared before the action runs, so a counter view opened by the action itself would keep its
    // own mark.
    counterViewShown = false;
    if (options.counterAction) options.counterAction();
    return;
  }
  if (options.otherAction) options.otherAction();
}

void ResourceInfoPanel::OpenLadderOrExplain(Screen2DHandler& host) {
  if (!BattleState::IsLevelFeatureUnlocked()) {
    ExplainLadderLock();
    return;
  }
  // The qualified name runs the base class's Close even where the host overrides it.
  host.Screen2DHandler::Close(false);
  if (LadderWindow* ladder = WindowManager::Instance().GetOrCreate<LadderWindow>()) ladder->Open();
}

void ResourceInfoPanel::ExplainLadderLock() {
  // The level fills the text's {0}: "Level {0} needed" with level 5 reads "Level 5 needed".
  PopupManager::Instance().ShowMessageBox(
      MessageBoxStyle::Notice, std::string(),
      SafeFormat::Format(LocalizedStringTable::Instance().GetText(kLadderLockedTextId), BattleState::GetUnlockLevel()));
}

void ResourceInfoPanel::OpenCatalogueStore(Screen2DHandler& host) {
  host.Screen2DHandler::Close(false);
  if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
}

}  // namespace game
