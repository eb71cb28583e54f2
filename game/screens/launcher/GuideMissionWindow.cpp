/*
 * Shows the tutorial's dialogs in one reusable window and turns the player's clicks into tutorial
 * actions, reward claims and server requests. The dialog service reaches it through function
 * steps: show stores the text, then opens the window, which hides its children and builds a fresh
 * dialog prefab. The build looks up the dialog's parts by path and binds handlers according to the
 * tutorial's current step, action row and expected code. The current dialog is held in overlay,
 * which the lookups, the overlay toggles and Close share. The text must be stored before opening,
 * because it also selects the prefab.
 */
#include "game/screens/launcher/GuideMissionWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/NumberText.h"
#include "game/battle/control/BattleInputController.h"
#include "game/base/SoundPlayer.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/core/ServerConfig.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TutorialActionRow.h"
#include "game/data/rows/TutorialRewardRow.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialDialogService.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/net/NetworkManager.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/net/messages/player/GuideLinkRewardRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7308;
// These names serve twice: they complete the prefab key after the dialog folder, and a dialog text
// equal to one of them selects that layout.
constexpr std::string_view kRewardDialog = "guide_reward";
constexpr std::string_view kLinkDialog = "guide_link";

// Step 3000 shows the reward of step 3002, not of the step that follows it.
constexpr int32_t kLinkStep = 3000;
constexpr int32_t kLinkStepReward = 3002;
constexpr int32_t kBothHandlersStep = 2500;
constexpr int32_t kFormattedTextStep = 2300;
constexpr int32_t kFormattedTextCode = 23001;
constexpr int32_t kFormattedText = 591;
constexpr std::string_view kFormattedTextArgument = "1";
constexpr int32_t kCampaignStartStep = 100;
constexpr int32_t kAdjustedCode = 102;
constexpr float kAdjustedX = 300.0f;
constexpr int32_t kLinkAction = 25001;
constexpr int32_t kClaimSound = 120;
constexpr int32_t kClaimedSound = 91;
constexpr int32_t kCatalogueTab = 1;
// The tutorial manager's state in which it waits for the player's action.
constexpr int32_t kWaitingForPlayer = 7;
// The per-frame step rewires the tap element on every twelfth call.
constexpr int32_t kRewireFrames = 11;

// Both sources of gain send this same event. The last argument tells them apart: "tutorial_claim"
// for a claimed step reward, "guide_link" for the link's grant.
constexpr std::string_view kGainEvent = "tutorial_reward";
constexpr std::string_view kGainCategory = "economy";

void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}

// Accepts null so that the result of DialogChild can be passed straight in. A part that a layout
// lacks then comes out as a null component, which callers test for.
template <class T>
T* ComponentAt(engine::Transform* transform) {
  return transform != nullptr ? transform->gameObject()->GetComponent<T>() : nullptr;
}

// Opened only when it is a web address: the configured text may be anything.
bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

// Lays out what the three dialogs share. The Element2D on the root is needed because Refresh hides
// the window's children through that component and BuildDialog shows the new dialog through it.
engine::GameObject* DialogRoot(PrefabBuilder& b) {
  b.root()->AddComponent<Element2D>();
  engine::Ref<Label2D> panel;
  b.Image("Panel", {0, -180}, {900, 220}).Bind(panel);
  // The dialogue comes after its window was dressed: its panel gets the
  // fill a window's frame gets, so that it covers what lies below.
  WindowBackdrop::FillUnder(*panel);
  b.Label("Text", {0, -160}, {820, 120}).Overflow(1, 820);
  b.Image("Picture", {-370, -180}, {140, 140});
  return b.root();
}

// The fallback layout, used when the dialog text is not itself the name of a registered prefab.
// BuildDialog then writes that text into the label.
engine::GameObject* BuildPlainDialog(engine::Transform* parent) {
  PrefabBuilder b(std::string(GuideMissionWindow::kPlainDialog), parent);
  DialogRoot(b);
  b.Button("Tap", {0, 0}, {1280, 720});
  b.Element<InteractiveElement2D>("TapArea", {0, -180}, {900, 220});
  b.Button("ContinueButton", {360, -250}, {160, 50}).Text("Continue");
  return b.root();
}

