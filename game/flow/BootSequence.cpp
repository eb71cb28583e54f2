/*
 * Update runs the handler of the current step once per frame, and a handler moves on by writing
 * the next number into step. Most handlers send a request or poll a shared service until its
 * status or pending mask shows the answer. Login and terms replies arrive as callbacks instead,
 * while step rests on a number that RunStep has no case for. Failures park the machine in the same
 * way until the box's button calls Restart. Restarts re-enter the early steps on the same object,
 * so those steps must cope with being run again.
 */
#include "game/flow/BootSequence.h"

#include <cmath>

#include "engine/io/Application.h"
#include "engine/io/Screen.h"
#include "engine/log/Debug.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/NotificationServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiNetwork.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/presentation/DebugConsole.h"
#include "game/battle/units/ShaderCache.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/models/BattleState.h"
#include "game/battle/units/BattleViewSwitch.h"
#include "game/core/AnalyticsBridge.h"
#include "game/net/NetworkManager.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DeferredCallRunner.h"
#include "game/core/DeviceUtil.h"
#include "game/scene/FileDownloader.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/core/LocalNotifier.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/net/ServerCallParams.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PauseRegistry.h"
#include "game/core/ClientSession.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/UnitStatsModel.h"
#include "game/core/ServerConfig.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/platform/PurchaseListener.h"
#include "game/scene/BootstrapService.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr std::string_view kLoadingScope = "loading";
constexpr std::string_view kLoginResetReason = "boot";
constexpr std::string_view kTutorialContext = "tutorial";
constexpr std::string_view kTutorialContextDetail = "first_battle";
constexpr std::string_view kBootEndEvent = "boot_complete";

void Log(std::string_view text) { engine::Debug::Log("BootSequence: " + std::string(text)); }

}  // namespace

// The steps without a value leave the bar where it was: step 8 sets 0.4, step 9 gives -1 and
// changes nothing, and step 12 then moves it to 0.5.
float BootSequence::BarValue(int32_t step) {
  switch (step) {
    case 3: return 0.1f;
    case 4: return 0.2f;
    case 7: return 0.3f;
    case 8: return 0.4f;
    case 12: return 0.5f;
    case 13: return 0.6f;
    case 14: return 0.7f;
    case 16: return 0.75f;
    case 17: return 0.8f;
    case 18: return 0.85f;
    case 19: return 0.9f;
    case 20: return 0.95f;
    case 21: return 1.0f;
    default: return -1.0f;
  }
}

void BootSequence::Start() {
  BuildConfig::NoNetwork = false;
  step = 1;
  NetworkManager::Instance().Reset();
  AssetBundleManager::Instance().UnloadAll(true);
  PauseRegistry::EnsureExists();
  DeferredCallRunner::EnsureExists();
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  bundleRestart = false;
  // A restart from inside a battle (the network error box over a stage's
  // results) leaves that battle as going home from it does: its log ended,
  // every battle singleton and the unit ids back at their start. Else the
  // next battle is fought on what the cut one left, and its replay, which
  // starts clean, parts from it.
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (log.IsRecording() || log.IsReplaying()) {
    log.Reset();
    BattleState::Instance().EndStageReplay();
    AbilityRegistry::Instance().DestroyAll();
    ResetBattleState();
    UnitStatsModel::ResetToStart();
  }
  BattleViewSwitch::on = false;
}

void BootSequence::Update() {
  // This comes before the pause check, so network handling goes on while the application is out of
  // focus and only the steps stand still.
  ServerApi::NetworkUpdate();
  if (paused) return;
  // RunStep may change step, so the number is taken first and the bar shows the step that just
  // ran, not the one that comes next.
  const int32_t ran = step;
  RunStep();
  const float bar = BarValue(ran);
  if (bar >= 0.0f && loadingWindow && screenSteps.loadingProgress) screenSteps.loadingProgress(bar);
}

