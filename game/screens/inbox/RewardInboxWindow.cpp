/*
 * Runs a paged reward window on its own copy of the model's entries: Open fills two parallel
 * lists, and currentIndex picks the entry that ShowCurrentEntry draws, with ShowOffered handling
 * one still for sale. The arrows move only the index and draw again. Buying from the store and
 * claiming take many frames: the click handlers raise the wait indicator and a flag, and Update
 * polls until the store listener or the model has finished, then the copy gets its new state and
 * the entry is redrawn. RegisterWindow ties the window's row to the prefab that BuildPrefab makes.
 */
#include "game/screens/inbox/RewardInboxWindow.h"

#include <memory>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/base/SoundPlayer.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/InboxRow.h"
#include "game/data/rows/PackageRow.h"
#include "game/flow/RewardInboxModel.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/platform/PurchaseListener.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7330;

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

}  // namespace

engine::GameObject* RewardInboxWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RewardInbox", parent);
  // The window component comes first because each Bind below stores its element in one of the
  // component's fields.
  auto* w = b.Window<RewardInboxWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 440});
  b.Button("Close", {290, 190}, {48, 48}).Text("X").Bind(w->inboxCloseButton);
  b.Image("Icon", {0, 70}, {160, 160}).Bind(w->inboxIconLabel);
  b.Label("Name", {0, -40}, {460, 40}).Bind(w->inboxNameLabel);
  b.Button("Previous", {-260, 40}, {64, 96}).Text("<").Bind(w->previousButton);
  b.Button("Next", {260, 40}, {64, 96}).Text(">").Bind(w->nextButton);
  // The buy button, the claim button and the claimed mark share one place, so no two may be
  // visible together; ShowCurrentEntry and ShowOffered keep to that by hiding the others
  // explicitly.
  b.Button("Buy", {0, -140}, {220, 64}).TextKey("inbox_buy").Bind(w->buyButton);
  b.Label("Price", {0, -95}, {220, 30}).Bind(w->priceLabel);
  b.Button("Claim", {0, -140}, {220, 64}).TextKey("inbox_claim").Bind(w->claimButton);
  b.Label("Claimed", {0, -140}, {220, 64}).TextKey("inbox_claimed").Bind(w->claimedMark);
  return b.root();
}

void RewardInboxWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<RewardInboxWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &RewardInboxWindow::BuildPrefab);
}

void RewardInboxWindow::Show() {
  Screen2DHandler::Show();
  using Handler = void (RewardInboxWindow::*)(const UiEvent&);
  const std::pair<engine::Ref<Button2D>*, Handler> wiring[] = {
      {&inboxCloseButton, &RewardInboxWindow::OnCloseClicked},
      {&buyButton, &RewardInboxWindow::OnBuyClicked},
      {&claimButton, &RewardInboxWindow::OnClaimClicked},
      {&previousButton, &RewardInboxWindow::OnPreviousClicked},
      {&nextButton, &RewardInboxWindow::OnNextClicked},
  };
  for (const auto& [button, handler] : wiring) {
    if (*button) (*button)->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  }
}

void RewardInboxWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  const RewardInboxModel& inbox = RewardInboxModel::Instance();
  if (!inbox.HasEntries()) {
    HideEntry();
    SetShown(previousButton.Get(), false);
    SetShown(nextButton.Get(), false);
    return;
  }
  // Both lists are filled in one pass and stay parallel: the same index gives an entry's key and
  // its state.
  entryKeys.clear();
  entryStates.clear();
  for (const auto& [key, state] : inbox.entries) {
    entryKeys.push_back(key);
    entryStates.push_back(state);
  }
  currentIndex = 0;
  ShowCurrentEntry();
}

void RewardInboxWindow::HideEntry() {
  // Leaves the arrows to the caller. The casts give the list a single element type, which
  // claimedMark already has.
  for (Element2D* element : {static_cast<Element2D*>(inboxIconLabel.Get()), static_cast<Element2D*>(inboxNameLabel.Get()),
                             static_cast<Element2D*>(buyButton.Get()), static_cast<Element2D*>(priceLabel.Get()),
                             static_cast<Element2D*>(claimButton.Get()), claimedMark.Get()}) {
    SetShown(element, false);
  }
}