engine::GameObject* BuildRewardDialog(engine::Transform* parent) {
  PrefabBuilder b(std::string(kRewardDialog), parent);
  DialogRoot(b);
  b.Label("Amount1", {-200, -220}, {120, 30});
  b.Label("Amount2", {0, -220}, {120, 30});
  b.Label("Amount3", {200, -220}, {120, 30});
  b.Button("ClaimButton", {200, -270}, {160, 50}).Text("Claim");
  b.Button("ContinueButton", {360, -270}, {160, 50}).Text("Continue");
  return b.root();
}

engine::GameObject* BuildLinkDialog(engine::Transform* parent) {
  PrefabBuilder b(std::string(kLinkDialog), parent);
  DialogRoot(b);
  b.Button("LinkButton", {-200, -260}, {180, 50}).Text("Open");
  b.Button("SkipButton", {0, -260}, {180, 50}).Text("Later");
  b.Element<Element2D>("Adjusted", {0, -120}, {10, 10});
  return b.root();
}

}  // namespace

// Builds just the frame and its backdrop; the dialog is added later as another child by
// BuildDialog. As a direct child, the backdrop is hidden on each Refresh until BindTapTargets
// decides on it again.
engine::GameObject* GuideMissionWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("GuideMission", parent);
  auto* w = b.Window<GuideMissionWindow>();
  b.Image(std::string(kBackdropName), {0, 0}, {1280, 720}).Bind(w->backdrop);
  return b.root();
}

void GuideMissionWindow::GiveBattleStep() {
  BattleInputController::hideGuideOverlayStep = [] {
    // Looks the window up with Get, not GetOrCreate, so a request to hide does not bring a window
    // into being.
    if (auto* guide = WindowManager::Instance().Get<GuideMissionWindow>()) guide->HideOverlay();
  };
}

void GuideMissionWindow::RegisterWindow() {
  GiveBattleStep();
  WindowManager::Instance().AddRow<GuideMissionWindow>(kWindowRow, std::string(kPrefabPath),
                                                       WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &GuideMissionWindow::BuildPrefab);
  // The keys below must be joined the same way as in BuildDialog, folder first and then name, or
  // the lookup there falls back to the plain dialog or finds nothing.
  const std::string folder(kDialogFolder);
  engine::Prefabs::Register(folder + std::string(kPlainDialog), &BuildPlainDialog);
  engine::Prefabs::Register(folder + std::string(kRewardDialog), &BuildRewardDialog);
  engine::Prefabs::Register(folder + std::string(kLinkDialog), &BuildLinkDialog);
  GiveDialogSteps();
}

// The steps capture nothing and ask the window manager for the window on each call, so no stale
// window pointer can be kept between calls.
void GuideMissionWindow::GiveDialogSteps() {
  TutorialDialogService::ScreenSteps& steps = TutorialDialogService::screenSteps;
  steps.show = [](std::string dialogText, bool dialogMode, Completion completion, bool replacing) {
    GuideMissionWindow* window = WindowManager::Instance().GetOrCreate<GuideMissionWindow>();
    // False tells the caller that no window could be had and nothing was shown.
    if (window == nullptr) return false;
    // Must come before Open: at this point overlay still refers to the earlier dialog, while
    // afterwards it may refer to the new one.
    if (replacing) window->HideOverlay();
    // Setup receives a copy of the completion and Open the original, so the move has to stay in
    // the second call. Open builds the dialog at once and takes no text, which is why Setup goes
    // first.
    window->Setup(std::move(dialogText), dialogMode, completion);
    window->Open(dialogMode, std::move(completion));
    return true;
  };
  steps.close = [] {
    GuideMissionWindow* window = WindowManager::Instance().Get<GuideMissionWindow>();
    if (window != nullptr && window->IsOpen()) window->Close();
  };
  steps.showOverlay = [](bool shown) {
    GuideMissionWindow* window = WindowManager::Instance().Get<GuideMissionWindow>();
    if (window == nullptr || !window->IsOpen()) return;
    if (shown) {
      window->ShowOverlay();
    } else {
      window->HideOverlay();
    }
  };
  steps.showPlayerAvatar = [] {
    // Needs no check for an open window: Close resets overlay, so the avatar lookup then finds
    // nothing and the call ends.
    if (GuideMissionWindow* window = WindowManager::Instance().Get<GuideMissionWindow>()) window->ShowPlayerAvatar();
  };
}