void BootSequence::RunStep() {
  switch (step) {
    case 1: Prepare(); break;
    case 2: InitializeSettings(); break;
    // This step does no work; it gives the bar one frame at 0.1 before the bundles are inspected.
    case 3: step = 4; break;
    case 4: InspectBundles(); break;
    case 7: WaitForEndpoints(); break;
    case 8: WaitForLinks(); break;
    case 9: WaitForVersions(); break;
    case 11: Download(); break;
    case 12: BeginLogin(); break;
    case 14: WaitForWaitTime(); break;
    case 16: CountDownWaitTime(); break;
    case 17: ResetClient(); break;
    case 18: CapturePushToken(); break;
    case 19: WaitForStartupData(); break;
    case 20: WaitForPlayerData(); break;
    case 21: WaitForAchievements(false); break;
    case 22: WaitForAchievements(true); break;
    case 24: Finish(); break;
    default: break;  // 0, and the steps that wait for a callback
  }
}

// ---- the steps ----------------------------------------------------------

void BootSequence::Prepare() {
  // A restart comes through here again, so the interface root is begun only if it has not been
  // started. Finish later waits until it has loaded.
  if (!InterfaceRootLoader::IsStarted()) InterfaceRootLoader::Begin();
  NetworkManager::Instance().Reset();
  FacebookGameBridge::Reset();
  NetworkManager::ClearPictureCache();
  PlayerData::ClearPendingFlags();
  PlayerDataLoader::Instance().ClearPendingMask();
  // A restart that still holds its loading window neither opens another nor records the milestone
  // a second time.
  if (!loadingWindow) {
    loadingWindow = screenSteps.openLoading ? screenSteps.openLoading() : nullptr;
    AnalyticsListener::RecordMilestone(kLoadingScope);
  }
  step = 2;
}

void BootSequence::InitializeSettings() {
  ClientSettings& settings = ClientSettings::Instance();
  // The settings must be initialized first, because the music and push choices below are read from
  // them.
  settings.Initialize();
  ShaderCache::Instance().Fill();
  if (auto* music = gameObject()->GetComponent<engine::AudioSource>(); music != nullptr && settings.IsMusicOn()) {
    // The setting is a percentage and the audio source takes a fraction, so 50 becomes 0.5.
    music->SetVolume(static_cast<float>(settings.GetMusicVolume()) / 100.0f);
    music->Play();
  }
  // This only asks for the registration. CapturePushToken picks up the token or the error at step
  // 18, so the steps between run without waiting for it.
  if (BuildConfig::PushEnabled && settings.IsPushEnabled()) {
    engine::NotificationServices::RegisterForNotifications(engine::NotificationType::Alert |
                                                           engine::NotificationType::Badge |
                                                           engine::NotificationType::Sound);
  }
  step = 3;
}

void BootSequence::InspectBundles() {
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  bundles.InspectAll();
  if (DebugConsole::IsEnabled()) DebugConsole::ShowLocalVersions();
  LocalizedStringTable& texts = LocalizedStringTable::Instance();
  // After a download the texts are read again, from the new bundle.
  if (bundleRestart) texts.Reset();
  if (bundles.GetVersion(0) >= 1) {
    texts.LoadLanguageFromBundle(bundles.GetBundle(0).get());
  } else {
    texts.LoadLanguage();
  }
  if (loadingWindow && screenSteps.loadingTip) screenSteps.loadingTip();
  BootstrapService& boot = BootstrapService::Instance();
  // Both a restart and a finished download lead back here, so the service is reset before the
  // chain of three requests begins again.
  boot.Reset();
  boot.SendEndpointsRequest();
  step = 7;
  bundleRestart = false;
}

void BootSequence::WaitForEndpoints() {
  // Idle means here that the request has ended well, so it is the signal to send the next one. A
  // mismatch ends the boot in a failure box unless the debug console is enabled, in which case the
  // sequence carries on.
  switch (BootstrapService::Instance().GetStatus()) {
    case BootstrapService::kStatusIdle:
      SendClientLinksRequest();
      break;
    case BootstrapService::kStatusFailed:
      Fail(MessageBoxStyle::OneButtonOfType, 1240, 1241, kEndpointsFailed);
      break;
    case BootstrapService::kStatusMismatch:
      if (DebugConsole::IsEnabled()) {
        SendClientLinksRequest();
      } else {
        Fail(MessageBoxStyle::OneButtonOfType, 1240, 1231, kBootstrapFailed);
      }
      break;
    default:
      break;  // busy
  }
}