void RewardInboxWindow::ShowCurrentEntry() {
  const size_t count = entryKeys.size();
  // The index can be -1 or past the end when there are no keys, as the arrow handlers wrap only
  // over a nonempty list.
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < count && static_cast<size_t>(currentIndex) < entryStates.size()) {
    if (const auto row = GameDataRegistry::Instance().GetInboxRow(entryKeys[static_cast<size_t>(currentIndex)])) {
      if (inboxNameLabel) {
        inboxNameLabel->SetVisible(true);
        inboxNameLabel->SetText(row->GetName());
      }
      if (inboxIconLabel) {
        inboxIconLabel->SetVisible(true);
        inboxIconLabel->SetTexture(ResourceLoader::Instance().LoadCategory18Icon(row->iconName));
      }
      const std::string& state = entryStates[static_cast<size_t>(currentIndex)];
      if (state == RewardInboxModel::StateClaimable) {
        SetShown(claimButton.Get(), true);
        SetShown(buyButton.Get(), false);
        SetShown(priceLabel.Get(), false);
        SetShown(claimedMark.Get(), false);
      } else if (state == RewardInboxModel::StatePending) {
        ShowOffered(*row);
      } else {
        // Every other state counts as claimed, including the StateNone that StepClaim writes after
        // a claim.
        SetShown(claimButton.Get(), false);
        SetShown(buyButton.Get(), false);
        SetShown(priceLabel.Get(), false);
        SetShown(claimedMark.Get(), true);
      }
    }
  } else {
    HideEntry();
  }
  SetShown(previousButton.Get(), count > 1);
  SetShown(nextButton.Get(), count > 1);
}

void RewardInboxWindow::ShowOffered(const InboxRow& row) {
  SetShown(claimButton.Get(), false);
  SetShown(claimedMark.Get(), false);
  // A package id of -1 means no package. Such an entry has no price, and its button leads to the
  // store screen only if the row is in the catalogue; otherwise nothing is offered.
  if (row.PackageId() == -1) {
    SetShown(buyButton.Get(), row.InCatalogue());
    SetShown(priceLabel.Get(), false);
    return;
  }
  SetShown(buyButton.Get(), true);
  const std::vector<engine::Product>* products = PurchaseListener::GetProducts();
  const auto package = GameDataRegistry::Instance().GetPackageRow(row.PackageId());
  // The button stays visible without a price, for example before the store has delivered its
  // products; OnBuyClicked checks again and then does nothing.
  if (products == nullptr || !package) {
    SetShown(priceLabel.Get(), false);
    return;
  }
  if (!priceLabel) return;
  priceLabel->SetVisible(true);
  // No product of that id leaves the text as it was.
  for (const engine::Product& product : *products) {
    if (product.id == package->productId) {
      priceLabel->SetText(product.metadata.localizedPriceString);
      break;
    }
  }
}

void RewardInboxWindow::OnPreviousClicked(const UiEvent&) {
  --currentIndex;
  // With two entries, going back from 0 gives -1 and then 1.
  if (currentIndex < 0 && !entryKeys.empty()) currentIndex = static_cast<int32_t>(entryKeys.size()) - 1;
  ShowCurrentEntry();
}

void RewardInboxWindow::OnNextClicked(const UiEvent&) {
  ++currentIndex;
  if (static_cast<size_t>(currentIndex) >= entryKeys.size() && !entryKeys.empty()) currentIndex = 0;
  ShowCurrentEntry();
}