void GuideMissionWindow::Setup(std::string dialogText, bool dialogMode, Completion completion) {
  text = std::move(dialogText);
  mode = dialogMode;
  onComplete = std::move(completion);
}

// Replaces mode and completion but leaves text as Setup last stored it, and the build triggered
// here reads that text.
void GuideMissionWindow::Open(bool dialogMode, Completion completion) {
  mode = dialogMode;
  onComplete = std::move(completion);
  Refresh();
}

void GuideMissionWindow::Refresh() {
  Screen2DHandler::Open();
  engine::Transform* root = transform();
  // Starts from everything hidden, including the backdrop and any earlier dialog that is still a
  // child. BuildDialog then shows just what the current step calls for. Children without an
  // Element2D are left as they are.
  for (engine::Transform* child : root->children()) SetShown(ComponentAt<Element2D>(child), false);
  BuildDialog();
}

engine::Transform* GuideMissionWindow::DialogChild(std::string_view path) const {
  // From the newest instance: an older one may still stand until the frame ends.
  return overlay ? overlay->transform()->Find(std::string(path)) : nullptr;
}

// The text plays two parts. "guide_reward" matches a registered prefab, so that layout is built
// and its own label text is kept. A sentence such as "Tap the map" matches none, so the plain
// dialog is built and the sentence goes into its label.
void GuideMissionWindow::BuildDialog() {
  const std::string folder(kDialogFolder);
  const bool named = !text.empty() && engine::Prefabs::Contains(folder + text);
  const std::string name = named ? text : std::string(kPlainDialog);
  if (!engine::Prefabs::Contains(folder + name)) {
    DebugLog::Error("guide dialog \"" + name + "\" has no prefab");
    return;
  }
  if (engine::GameObject* old = overlay.Get()) {
    // Destruction may not take effect until the frame ends, so the old dialog is switched off
    // first; otherwise both could be visible together.
    old->SetActive(false);
    engine::Object::Destroy(old);
  }
  const auto setName = [&name](engine::GameObject& built) { built.SetName(name); };
  engine::GameObject* dialog = engine::Prefabs::Build(folder + name, transform(), true, setName);
  // Assigned before the null check, so a build that yields nothing leaves overlay empty and no
  // longer pointing at the dialog just destroyed.
  overlay = dialog;
  if (dialog == nullptr) {
    DebugLog::Error("guide dialog \"" + name + "\" built nothing");
    return;
  }
  dialog->SetActive(true);
  dialog->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  SetShown(dialog->GetComponent<Element2D>(), true);

  TutorialManager& tutorial = TutorialManager::Instance();
  Label2D* textLabel = ComponentAt<Label2D>(DialogChild(kTextPath));
  if (!named && textLabel != nullptr) textLabel->SetText(text);
  // Step and expected code must both match. This runs after the plain text was set and does not
  // look at named, so it overrides the label in either kind of dialog.
  if (tutorial.GetStep() == kFormattedTextStep && tutorial.GetExpectedCode() == kFormattedTextCode &&
      textLabel != nullptr) {
    textLabel->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kFormattedText),
                                          std::string(kFormattedTextArgument)));
  }
  // Each lookup overwrites the member even when the part is absent. Buttons and labels of the
  // previous dialog are thereby cleared, and the bindings below can rely on a plain null test.
  for (size_t i = 0; i < actionButtons.size(); ++i) {
    actionButtons[i] = ComponentAt<Button2D>(DialogChild(kActionPaths[i]));
  }
  continueButton = ComponentAt<Button2D>(DialogChild(kContinuePath));
  claimButton = ComponentAt<Button2D>(DialogChild(kClaimPath));
  if (claimButton && SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kClaimSound);
  for (size_t i = 0; i < amountLabels.size(); ++i) amountLabels[i] = ComponentAt<Label2D>(DialogChild(kAmountPaths[i]));

  // Has to follow the lookups above, since it works on the continue button, the claim button and
  // the amount labels they found.
  BindRewardAndContinue();
  if (Label2D* pictureLabel = ComponentAt<Label2D>(DialogChild(kPicturePath))) pictureLabel->SetTexture(picture);
  BindTapTargets();

  using Handler = void (GuideMissionWindow::*)(const UiEvent&);
  // Paired by index with kActionPaths: the button found at path i gets handler i. Reordering one
  // list without the other would bind buttons to the wrong actions.
  static constexpr std::array<Handler, 5> kActions = {
      &GuideMissionWindow::OnLinkClick, &GuideMissionWindow::OnSkipLink, &GuideMissionWindow::OnOpenCatalogue,
      &GuideMissionWindow::OnFinishBattle, &GuideMissionWindow::OnBlockClick};
  for (size_t i = 0; i < actionButtons.size(); ++i) {
    if (actionButtons[i]) actionButtons[i]->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, kActions[i]));
  }
  // Changes x alone. An element standing at (0, -120) moves to (300, -120).
  if (tutorial.GetExpectedCode() == kAdjustedCode) {
    if (engine::Transform* adjusted = DialogChild(kAdjustedPath)) {
      engine::Vector3 at = adjusted->localPosition();
      at.x = kAdjustedX;
      adjusted->SetLocalPosition(at);
    }
  }
}