void BootSequence::SendClientLinksRequest() {
  ServerCallParams::Instance().SendDeviceReport();
  BootstrapService::Instance().SendLinksRequest();
  step = 8;
}

void BootSequence::WaitForLinks() {
  switch (BootstrapService::Instance().GetStatus()) {
    case BootstrapService::kStatusFailed:
      Fail(MessageBoxStyle::Notice, 1230, 1234, kBootstrapFailed);
      break;
    case BootstrapService::kStatusIdle:
      BootstrapService::Instance().SendVersionsRequest();
      step = 9;
      break;
    default:
      break;  // busy, or a mismatch flag this request does not raise
  }
}

void BootSequence::WaitForVersions() {
  BootstrapService& boot = BootstrapService::Instance();
  if (DebugConsole::IsEnabled()) DebugConsole::ShowServerVersions(boot.bundleVersions, boot.bundleSizes);
  switch (boot.GetStatus()) {
    case BootstrapService::kStatusFailed:
      Fail(MessageBoxStyle::Notice, 1230, 1233, kBootstrapFailed);
      return;
    case BootstrapService::kStatusIdle:
      break;
    default:
      return;
  }
  // The client's own version is checked before the bundles, so a client that is too old downloads
  // nothing. Step 10 has no handler, and the sequence rests there until the box's button calls
  // OpenStorePage.
  if (boot.minimumClientVersion > BuildConfig::GetVersionNumber()) {
    step = 10;
    PopupManager& popups = PopupManager::Instance();
    popups.ShowMessageBoxById(MessageBoxStyle::OneButton, 1150, 1242,
                              UiEventHandler::Bind(this, &BootSequence::OpenStorePage));
    // The hold is paired with the ReleaseMessageBox call in OpenStorePage.
    popups.HoldMessageBox();
    return;
  }
  // With no outdated bundle the download is skipped and the login follows directly.
  if (!AssetBundleManager::Instance().CheckOutdated(boot.bundleVersions)) {
    step = 12;
    return;
  }
  FileDownloader::Instance().Start();
  step = 11;
  // The screen must not go to sleep during the download. A failed download gives the setting back
  // at once; a successful one leaves it in force for the steps that follow.
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // InspectBundles reads this flag when the download leads back to step 4, and clears it after the
  // texts have been reset.
  bundleRestart = true;
}

void BootSequence::Download() {
  FileDownloader& downloader = FileDownloader::Instance();
  downloader.Update();
  if (loadingWindow && screenSteps.downloadProgress) screenSteps.downloadProgress(downloader.GetProgress());
  const int32_t result = downloader.GetStatus();
  // Status 1 means still running and 0 means done; any other value is a failure, where 2 merely
  // selects a different message text.
  if (result == 1) return;
  if (result == 0) {
    // With the debug console enabled, a finished download waits here until the console is closed.
    if (DebugConsole::IsEnabled() && !DebugConsole::IsClosed()) return;
    // The sequence goes back to step 4 and not on to the login, so the new bundles are inspected,
    // the texts read again and the versions compared once more.
    step = 4;
    if (loadingWindow && screenSteps.hideDownloadProgress) screenSteps.hideDownloadProgress();
    return;
  }
  Fail(MessageBoxStyle::Notice, 1230, result == 2 ? 1235 : 1241, kDownloadFailed);
  if (loadingWindow && screenSteps.hideDownloadProgress) screenSteps.hideDownloadProgress();
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
}

void BootSequence::BeginLogin() {
  AccountSession& session = AccountSession::Instance();
  // A restart can arrive while an earlier login is still under way; that one is aborted before a
  // new one begins.
  if (session.GetCurrentState() != AccountSession::kIdle) session.Abort(std::string(kLoginResetReason));
  // The reply may come after this component is gone, so the callback holds a Ref and checks it
  // instead of capturing a bare pointer. The terms callbacks below do the same.
  engine::Ref<BootSequence> self(this);
  session.BeginLogin([self](const std::string& result) {
    if (self) self->OnLoginResult(result);
  });
  step = 13;
}

