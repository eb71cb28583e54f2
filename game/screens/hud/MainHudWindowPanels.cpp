// The HUD's timed panels: the status end time, the timed reward and the
// store bonus (each a small button and a large panel), the boost countdown
// and the scrolling announcement.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/io/Screen.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Purchasing.h"
#include "engine/runtime/Time.h"
#include "game/models/StoreBonusModel.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/PackageRow.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/TimedRewardState.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

// What an offer's button and panel show: the offer runs with its time, or
// stands ready to claim; in any other state neither shows.
enum class OfferPhase { None, Running, Ready };

// Any state other than Running and Earned maps to None, so a state added to the enum later hides
// both the button and the panel until it gets a case here.
OfferPhase PhaseOf(TimedRewardState state) {
  switch (state) {
    case TimedRewardState::Running: return OfferPhase::Running;
    case TimedRewardState::Earned: return OfferPhase::Ready;
    default: return OfferPhase::None;
  }
}

// The second overload brings the store bonus to the same three phases, which lets ShowOfferButton
// and ShowOfferPanel serve both offers without knowing either model.
OfferPhase PhaseOf(StoreBonusState state) {
  switch (state) {
    case StoreBonusState::Running: return OfferPhase::Running;
    case StoreBonusState::Ready: return OfferPhase::Ready;
    default: return OfferPhase::None;
  }
}

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// An unset element counts as not visible, so a layout that lacks the button or the panel never
// blocks the refresh of its counterpart.
bool Visible(const engine::Ref<Element2D>& element) { return element && element->IsVisible(); }

// The button of an offer: ready, running with its time, or gone.
void ShowOfferButton(const engine::Ref<Element2D>& button, const engine::Ref<Label2D>& label, OfferPhase phase,
                     int32_t remaining) {
  if (phase == OfferPhase::Ready) {
    SetShown(button, true);
    if (label) {
      if (auto* background = label->GetChildComponent<Element2D>(MainHudWindow::kButtonBackgroundName)) {
        background->gameObject()->SetActive(false);
      }
    }
  } else if (phase == OfferPhase::Running) {
    SetShown(button, true);
    if (label) {
      label->SetText(DurationFormatter::Format(remaining));
      // At zero seconds the button stays up without its time: the model's state, not the
      // countdown, decides when the button goes.
      if (remaining == 0) label->SetVisible(false);
    }
  } else {
    SetShown(button, false);
  }
}

// The members are references to the caller's own fields, so an OfferPanel must not outlive the
// call it is built for. The hint and claim buttons share a type: swapping them in the initializer
// compiles and shows the wrong one.
struct OfferPanel {
  const engine::Ref<Element2D>& panel;
  const engine::Ref<Label2D>& timer;
  const engine::Ref<Button2D>& hint;
  const engine::Ref<Button2D>& claim;
};

// The panel of an offer; true while it runs (the caller fills what only a
// running offer shows).
bool ShowOfferPanel(const OfferPanel& p, OfferPhase phase, int32_t remaining) {
  // Hiding the panel alone is enough: its children keep their last state, and the next Ready or
  // Running pass sets each of them again.
  if (phase == OfferPhase::None) {
    SetShown(p.panel, false);
    return false;
  }
  SetShown(p.panel, true);
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  if (phase == OfferPhase::Ready) {
    SetShown(p.timer, false);
    SetShown(p.hint, false);
    if (p.claim) {
      p.claim->SetVisible(true);
      p.claim->SetText(strings.GetText(MainHudWindow::kClaimText));
    }
    // The result is false here although the panel is on screen, so a caller that needs to know
    // whether the panel shows must test the phase instead.
    return false;
  }
  if (p.timer) {
    // Unlike the button's label, the timer's visibility is set both ways on each pass, so a time
    // above zero brings it back after a pass at zero or in the Ready phase.
    p.timer->SetVisible(remaining != 0);
    p.timer->SetText(SafeFormat::Format(strings.GetText(MainHudWindow::kTimeLeftText), DurationFormatter::Format(remaining)));
  }
  if (p.hint) {
    p.hint->SetVisible(true);
    p.hint->SetText(strings.GetText(MainHudWindow::kHintText));
  }
  SetShown(p.claim, false);
  return true;
}

}  // namespace

void MainHudWindow::RefreshEndTimeTimer(bool playEffect) {
  if (!statusTimerLabel) return;
  // The subtraction runs in 64 bits and is clamped: an end time of 1000 read at 1030 gives -30,
  // which becomes 0 and takes the finished branch below.
  const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(PlayerData::statusEndTime) - GameClock::NowSeconds());
  if (left == 0) {
    statusTimerLabel->SetVisible(false);
    SetShown(statusOverElement, true);
    return;
  }
  statusTimerLabel->SetVisible(true);
  statusTimerLabel->SetText(DurationFormatter::Format(static_cast<int32_t>(left)));
  SetShown(statusOverElement, false);
  // The effect can play only while time is left, since the finished case has already returned.
  if (playEffect && statusTimerEffect) {
    if (auto* animation = statusTimerEffect->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->PlayDefault();
    }
  }
}