void GuideMissionWindow::BindRewardAndContinue() {
  TutorialManager& tutorial = TutorialManager::Instance();
  const TutorialActionRow* row = tutorial.GetCurrentActionRow();
  // Without a current action row there is no reward kind to go by, so the amounts stay as the
  // prefab has them and neither button is bound here.
  if (row == nullptr) return;
  const int32_t step = tutorial.GetStep();
  const bool claims = row->actionKind == GuideRewardKind::ClaimCurrentReward;
  const bool shows = row->actionKind == GuideRewardKind::ShowStepReward;
  // Picks whose reward to display. A claiming row at step 2000 shows the reward of 2000 itself; a
  // showing row at step 3000 shows that of 3002; a showing row at another step shows that of
  // whatever GetNextStep returns.
  if (claims || shows) {
    // The reward shown before a step is the one of the step that follows it.
    const int32_t rewardStep = claims ? step : step == kLinkStep ? kLinkStepReward : tutorial.GetNextStep(step);
    if (const auto reward = GameDataRegistry::Instance().GetTutorialRewardRow(rewardStep)) {
      // The order here decides which label shows which amount: the first two are the resources and
      // the third is the premium.
      const std::array<int32_t, 3> amounts = {reward->resource1, reward->resource2, reward->premium};
      for (size_t i = 0; i < amountLabels.size(); ++i) {
        if (amountLabels[i]) amountLabels[i]->SetText(std::to_string(amounts[i]));
      }
    }
  }
  // Step 2500 gets this binding whatever its row's kind. If that row also claims, the block below
  // binds OnClaimReward to the same button.
  if ((shows || step == kBothHandlersStep) && continueButton) {
    continueButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GuideMissionWindow::OnContinue));
  }
  // A claim can be made from either button, so a layout that has just one of them still works.
  if (claims) {
    if (continueButton) {
      continueButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GuideMissionWindow::OnClaimReward));
    }
    if (claimButton) {
      claimButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GuideMissionWindow::OnClaimReward));
    }
  }
}