void BootSequence::OnLoginResult(const std::string& result) {
  // Either of two texts counts as success. Any other result shows the box and rests at the login's
  // failure step.
  if (result != AccountSession::AcceptedTextA && result != AccountSession::AcceptedTextB) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 1237, 1237,
                                                UiEventHandler::Bind(this, &BootSequence::RetryFromStart));
    step = kLoginFailed;
    return;
  }
  AccountSession& session = AccountSession::Instance();
  // With a waiting time the startup check is not sent and step stays at 13, where no handler runs.
  if (session.GetWaitSeconds() > 0) {
    // The notice counts its time down and restarts the boot itself.
    if (screenSteps.openServiceNotice) screenSteps.openServiceNotice(session.GetWaitSeconds(), session.GetWaitReason());
    return;
  }
  engine::Ref<BootSequence> self(this);
  ServerApi::RequestStartupCheck([self](int32_t accepted) {
    if (self) self->OnTermsState(accepted);
  });
  step = 23;
}

void BootSequence::OnTermsState(int32_t accepted) {
  // Zero means that the terms still have to be accepted, so their window opens and the sequence
  // rests at step 23. Any other value continues the boot.
  if (accepted != 0) {
    ContinueAfterLogin();
    return;
  }
  step = 23;
  if (!screenSteps.openTerms) return;
  engine::Ref<BootSequence> self(this);
  screenSteps.openTerms(
      [self] {
        if (self) self->AcceptTerms();
      },
      [self] {
        if (self) self->OnTermsDeclined();
      });
}

void BootSequence::AcceptTerms() {
  engine::Ref<BootSequence> self(this);
  // Pressing accept does not advance the sequence; only the reply to this confirmation does.
  ServerApi::ConfirmStartupCheck([self] {
    if (self) self->OnTermsAccepted();
  });
}

void BootSequence::OnTermsAccepted() {
  // Acceptance leads back to step 9, so the version check and the login run again, and the startup
  // check that follows the login is asked anew. The test for 23 drops a reply that arrives after a
  // restart has already moved step elsewhere.
  if (step == 23) step = 9;
}

void BootSequence::OnTermsDeclined() {
  if (step == 23) step = 1;
}

void BootSequence::ContinueAfterLogin() {
  if (PurchaseListener* listener = PurchaseListener::Instance().Get()) {
    // The store listener gets the account's user id before the store is initialized.
    listener->SetUserId(AccountSession::Instance().GetUserId());
    PurchaseListener::InitializeStore(listener);
  }
  PlayerDataLoader::Instance().RequestWaitTime();
  // The per-user settings file now has the account's user id.
  ClientSettings::Instance().Initialize();
  step = 14;
}

void BootSequence::WaitForWaitTime() {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  // A pending mask of 0 means the reply is in. Without a waiting time step 16 is skipped;
  // otherwise its countdown and recheck timer are set up here, so nothing from an earlier pass
  // carries over.
  if (loader.GetPendingMask() != 0) return;
  if (loader.waitSeconds <= 0) {
    step = 17;
    return;
  }
  countdown = static_cast<float>(loader.waitSeconds);
  ShowWaitTime();
  step = 16;
  recheckTimer = kRecheckSeconds;
  recheckPending = false;
}

// The countdown runs locally, and the server is asked again every 30 seconds. With 45 seconds to
// wait, a recheck goes out when about 15 are left; if its reply says 20, the countdown continues
// from 20, and if it says 0, the boot moves on to step 17 at once.
void BootSequence::CountDownWaitTime() {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  const float dt = engine::Time::deltaTime();
  recheckTimer -= dt;
  // The pending flag keeps a second recheck from going out while a reply is slow, even though the
  // timer goes on falling below zero.
  if (recheckTimer < 0.0f && !recheckPending) {
    recheckTimer = kRecheckSeconds;
    recheckPending = true;
    loader.RequestWaitTime();
    return;
  }
  if (recheckPending) {
    if (loader.GetPendingMask() != 0) {
      countdown -= dt;
      // The time has run out with a recheck still open, so its reply is awaited and the window
      // keeps the last number it showed.
      if (countdown < 0.0f) return;
    } else {
      recheckPending = false;
      countdown = static_cast<float>(loader.waitSeconds);
      if (loader.waitSeconds <= 0) {
        CloseWaitTime();
        step = 17;
        return;
      }
    }
  } else {
    countdown -= dt;
    // Reaching zero locally does not end the wait. The server is asked once more, and step 14
    // decides from its answer whether to go on or to count again.
    if (countdown <= 0.0f) {
      CloseWaitTime();
      loader.RequestWaitTime();
      step = 14;
      return;
    }
  }
  ShowWaitTime();
}