void MainHudWindow::RefreshTimedRewardButton() {
  // The small button and the large panel exclude each other: each refresh gives way while the
  // other is visible. To switch between them, hide the one showing before refreshing the other.
  // With both hidden, the first refresh to run takes the place.
  if (Visible(timedRewardPanel)) return;
  const TimedRewardModel& model = TimedRewardModel::Instance();
  ShowOfferButton(timedRewardButton, timedRewardButtonLabel, PhaseOf(model.state), model.GetRemainingSeconds());
  RefreshTimerPanels();
}

void MainHudWindow::RefreshStoreBonusButton() {
  if (Visible(storeBonusPanel)) return;
  const StoreBonusModel& model = StoreBonusModel::Instance();
  ShowOfferButton(storeBonusButton, storeBonusButtonLabel, PhaseOf(model.state), model.GetRemainingSeconds());
  RefreshTimerPanels();
}

void MainHudWindow::RefreshTimedRewardPanel() {
  if (Visible(timedRewardButton)) return;
  const TimedRewardModel& model = TimedRewardModel::Instance();
  const OfferPhase phase = PhaseOf(model.state);
  ShowOfferPanel({timedRewardPanel, timedRewardTimerLabel, timedRewardHintButton, timedRewardClaimButton}, phase,
                 model.GetRemainingSeconds());
  // Ready passes on from here as well as Running, so the two amounts are filled in both phases.
  // Without loaded constants they read 0.
  if (phase == OfferPhase::None) return;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  if (timedRewardValueLabelA) timedRewardValueLabelA->SetText(std::to_string(constants ? constants->HudAmountA : 0));
  if (timedRewardValueLabelB) timedRewardValueLabelB->SetText(std::to_string(constants ? constants->HudAmountB : 0));
}

void MainHudWindow::RefreshStoreBonusPanel() {
  if (Visible(storeBonusButton)) return;
  StoreBonusModel& model = StoreBonusModel::Instance();
  const OfferPhase phase = PhaseOf(model.state);
  const bool running = ShowOfferPanel({storeBonusPanel, storeBonusTimerLabel, storeBonusHintButton, storeBonusClaimButton},
                                      phase, model.GetRemainingSeconds());
  // The count belongs to both visible phases, while the price further down is worked out only for
  // a running offer.
  if (phase != OfferPhase::None) {
    if (storeBonusCountLabel) storeBonusCountLabel->SetText(std::to_string(model.value));
  }
  if (!running) return;
  std::shared_ptr<const PackageRow> row = GameDataRegistry::Instance().GetPackageRow(model.packageId);
  if (!row) return;
  // The store's own price text, looked up once.
  if (model.text.empty() && !model.flag) {
    // The flag is set before the search, so a null product list or an id that isn't found uses up
    // the attempt too. The text then stays empty and the price label is left alone.
    model.flag = true;
    if (const std::vector<engine::Product>* products = PurchaseListener::GetProducts()) {
      for (const engine::Product& product : *products) {
        if (product.id == row->productId) {
          model.text = product.metadata.localizedPriceString;
          break;
        }
      }
    }
  }
  if (model.text.empty()) return;
  // The discount starts from the row's own price text, not from model.text, so repeated refreshes
  // don't compound it. A price text that doesn't begin with a number leaves the store's text in
  // place.
  if (const float* percent = model.factors.find(row->value); percent != nullptr && *percent > 0.0f) {
    double price = 0.0;
    const std::string& text = row->priceText;
    if (std::from_chars(text.data(), text.data() + text.size(), price).ec == std::errc()) {
      model.text = std::to_string(DiscountedPrice(price, *percent));
    }
  }
  if (storeBonusPriceLabel) storeBonusPriceLabel->SetText(model.text);
}

// Multiplying before dividing keeps whole prices exact: 100 at 20 % off is 8000 / 100 = 80, with
// no stray fraction for the ceiling to lift to 81.
int32_t MainHudWindow::DiscountedPrice(double price, float percent) {
  // 499 at 20 % off is 399.2, shown as 400.
  return static_cast<int32_t>(std::ceil(price * (100.0 - static_cast<double>(percent)) / 100.0));
}