void GuideMissionWindow::BindTapTargets() {
  engine::Transform* tap = DialogChild(kTapPath);
  if (tap != nullptr) {
    engine::Vector3 at = tap->localPosition();
    // Flattens the tap element to depth 0 and, below, to scale 1, whatever the prefab was built
    // with.
    at.z = 0.0f;
    tap->SetLocalPosition(at);
    tap->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  tapElement = ComponentAt<Button2D>(tap);
  secondTapElement = ComponentAt<InteractiveElement2D>(DialogChild(kSecondTapPath));
  const UiEventHandler onTap = UiEventHandler::Bind(this, &GuideMissionWindow::OnTapContinue);
  if (mode) {
    if (tapElement) {
      tapElement->SetVisible(true);
      tapElement->AddListener(UiEventKind::Click, onTap);
    }
    SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
    SetShown(backdrop.Get(), true);
    if (secondTapElement) {
      secondTapElement->SetVisible(true);
      secondTapElement->AddListener(UiEventKind::Click, onTap);
    }
  } else {
    // A dialog without mode takes no taps to continue, so both tap areas and the backdrop are
    // hidden. The step rules below may still bring the backdrop back.
    SetShown(tapElement.Get(), false);
    SetShown(backdrop.Get(), false);
    SetShown(secondTapElement.Get(), false);
  }
  const TutorialManager& tutorial = TutorialManager::Instance();
  const int32_t step = tutorial.GetStep();
  // From here on the later rule wins. With mode off at step 2500 the backdrop is hidden above and
  // shown again here; at step 100 in campaign mode the last line hides it whatever came before.
  if (step == kBothHandlersStep) SetShown(backdrop.Get(), true);
  // The step's first row's marker is the reward kind the HUD reads as well.
  const GuideRewardKind kind = tutorial.GetMarker(step);
  if (kind == GuideRewardKind::ShowStepReward || kind == GuideRewardKind::ClaimCurrentReward) {
    SetShown(backdrop.Get(), true);
  }
  if (step == kCampaignStartStep && GameFlowController::Instance().IsCampaignMode()) SetShown(backdrop.Get(), false);
}

void GuideMissionWindow::Close() {
  // With the reference gone, DialogChild returns null and the overlay toggles do nothing until the
  // next build.
  overlay.Reset();
  Screen2DHandler::Close();
}

void GuideMissionWindow::HideOverlay() {
  // Switches off the dialog alone; the window itself stays open and ShowOverlay can bring the same
  // dialog back.
  if (overlay) overlay->SetActive(false);
}

void GuideMissionWindow::ShowOverlay() {
  if (overlay) overlay->SetActive(true);
}

void GuideMissionWindow::ShowPlayerAvatar() {
  Label2D* avatar = ComponentAt<Label2D>(DialogChild(kAvatarPath));
  if (avatar == nullptr) return;
  ProfilePictureCache::Instance().ShowPicture(avatar, AccountSession::Instance().GetAvatarId());
}

void GuideMissionWindow::Update() {
  // After a reset the counter reads 0 to 10 on the next eleven calls, which return early, and 11
  // on the twelfth, which goes on. The reset comes before the mode check, so the rhythm is the
  // same whether or not there is something to rewire.
  const int32_t before = frameCounter++;
  if (before < kRewireFrames) return;
  frameCounter = 0;
  if (!mode || !tapElement) return;
  tapElement->SetVisible(true);
  tapElement->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GuideMissionWindow::OnTapContinue));
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
}

// ---- handlers ----

void GuideMissionWindow::OnContinue(const UiEvent&) {
  TutorialManager& tutorial = TutorialManager::Instance();
  // The row's position is the action code the tutorial gets. With no current row the click reports
  // nothing.
  if (const TutorialActionRow* row = tutorial.GetCurrentActionRow()) tutorial.ReportAction(row->position);
}

void GuideMissionWindow::OnClaimReward(const UiEvent&) {
  TutorialManager& tutorial = TutorialManager::Instance();
  const TutorialActionRow* row = tutorial.GetCurrentActionRow();
  if (row == nullptr) return;
  // The row is used for the last time here. The step stored below and the reward looked up further
  // down both come from GetStep after this report.
  tutorial.ReportAction(row->position);
  // The step condition of the claimed reward.
  tutorial.missionStep = tutorial.GetStep();
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kClaimedSound);
  const auto reward = GameDataRegistry::Instance().GetTutorialRewardRow(tutorial.GetStep());
  // A step without a reward row has by now reported its action and played the sound; just the
  // wallet change and the tracking are skipped.
  if (!reward) return;
  // The premium is the server's to grant: the wallet adds resources 1 and 2.
  ResourceOps::AddBundle(ResourceBundle(reward->resource1, reward->resource2, 0, reward->premium));
  const auto track = [](int32_t amount, std::string_view label) {
    // Amounts of zero send no event. A reward of premium 5, resource1 0 and resource2 200 sends
    // two events, for premium and resource2.
    if (amount > 0) AnalyticsBridge::TrackEvent(kGainEvent, label, kGainCategory, amount, "tutorial_claim");
  };
  track(reward->premium, "premium");
  track(reward->resource1, "resource1");
  track(reward->resource2, "resource2");
}