void BootSequence::ShowWaitTime() {
  // The fraction is cut off, so 12.9 seconds left are shown as 12.
  if (screenSteps.showWaitTime) screenSteps.showWaitTime(static_cast<int32_t>(std::trunc(countdown)));
}

void BootSequence::CloseWaitTime() {
  if (screenSteps.closeWaitTime) screenSteps.closeWaitTime();
}

void BootSequence::ResetClient() {
  UnitSlotTable::Instance().Load();
  if (BuildConfig::RequireDataBundle && AssetBundleManager::Instance().GetBundle(0) == nullptr) {
    engine::Debug::LogError("BootSequence: the data bundle cannot be opened");
    return;
  }
  NetworkManager::Instance().MarkLoggedIn();
  // A new player's session on this client.
  ClientSession::SignIn();
  GameDataRegistry::Instance().PreloadBattleTables();
  step = 18;
  // The waiting time is over, so the same field now starts from zero as the clock for the push
  // token.
  countdown = 0.0f;
}

// Push is optional to the boot: a disabled build, a registration error, a received token and three
// seconds without an answer all end in EndTokenWait. Until one of these happens, the step repeats
// each frame.
void BootSequence::CapturePushToken() {
  if (!BuildConfig::PushEnabled) {
    EndTokenWait();
    return;
  }
  LocalNotifier::Instance().enabled =
      engine::NotificationServices::enabledNotificationTypes() != engine::NotificationType::None;
  if (const std::string& error = engine::NotificationServices::registrationError(); !error.empty()) {
    Log("push registration failed: " + error);
    EndTokenWait();
    return;
  }
  if (const auto& token = engine::NotificationServices::deviceToken(); !token.empty()) {
    // The token is raw bytes, which are viewed as characters only to hand them to the hex
    // conversion.
    PushToken = DeviceUtil::ToHex(std::string_view(reinterpret_cast<const char*>(token.data()), token.size()));
    // The token identifies the device to the push service: never logged.
    Log("push token received");
    EndTokenWait();
    return;
  }
  countdown += engine::Time::deltaTime();
  if (countdown < kTokenWaitSeconds) return;
  Log("no push token after 3 s");
  EndTokenWait();
}

void BootSequence::EndTokenWait() {
  // The start-up request carries PushToken, so it must not go out before the wait for the token
  // has ended.
  PlayerData::RequestAll();
  step = 19;
}

void BootSequence::WaitForStartupData() {
  // The two groups of player data are loaded one after the other: the start-up flags must have
  // cleared before the loader's requests are sent, and step 20 then waits for the loader's own
  // mask.
  if (PlayerData::GetPendingFlags() != 0) return;
  PlayerDataLoader::Instance().RequestAll();
  step = 20;
}

void BootSequence::WaitForPlayerData() {
  if (PlayerDataLoader::Instance().GetPendingMask() != 0) return;
  AchievementService::Instance().Register();
  step = 21;
}

// Steps 21 and 22 share this handler. Status 0 means the last request is done: at step 21 that was
// the registration, so the progress is loaded next, and at step 22 it was the progress, so the
// boot can finish. Status 2 is a failure, and other values keep waiting.
void BootSequence::WaitForAchievements(bool progressAsked) {
  AchievementService& achievements = AchievementService::Instance();
  switch (achievements.GetStatus()) {
    case 0:
      if (progressAsked) {
        step = 24;
      } else {
        achievements.Load();
        step = 22;
      }
      break;
    case 2:
      Fail(MessageBoxStyle::Notice, 1230, 1238, kAchievementsFailed);
      break;
    default:
      break;
  }
}

