/*
 * Lets the player buy time off one building's running work, by a fixed step or to the end, or ask
 * for a free skip. The framework's Open() adds the listeners, and Open(Building*) must follow it
 * to set the target and choose a tab. A tab change puts the price into fullCost and chargedCost,
 * which RefreshCost shows, and Update checks the steps again as the time left runs down. A
 * purchase is priced afresh at the click and does not use the two shown costs. The target can
 * vanish meanwhile, so the handlers look it up again.
 */
#include "game/screens/upgrade/TimeSkipWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/MapObjectData.h"
#include "game/data/ResourceBundle.h"
#include "game/models/BuffModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AnalyticsListener.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"
#include "game/models/BaseServerValues.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 261;

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The premium spent, reported with the building's type and the tab.
void TrackPurchase(int32_t charged, int32_t typeId, int32_t tab) {
  // Type 900 on tab 0 gives "time_skip_900_0"; all three events carry this detail and the same
  // charged amount.
  const std::string detail = std::string(TimeSkipWindow::kEventPrefix) + std::to_string(typeId) +
                             std::string(TimeSkipWindow::kEventSeparator) + std::to_string(tab);
  AnalyticsBridge::TrackValueEvent("premium_spent", "time_skip", "building", charged, detail);
  AnalyticsBridge::TrackValueEvent("time_skip_bought", "time_skip", "building", charged, detail);
  AnalyticsBridge::TrackEvent("time_skip", "building", "premium", charged, detail);
}

// Each step's tab reads the time it skips.
void WriteStepCaptions(TabView2D& tabs, const std::array<int32_t, 3>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    // Only the tabs that have a step are written, so the last tab keeps its "All".
    if (i < tabs.tabs.size() && tabs.tabs[i]) tabs.tabs[i]->SetText(DurationFormatter::Format(steps[i]));
  }
}

}  // namespace

engine::GameObject* TimeSkipWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("TimeSkip", parent);
  auto* w = b.Window<TimeSkipWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {620, 420});
  b.Button("Close", {280, 180}, {48, 48}).Text("X").Bind(w->closeButton);
  auto tabs = b.Element<TabView2D>("Steps", {0, 90}, {560, 60});
  tabs.Bind(w->stepTabs);
  b.Into(tabs.get());
  for (int32_t i = 0; i < kTabCount; ++i) {
    // Centres at -210, -70, 70 and 210: with a width of 130 that leaves 10 between neighbours. The
    // order of adding is the tab index that StepSeconds and kAllTimeTab are matched against.
    auto tab = b.Button("Step" + std::to_string(i + 1), {-210.0f + 140.0f * static_cast<float>(i), 0}, {130, 52});
    if (i == kAllTimeTab) tab.Text("All");
    tabs->tabs.emplace_back(tab.get());
  }
  b.Out();
  // The free skip on the left, the purchase beside it (or alone in the middle).
  auto freeGroup = b.Image("FreeSkipGroup", {-150, -90}, {220, 110});
  freeGroup.Bind(w->freeSkipGroup);
  b.Into(freeGroup.get());
  b.Button("FreeSkip", {0, 0}, {200, 64}).Text("Free").Bind(w->freeSkipButton);
  b.Label("FreeSkipCount", {0, -45}, {200, 28}).Bind(w->freeSkipCountLabel);
  b.Out();
  auto buy = b.Image("BuyGroup", {kBuyAloneX, -90}, {240, 110});
  buy.Bind(w->buyGroup);
  b.Into(buy.get());
  // Its caption is the price in the premium currency, after its mark.
  b.LeadingIcon(b.Button("Buy", {0, 0}, {220, 64}).Bind(w->buyButton), Icon::Premium);
  // The mark and the second price start hidden; RefreshCost shows them while a discount runs.
  b.Image("DiscountMark", {-60, 45}, {90, 28}).Hidden().Bind(w->discountMark);
  b.Label("DiscountedCost", {40, 45}, {120, 28}).Hidden().Bind(w->discountedCostLabel);
  b.Out();
  return b.root();
}

// The window row and the prefab builder are joined by the same path, so both take kPrefabPath. The
// one window object is kept and serves visit after visit, which is why Open(Building*) has to put
// its state back.
void TimeSkipWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<TimeSkipWindow>(kWindowRow, std::string(kPrefabPath),
                                                   WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &TimeSkipWindow::BuildPrefab);
}

// Without loaded constants the values of a default GameConstants stand in, so callers get three
// durations either way.
std::array<int32_t, 3> TimeSkipWindow::StepSeconds() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  if (constants == nullptr) {
    const GameConstants defaults;
    return {defaults.SkipOptionSeconds1, defaults.SkipOptionSeconds2, defaults.SkipOptionSeconds3};
  }
  return {constants->SkipOptionSeconds1, constants->SkipOptionSeconds2, constants->SkipOptionSeconds3};
}

int32_t TimeSkipWindow::CostOf(int32_t seconds) { return BootstrapService::Instance().GetTimeSkipCost(seconds); }

