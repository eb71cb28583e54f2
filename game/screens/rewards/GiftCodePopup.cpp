/*
 * Sends a typed code to the server and turns the answer into either an error text or a row of
 * reward icons. SubmitCode trims the text, puts up the wait indicator and sends the call; the step
 * set by GiveReplySteps later finds the popup and hands the reply to ShowResult, which takes the
 * indicator down again. On success ShowResult keeps the granted amounts in rewards_, and
 * ShowRewards reads them from there to pick a layout and fill its slots. BuildPrefab names the
 * children that those lookups search for, so both sides have to agree on the names.
 */
#include "game/api/ServerApi.h"
#include "game/net/messages/rewards/CodeRedeemRequest.h"
#include "game/screens/rewards/GiftCodePopup.h"

#include <algorithm>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/SoundPlayer.h"
#include "game/core/DebugLog.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 120;

// The icon of a reward kind 0 to 7. Kind 6 belongs to the second icon
// folder, whose loader is not there yet: it takes the first.
std::shared_ptr<engine::Texture> KindIcon(int32_t kind) {
  // Kind 3, for example, loads gift_kind_3; a kind outside the range yields a null texture.
  if (kind < 0 || kind > 7) return nullptr;
  return ResourceLoader::Instance().LoadCategory7Icon("gift_kind_" + std::to_string(kind));
}

}  // namespace

engine::GameObject* GiftCodePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("GiftCode", parent);
  auto* w = b.Window<GiftCodePopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {640, 420});
  b.Label("Error", {0, 40}, {560, 40}).Bind(w->errorLabel);
  b.TextField("Code", {0, 110}, {420, 56}).Bind(w->codeField);
  b.Button("Submit", {0, -120}, {220, 64}).Text("OK").Bind(w->submitButton);
  auto result = b.Image("Result", {0, 0}, {640, 420}).Bind(w->resultPanel);
  b.Into(result);
  // One layout per reward count, holding that many slots; the layout for n rewards sits at index n
  // - 1, where ShowRewards looks for it.
  for (size_t n = 1; n <= static_cast<size_t>(kMaxRewards); ++n) {
    auto layout = b.Image("Rewards" + std::to_string(n), {0, 20}, {600, 120}).Bind(w->rewardLayouts[n - 1]);
    b.Into(layout);
    for (size_t slot = 1; slot <= n; ++slot) {
      // Centres the n slots on the layout at a spacing of 110: two slots stand at -55 and 55,
      // three at -110, 0 and 110.
      const float x = -110.0f * static_cast<float>(n - 1) * 0.5f + 110.0f * static_cast<float>(slot - 1);
      auto icon = b.Image(std::string(kSlotPrefix) + std::to_string(slot), {x, 10}, {80, 80});
      // The amount label is built inside the icon because ShowRewardSlot searches for it among the
      // slot's own children.
      b.Into(icon).Label(std::string(kAmountChild), {0, -50}, {100, 30});
      b.Out();
    }
    b.Out();
  }
  // The result stands over the code entry, whose Submit lies under its OK:
  // its buttons take the finger in front of the entry's.
  auto ok = b.Button("Ok", {0, -120}, {220, 64}).Text("OK");
  ok.Bind(w->okButton);
  ok->colliderDepth = kResultButtonDepth;
  auto close = b.Button("Close", {290, 180}, {48, 48}).Text("X");
  close.Bind(w->cornerCloseButton);
  close->colliderDepth = kResultButtonDepth;
  b.Out();
  return b.root();
}

namespace {
// The code's reply shows its result in the popup, before the reply changes
// the models; given when it registers and again when it shows.
void GiveReplySteps() {
  ServerApi::SetScreenStep("RedeemCouponCode", "GiftCodePopup", [](ServerRequest& message) {
    // The cast is unchecked, so this step may be attached only to a call whose reply is a
    // CodeRedeemRequest.
    const auto& reply = static_cast<CodeRedeemRequest&>(message);
    if (auto* popup = WindowManager::Instance().Get<GiftCodePopup>()) popup->ShowResult(reply.status, reply.granted);
  });
}
}  // namespace

void GiftCodePopup::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<GiftCodePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &GiftCodePopup::BuildPrefab);
}

int32_t GiftCodePopup::ErrorTextId(int32_t resultCode) {
  // Codes -5 and -11 share one text, and a code without a case gets 4476. ShowResult deals with 0
  // before asking, since 0 would land in the default too.
  switch (resultCode) {
    case -5:
    case -11: return 4474;
    case -6: return 4477;
    case -7: return 4478;
    case -8: return 4479;
    case -10: return 4475;
    default: return 4476;
  }
}