void BootSequence::Finish() {
  // The loading begun in Prepare runs beside the steps and may end after them, so this step
  // repeats until the interface root is there.
  if (!InterfaceRootLoader::IsLoaded()) return;
  ServerApi::RequestBoardFlags();
  ServerApi::RequestTimedList();
  if (BuildConfig::SkipTutorial) {
    // Step 0 is set before the scene switch in each branch. It stops the step machine, and it
    // keeps a return of focus from restarting a finished boot.
    step = 0;
    SwitchToHome();
  } else {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    // Without a confirmed tutorial step the first battle is prepared before the scene changes:
    // chapter 0 and stage 1 are selected, the campaign mode is started and the tutorial army is
    // set. Both cases then load the same home scene.
    if (TutorialManager::Instance().HasNoConfirmedStep()) {
      CampaignProgressModel& campaign = CampaignProgressModel::Instance();
      campaign.currentChapter = 0;
      campaign.currentStage = 1;
      GameFlowController& flow = GameFlowController::Instance();
      flow.BeginFirstTutorialBattle();
      PlayerData::SetCappedPoints(0);
      flow.StartMode(GameMode::Campaign);
      UnitStatsModel::Instance().SetTutorialArmy();
      step = 0;
      SwitchToHome();
      AnalyticsBridge::SetScreenContext(kTutorialContext, kTutorialContextDetail);
    } else {
      step = 0;
      SwitchToHome();
    }
  }
  AnalyticsBridge::PendingStartMilestone = true;
  AnalyticsBridge::StartMilestoneTimer = 0.0f;
  AnalyticsBridge::TrackSdkEvent(kBootEndEvent);
}

void BootSequence::SwitchToHome() {
  SceneSwitcher& switcher = SceneSwitcher::Instance();
  switcher.SetCurrentScene(kHomeScene);
  // The scene's name is looked up by its number, and nothing is loaded when there is none.
  if (auto name = SceneSwitcher::GetSceneName(switcher.GetCurrentScene())) engine::SceneManager::LoadScene(*name);
}

// ---- failures and restarts ----------------------------------------------

void BootSequence::Fail(MessageBoxStyle style, int32_t titleId, int32_t textId, int32_t failureStep) {
  PopupManager::Instance().ShowMessageBoxOfType(style, LocalizedStringTable::Instance().GetText(titleId),
                                                LocalizedStringTable::Instance().GetText(textId),
                                                UiEventHandler::Bind(this, &BootSequence::RetryFromStart));
  // The failure steps have no handler in RunStep, so the number stops the sequence until
  // RetryFromStart sets step back to 1.
  step = failureStep;
}

void BootSequence::RetryFromStart(const UiEvent&) { Restart(); }

// Only step and the waiting-time window are put back. The loading window is kept for reuse, and
// the countdown values are set again by the steps that use them.
void BootSequence::Restart() {
  step = 1;
  CloseWaitTime();
}

void BootSequence::OpenStorePage(const UiEvent&) {
  PopupManager::Instance().ReleaseMessageBox();
  // The sequence is put back to step 1 before the link opens, and this happens even when the link
  // is empty.
  Restart();
  const std::string& link = ServerConfig::GetLink(kStoreLinkIndex);
  if (!link.empty()) engine::Application::OpenURL(link);
}

void BootSequence::OnApplicationFocus(bool focused) {
  if (!focused) {
    paused = true;
    return;
  }
  paused = false;
  // Coming back into focus starts the boot over, except when it is finished or a download is
  // running; a download simply resumes with the next Update.
  if (step == 0 || step == 11) return;
  Restart();
  // A box left from the abandoned pass is closed, since its button would restart the new one.
  PopupManager::Instance().CloseMessageBox();
}

void BootSequence::OnDestroy() {
  loadingWindow.Reset();
  WindowManager::Instance().Clear();
}

void BootSequence::OnGUI() {
  if (DebugConsole::IsEnabled()) DebugConsole::Draw();
}

}  // namespace game