// With a 50 percent buff a cost of 36 becomes 18, while 0 stays 0 and OnBuyClicked takes that as
// nothing to buy.
int32_t TimeSkipWindow::Discounted(int32_t cost) {
  // The discount's floor of 1 is for a price there is: a step that no longer
  // fits, or no time left, costs nothing and is not bought.
  return cost > 0 ? BuffModel::Instance().ApplyDiscount(cost) : 0;
}

// Null once the building's object is gone. RefreshSteps and the buy and free-skip handlers then
// close the window; OnStepChanged only prices the whole time at 0.
Building* TimeSkipWindow::Target() const { return target.Get(); }

void TimeSkipWindow::MoveToX(const engine::Ref<Element2D>& element, float x) {
  if (!element) return;
  const engine::Vector3 at = element->transform()->localPosition();
  element->SetLocalPosition(x, at.y, at.z);
}

void TimeSkipWindow::Open() {
  Screen2DHandler::Open();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TimeSkipWindow::OnCloseClicked));
  }
  if (buyButton) buyButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TimeSkipWindow::OnBuyClicked));
  if (freeSkipButton) {
    SetShown(freeSkipGroup, false);
    freeSkipButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TimeSkipWindow::OnFreeSkipClicked));
  }
  if (stepTabs) {
    stepTabs->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &TimeSkipWindow::OnStepChanged));
    // The tabs and the price read as such before a building's work prices them.
    WriteStepCaptions(*stepTabs, StepSeconds());
  }
  RefreshCost();
}

void TimeSkipWindow::Open(Building* building) {
  // Set first, because RefreshSteps and the tab change below both read the building through
  // Target().
  target = building;
  RefreshSteps();
  const int32_t freeSkips = BaseServerValues::Instance().boostCount;
  if (freeSkipCountLabel) freeSkipCountLabel->SetText(std::to_string(freeSkips));
  if (freeSkipButton) {
    // The last visit may have left the free skip enabled and the buy group moved aside, so both go
    // back to the state without an offer before the conditions are checked.
    freeSkipButton->Disable();
    freeSkipButton->ShowUnavailable();
  }
  MoveToX(buyGroup, kBuyAloneX);
  Building* shown = Target();
  if (shown != nullptr && shown->GetMapKind() == MapObjectData::kClassBuilding && freeSkips > 0 && freeSkipButton) {
    SetShown(freeSkipGroup, true);
    freeSkipButton->Enable();
    freeSkipButton->ShowAvailable();
    MoveToX(buyGroup, kBuyBesideFreeSkipX);
  }
  if (TabView2D* tabs = stepTabs.Get()) {
    // Through "none" so that the change fires, and prices, even when tab 0
    // was chosen on the last visit.
    tabs->SelectTab(-1);
    tabs->SelectTab(0);
    // A first step longer than the time left is not left chosen (and priced)
    // until the next step refresh.
    RefreshSteps();
  }
}

void TimeSkipWindow::Update() {
  if (!IsOpen()) return;
  // Eleven calls pass with the counter at 0 to 10, and the twelfth finds 11 and refreshes. The
  // counter is not reset on opening, so the first refresh of a visit may come sooner.
  if (refreshFrameCounter++ < kRefreshFrames) return;
  refreshFrameCounter = 0;
  RefreshSteps();
}

// Runs both when a building is set and from Update, so a step can become too long while the player
// looks at it.
void TimeSkipWindow::RefreshSteps() {
  TabView2D* tabs = stepTabs.Get();
  if (tabs == nullptr) return;
  const std::array<int32_t, 3> steps = StepSeconds();
  WriteStepCaptions(*tabs, steps);
  Building* building = Target();
  if (building == nullptr) {
    Close();
    return;
  }
  const int32_t left = building->GetRemainingWorkSeconds();
  for (size_t i = 0; i < steps.size() && i < tabs->tabs.size(); ++i) {
    InteractiveElement2D* tab = tabs->tabs[i].Get();
    if (tab == nullptr) continue;
    // A step equal to the time left still fits: with 3600 seconds left, the 3600 step can be
    // bought and leaves 0.
    if (steps[i] <= left) {
      tab->Enable();
      tab->ShowAvailable();
      continue;
    }
    tab->ShowUnavailable();
    tab->Disable();
    // With 1800 seconds left, a chosen 3600 step gives way to the whole time. The block after the
    // loop then prices those 1800 seconds.
    if (tabs->GetSelectedIndex() == static_cast<int32_t>(i)) tabs->SelectTab(kAllTimeTab);
  }
  // A fixed step costs the same however much time is left, so only the whole time has to be priced
  // again as it shrinks.
  if (tabs->GetSelectedIndex() == kAllTimeTab) {
    fullCost = CostOf(left);
    chargedCost = Discounted(fullCost);
    RefreshCost();
  }
}