void GuideMissionWindow::OnTapContinue(const UiEvent&) {
  // A completion given with the dialog replaces the tutorial's own confirmation; the two are not
  // both called. The dialog is hidden afterwards in either case.
  if (onComplete) {
    onComplete();
  } else {
    TutorialManager::Instance().ConfirmDialogTap();
  }
  // A battle-start hint the game flow showed closes with the tap too.
  GameFlowController::Instance().HideTutorialDialog();
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
}

void GuideMissionWindow::OnLinkClick(const UiEvent&) {
  const std::string& url = ServerConfig::GuideLinkUrl();
  // A text that is no web address just skips the opening. The action is still reported and the
  // reward request still sent.
  if (IsWebAddress(url)) engine::Application::OpenURL(url);
  TutorialManager::Instance().ReportAction(kLinkAction);
  // The reply arrives later, when the window may no longer exist. Holding a Ref in place of a raw
  // pointer lets the callback notice that and drop the reply.
  engine::Ref<GuideMissionWindow> self(this);
  auto callback = std::make_shared<ServerRequestCallback>([self](ServerRequest& message) {
    auto* reply = dynamic_cast<GuideLinkRewardRequest*>(&message);
    GuideMissionWindow* window = self.Get();
    if (window != nullptr && reply != nullptr) window->OnLinkRewardReply(*reply);
  });
  NetworkManager::Instance().Enqueue(std::make_shared<GuideLinkRewardRequest>(callback), false);
}

void GuideMissionWindow::OnLinkRewardReply(GuideLinkRewardRequest& reply) {
  std::array<int32_t, 4> amounts{};
  const std::array<const std::optional<std::string>*, 4> texts = {&reply.replyWallet1, &reply.replyWallet2,
                                                                  &reply.replyWallet3, &reply.replyWallet4};
  for (size_t i = 0; i < texts.size(); ++i) {
    // All four amounts must be present and parse before one is applied. If the third were "abc",
    // the method would return here with the resources untouched and no event sent.
    if (!*texts[i] || !engine::TryParseInt32(**texts[i], amounts[i])) return;
  }
  MainSceneController::SetResources(amounts[0], amounts[1], amounts[2], amounts[3]);
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  // The link's grant is the constants' second popup amount.
  const int32_t grant = constants != nullptr ? constants->PopupAmountB : GameConstants{}.PopupAmountB;
  AnalyticsBridge::TrackEvent(kGainEvent, "premium", kGainCategory, grant, "guide_link");
}

// Reports the same action code as OnLinkClick, so the tutorial receives the same answer either
// way; here no page opens and no reward is requested.
void GuideMissionWindow::OnSkipLink(const UiEvent&) { TutorialManager::Instance().ReportAction(kLinkAction); }

void GuideMissionWindow::OnOpenCatalogue(const UiEvent&) {
  // Opens the screen on its tab 1 and reports no action to the tutorial from here.
  if (HubScreen* catalogue = WindowManager::Instance().GetOrCreate<HubScreen>()) catalogue->Open(kCatalogueTab);
}

void GuideMissionWindow::OnFinishBattle(const UiEvent&) {
  // The service can come back to this window through the close step, so the dialog is dealt with
  // before the tutorial's state changes and the game flow handles the end of the battle.
  TutorialDialogService::Instance().Hide();
  TutorialManager::Instance().SetState(kWaitingForPlayer);
  GameFlowController::Instance().OnBattleFinished();
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  // Gives just the battle step while the program loads; the dialog steps are given later by
  // RegisterWindow. The returned value has no use beyond making this initializer run.
  GuideMissionWindow::GiveBattleStep();
  return true;
}();

}  // namespace

}  // namespace game