void GiftCodePopup::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  if (submitButton) submitButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GiftCodePopup::OnSubmit));
  if (codeField) codeField->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GiftCodePopup::OnFieldTapped));
  // Both buttons hide the result and leave the window open, so another code can be entered
  // straight away.
  const UiEventHandler dismiss = UiEventHandler::Bind(this, &GiftCodePopup::OnDismiss);
  if (okButton) okButton->AddListener(UiEventKind::Click, dismiss);
  if (cornerCloseButton) cornerCloseButton->AddListener(UiEventKind::Click, dismiss);
}

void GiftCodePopup::Open() {
  Screen2DHandler::Open();
  // Drops the error, result and rewards of an earlier code; the text in the code field is not
  // touched.
  HideError();
  HideResult();
  rewards_.clear();
}

void GiftCodePopup::Submit() {
  if (codeField) SubmitCode(codeField->GetText());
}

void GiftCodePopup::CheckCodeText() {
  if (!submitButton) return;
  const std::string code = codeField ? codeField->GetText() : std::string();
  // Spaces, tabs and line ends count as blank, the same set that SubmitCode trims, so a button
  // enabled here belongs to a code that SubmitCode would send.
  if (code.find_first_not_of(" \t\r\n") == std::string::npos) {
    submitButton->Disable();
    submitButton->ShowUnavailable();
  } else {
    submitButton->ShowAvailable();
    submitButton->Enable();
  }
}

void GiftCodePopup::SubmitCode(std::string_view code) {
  const auto first = code.find_first_not_of(" \t\r\n");
  // Leaves before the wait indicator goes up: with no call sent, no reply would reach ShowResult
  // to hide it.
  if (first == std::string_view::npos) return;
  const auto last = code.find_last_not_of(" \t\r\n");
  HideError();
  TouchKeyboardService& keyboard = TouchKeyboardService::Instance();
  if (keyboard.IsActive()) keyboard.Close();
  PopupManager::Instance().ShowWaitIndicator();
  // Both positions are inclusive, hence the + 1: for "  SPRING " first is 2 and last is 7, which
  // gives the six characters of the code.
  ServerApi::RedeemCouponCode(std::string(code.substr(first, last - first + 1)));
}

void GiftCodePopup::HideError() {
  if (errorLabel) errorLabel->SetVisible(false);
}

void GiftCodePopup::HideResult() {
  if (resultPanel) resultPanel->SetVisible(false);
}

void GiftCodePopup::ShowResult(int32_t resultCode, const std::array<int32_t, 8>& amounts) {
  // Emptied for failures as well, so rewards() never reports the grants of an earlier code after a
  // refusal.
  rewards_.clear();
  PopupManager::Instance().HideWaitIndicator();
  if (resultCode == 0) {
    for (int32_t kind = 0; kind < 8; ++kind) {
      const int32_t amount = amounts[static_cast<size_t>(kind)];
      // The index in the array is the reward kind; kinds with nothing granted take no slot, so {0,
      // 200, 0, 0, 0, 0, 6, 0} leaves two entries, kinds 1 and 6.
      if (amount >= 1) rewards_.insert_or_assign(kind, amount);
    }
    ShowRewards();
    return;
  }
  if (errorLabel) {
    errorLabel->SetVisible(true);
    errorLabel->SetTextById(ErrorTextId(resultCode));
  }
}

void GiftCodePopup::ShowRewards() {
  int32_t n = static_cast<int32_t>(rewards_.size());
  if (n > kMaxRewards) {
    DebugLog::Error("GiftCodePopup: " + std::to_string(n) + " rewards, only 5 can be shown");
    n = kMaxRewards;
  }
  if (resultPanel) resultPanel->SetVisible(true);
  for (int32_t i = 0; i < kMaxRewards; ++i) {
    // Leaves just the layout for n visible. With n at 0 no index matches and all of them are
    // hidden, while the panel itself still shows.
    if (auto& layout = rewardLayouts[static_cast<size_t>(i)]) layout->SetVisible(i == n - 1);
  }
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kRewardSound);
  if (n == 0 || !rewardLayouts[static_cast<size_t>(n - 1)]) return;
  engine::Transform* layout = rewardLayouts[static_cast<size_t>(n - 1)]->transform();
  int32_t slot = 1;
  for (const auto& [kind, amount] : rewards_) {
    engine::Transform* child = layout->Find(std::string(kSlotPrefix) + std::to_string(slot));
    Label2D* label = child ? child->GetComponent<Label2D>() : nullptr;
    // The slot number does not advance here. With six rewards the five-slot layout has no Slot6,
    // so the sixth is passed over.
    if (label == nullptr) continue;
    ShowRewardSlot(*label, kind, amount);
    ++slot;
  }
}

void GiftCodePopup::ShowRewardSlot(Label2D& slot, int32_t kind, int32_t amount) {
  slot.SetTexture(KindIcon(kind));
  engine::Transform* child = slot.transform()->Find(std::string(kAmountChild));
  if (auto* label = child ? child->GetComponent<Label2D>() : nullptr) label->SetText(std::to_string(amount));
}

}  // namespace game