void RewardInboxWindow::OnBuyClicked(const UiEvent&) {
  if (!PurchaseListener::CanMakePayments() || PurchaseListener::GetProducts() == nullptr) return;
  // A purchase still running at the store (one given up on here included)
  // must end before another real-money purchase can start.
  if (PurchaseListener::IsPurchasing()) return;
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= entryKeys.size()) return;
  const auto row = GameDataRegistry::Instance().GetInboxRow(entryKeys[static_cast<size_t>(currentIndex)]);
  if (!row) return;
  if (row->PackageId() == -1) {
    if (!row->InCatalogue()) return;
    Close();
    if (HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>()) hub->Open(HubScreen::kStoreTab);
    return;
  }
  const auto package = GameDataRegistry::Instance().GetPackageRow(row->PackageId());
  if (!package) return;
  // The checks lie above this line: a return after the indicator is up but before purchaseInFlight
  // is set would leave it showing, as StepPurchase ends only a wait that the flag announces.
  PopupManager::Instance().ShowWaitIndicator();
  purchaseInFlight = true;
  // The wait adds up from here; time left from an earlier purchase would shorten this one's 300 s.
  purchaseWaitSeconds = 0.0f;
  PurchaseListener::BuyProduct(PurchaseListener::Instance().Get(), package->productId, 1,
                               AccountSession::Instance().GetUserId());
}

void RewardInboxWindow::OnClaimClicked(const UiEvent&) {
  PopupManager::Instance().ShowWaitIndicator();
  // This flag is the window's own, apart from the model's of the same name; it makes StepClaim
  // finish just the claims started here.
  claimInFlight = true;
  const std::string key =
      currentIndex >= 0 && static_cast<size_t>(currentIndex) < entryKeys.size() ? entryKeys[static_cast<size_t>(currentIndex)]
                                                                                 : std::string();
  RewardInboxModel::Instance().Claim(key);
}

void RewardInboxWindow::Update() {
  StepPurchase(engine::Time::deltaTime());
  StepClaim();
}

void RewardInboxWindow::StepPurchase(float deltaSeconds) {
  if (!purchaseInFlight) return;
  engine::Ref<PurchaseListener> listener = PurchaseListener::Instance();
  // The shared wait also ends without a listener; only the listener's
  // answer makes the entry bought.
  const bool answered = listener && listener->state() == PurchaseListener::kStateAnswered;
  // Both values are passed to be changed, and the flag falls when the wait ends. At 0.25 s a
  // frame, 1200 frames make exactly 300 s and still wait; the next frame gives up.
  PurchaseListener::StepPurchaseWait(purchaseInFlight, purchaseWaitSeconds, deltaSeconds, kPurchaseWaitLimit);
  // A wait that ended without an answer, by a failure or the time limit, leaves the entry for
  // sale.
  if (purchaseInFlight || !answered) return;
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= entryKeys.size()) return;
  // The model and the window's copy both change, since the copy is read again from the model only
  // in Open.
  RewardInboxModel::Instance().MakeClaimable(entryKeys[static_cast<size_t>(currentIndex)]);
  if (static_cast<size_t>(currentIndex) < entryStates.size()) {
    entryStates[static_cast<size_t>(currentIndex)] = std::string(RewardInboxModel::StateClaimable);
  }
  ShowCurrentEntry();
}

void RewardInboxWindow::StepClaim() {
  if (!claimInFlight || RewardInboxModel::Instance().claimInFlight) return;
  // Clearing the window's flag as soon as the model's has fallen makes the rest run a single time
  // per claim, so the sound plays once.
  claimInFlight = false;
  PopupManager::Instance().HideWaitIndicator();
  // The model no longer holds a claimed entry: the window keeps it, in the
  // state the model answers for an id it does not hold.
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < entryStates.size()) {
    entryStates[static_cast<size_t>(currentIndex)] = std::string(RewardInboxModel::StateNone);
  }
  ShowCurrentEntry();
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kClaimSound);
}

void RewardInboxWindow::Close() {
  Screen2DHandler::Close(false);
  // A claim may have emptied the model's inbox, so the HUD's button is brought up to date here;
  // without an open HUD there is nothing to redraw.
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshRewardInboxBadge();
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void RewardInboxWindow::OnCloseClicked(const UiEvent&) { Close(); }

}  // namespace game