void TimeSkipWindow::OnStepChanged(const UiEvent&) {
  const TabView2D* tabs = stepTabs.Get();
  if (tabs == nullptr) return;
  const int32_t tab = tabs->GetSelectedIndex();
  // Choosing "none" is just the way to make the next choice count as a change; the costs stay as
  // they were.
  if (tab == -1) return;
  fullCost = 0;
  if (tab >= 0 && tab < kAllTimeTab) {
    fullCost = CostOf(StepSeconds()[static_cast<size_t>(tab)]);
  } else if (tab == kAllTimeTab) {
    const Building* building = Target();
    fullCost = building != nullptr ? CostOf(building->GetRemainingWorkSeconds()) : 0;
  }
  chargedCost = Discounted(fullCost);
  RefreshCost();
}

void TimeSkipWindow::RefreshCost() {
  Button2D* buy = buyButton.Get();
  if (buy == nullptr) return;
  // Decided by the running percentage, not by comparing the two costs, so with no time left a
  // discount still shows 0 beside 0.
  const bool discounted = BuffModel::Instance().GetDiscountPercent() >= 1;
  SetShown(discountMark, discounted);
  SetShown(discountedCostLabel, discounted);
  if (!discounted) {
    // Set back to white explicitly, since an earlier call under a discount may have left the text
    // red.
    buy->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
    buy->SetText(DeviceUtil::FormatCount(chargedCost));
    return;
  }
  buy->SetTextColor(1.0f, 0.0f, 0.0f, 1.0f);
  buy->SetText(DeviceUtil::FormatCount(fullCost));
  if (discountedCostLabel) discountedCostLabel->SetText(DeviceUtil::FormatCount(chargedCost));
}

void TimeSkipWindow::OnBuyClicked(const UiEvent&) {
  Building* building = Target();
  if (building == nullptr) {
    Close();
    return;
  }
  // Time may have passed since the last refresh, so the price is worked out from the time left
  // now, not taken from chargedCost.
  const int32_t left = building->GetRemainingWorkSeconds();
  const int32_t tab = stepTabs ? stepTabs->GetSelectedIndex() : -1;
  int32_t price = 0;
  // Stays 0 for the whole time, and that 0 is what the server call gets in place of a number of
  // seconds.
  int32_t skipped = 0;
  if (tab == kAllTimeTab) {
    price = CostOf(left);
  } else if (tab >= 0 && tab < kAllTimeTab && StepSeconds()[static_cast<size_t>(tab)] <= left) {
    // A step that no longer fits does not get here: its price stays 0, and the click only closes
    // the window.
    skipped = StepSeconds()[static_cast<size_t>(tab)];
    price = CostOf(skipped);
  }
  const int32_t charged = Discounted(price);
  if (charged > 0) {
    MainSceneController* scene = SceneRefs::sceneController.Get();
    const bool covered = scene != nullptr ? scene->CheckPremiumAmount(charged, this)
                                          : MainSceneController::GetWallet().HasPremium(charged);
    // The kind of object is checked here and not in the pricing, so an obstacle can show a price
    // but is not charged.
    if (covered && building->GetMapKind() == MapObjectData::kClassBuilding) {
      // Spent before the request is made, because the request carries the wallet as it stands
      // after the charge.
      ResourceOps::SpendPremium(charged);
      ServerApi::SkipBuildingTime(*building, charged, skipped);
      const int32_t typeId = building->GetTypeId();
      // Finishing may make the building's object anew: nothing of it is
      // read after this.
      if (tab == kAllTimeTab) {
        BaseView::Instance().FinishBuildingWork(*building);
      } else {
        // The timer counts in milliseconds: skipping 3600 seconds moves the start back by
        // 3,600,000, as if the work had begun an hour earlier. The product is taken in 64 bits, as
        // 32 would overflow beyond about 24 days.
        building->SetTimerStart(building->GetTimerStart() - int64_t{skipped} * 1000);
        // The work step recomputes this from the timer; meanwhile it is
        // already true.
        building->SetRemainingWorkSeconds(left - skipped);
      }
      TrackPurchase(charged, typeId, tab);
    }
  }
  // Reached on a refused or empty purchase too, so a click on buy ends the visit whatever came of
  // it.
  Close();
}

void TimeSkipWindow::OnFreeSkipClicked(const UiEvent&) {
  const Building* building = Target();
  if (building == nullptr) {
    Close();
    return;
  }
  // The count is read again at the click, and without a skip left the window stays open. Nothing
  // is taken off the count or the building's timer here.
  if (BaseServerValues::Instance().boostCount < 1) return;
  // The marketing callback sends the free skip for this id when the offer's
  // content completes.
  AnalyticsBridge::PendingOfferId = building->GetDataId();
  // Recorded after the id is set, so that whatever the milestone sets off finds this building's
  // id.
  AnalyticsListener::RecordMilestone(AnalyticsBridge::kMarketingScopes[1]);
  Close();
}

void TimeSkipWindow::OnCloseClicked(const UiEvent&) { Close(); }

}  // namespace game