void MainHudWindow::RefreshBoostTimer() {
  if (!boostTimerPanel) return;
  // No boost bought yet (no end time): no clock to read on this frame.
  const int64_t now = PlayerData::BoostEndTime > 0 ? GameClock::NowSeconds() : 0;
  // The end second itself still counts as running, so the label reaches zero before the panel
  // goes. The test also keeps the difference below from turning negative.
  const bool running = PlayerData::BoostEndTime > 0 && now <= PlayerData::BoostEndTime;
  boostTimerPanel->SetVisible(running);
  if (running && boostTimerLabel) {
    boostTimerLabel->SetText(DurationFormatter::Format(static_cast<int32_t>(PlayerData::BoostEndTime - now)));
  }
}

// A special size needs both width and height to match. Other screens take the width share capped
// at 720: 1280 x 720 gives about 666.7, while 1920 x 1080 would give 1000 and gets 720.
MainHudWindow::TickerBackground MainHudWindow::TickerBackgroundFor(int32_t width, int32_t height) {
  constexpr float kWidthShare = 0.5208333f;
  if (width == 2732 && height == 1600) return {static_cast<float>(width) * kWidthShare, 465.0f, 10.0f};
  if (width == 1600 && height == 900) return {870.0f, 475.0f, 0.0f};
  if (width == 1280 && height == 960) return {750.0f, 465.0f, 0.0f};
  return {std::min(static_cast<float>(width) * kWidthShare, 720.0f), 465.0f, 0.0f};
}

// The ticker draws its text through a shader of its own, which clips the
// scrolling line to the panel; the font's texture goes with it. Built once
// per showing: the label's material stays the same while it scrolls.
void MainHudWindow::ApplyTickerMaterial() {
  UITextInstance* text = tickerLabel ? tickerLabel->GetTextInstance() : nullptr;
  // Leaving before the flag is set means the next step tries again, until the label has a material
  // to copy from.
  if (text == nullptr || !text->GetMaterial()) return;
  std::shared_ptr<engine::Shader> shader = engine::Shader::Find(std::string(kTickerShaderName));
  if (!shader) {
    shader = engine::Shader::Register(std::string(kTickerShaderName), {"_Color", std::string(kTickerTextureProperty)},
                                      true, engine::Shader::kTransparentQueue);
  }
  const engine::Material& current = *text->GetMaterial();
  auto material = std::make_shared<engine::Material>(shader);
  material->SetTexture(std::string(kTickerTextureProperty), current.GetTexture(std::string(kTickerTextureProperty)));
  material->SetColor(current.color());
  // The swap comes last because current refers to the material being replaced; its texture and
  // colour must be read before this.
  text->SetMaterial(std::move(material));
  tickerMaterialApplied = true;
}

void MainHudWindow::StepAnnouncementTicker() {
  if (!PlayerData::announcementOn || MainSceneController::visitView) {
    SetShown(tickerPanel, false);
    // Clearing the flag whenever the ticker is down makes the next showing build its material
    // afresh.
    tickerMaterialApplied = false;
    return;
  }
  // Only the full refresh puts the ticker up.
  if (!tickerPanel || !tickerPanel->IsVisible()) {
    tickerMaterialApplied = false;
    return;
  }
  tickerPanel->SetVisible(true);
  if (tickerLabel) {
    tickerLabel->SetText(PlayerData::announcementText);
    if (!tickerMaterialApplied) ApplyTickerMaterial();
    const float half = tickerLabel->GetTextSize().x * 0.5f;
    tickerLabel->Translate(-kTickerSpeed * engine::Time::deltaTime(), 0.0f, 0.0f);
    const engine::Vector3 at = tickerLabel->GetLocalPosition();
    // The check follows this frame's move. For a text 200 wide, half is 100: once x drops below
    // 110 it jumps to 890. The run is 780 for any text length, so longer lines don't wrap early.
    if (at.x < half + 10.0f) tickerLabel->SetLocalPosition(half + 790.0f, at.y, at.z);
  }
  if (auto* background = tickerPanel->GetChildComponent<Element2D>(kTickerBackgroundName)) {
    const TickerBackground fit = TickerBackgroundFor(engine::Screen::width(), engine::Screen::height());
    const engine::Vector3 scale = background->GetLocalScale();
    background->SetLocalScale(fit.scaleX, scale.y, scale.z);
    const engine::Vector3 at = background->GetLocalPosition();
    // The shift counts from the prefab's height, not from last frame's.
    if (!tickerBackgroundPlaced) {
      tickerBackgroundPlaced = true;
      tickerBackgroundY = at.y;
    }
    // With a recorded height of 300 and a shift of 10 this gives 290 on every frame; subtracting
    // from the current position would sink the background by 10 each time.
    background->SetLocalPosition(fit.x, tickerBackgroundY - fit.shiftY, at.z);
  }
  if (auto* hidden = tickerPanel->GetChildComponent<Element2D>(kTickerHiddenChildName)) {
    hidden->gameObject()->SetActive(false);
  }
}

}  // namespace game
