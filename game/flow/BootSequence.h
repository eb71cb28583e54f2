#pragma once
// The boot scene's driver: takes the client from its first frame to the home
// scene (or the tutorial's first battle) as a numbered step machine run once
// per frame. It opens the loading window, reads the settings, bundles and
// texts, sends the three bootstrap requests, checks the client version,
// downloads outdated bundles, logs in, checks the terms, waits out a waiting
// time the server imposes, resets the models, loads the battle tables,
// captures the push token, sends the first player-data and achievement
// requests and switches scenes. Every failure is a message box whose button
// starts the sequence over at step 1.
//
// Steps 1 to 24 run the sequence (5, 6 and 15 are unused; 10, 13 and 23 wait
// for a callback); 25 to 29 wait for a failure box's button; 0 is finished.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UiEvent;

class BootSequence : public engine::MonoBehaviour {
 public:
  // The failure steps: each tells one failure apart while its box waits.
  static constexpr int32_t kLoginFailed = 25;
  static constexpr int32_t kBootstrapFailed = 26;
  static constexpr int32_t kEndpointsFailed = 27;
  static constexpr int32_t kDownloadFailed = 28;
  static constexpr int32_t kAchievementsFailed = 29;

  static constexpr float kRecheckSeconds = 30.0f;
  static constexpr float kTokenWaitSeconds = 3.0f;
  static constexpr int32_t kTargetFrameRate = 30;
  // The home scene's number.
  static constexpr int32_t kHomeScene = 2;
  // Which of the links reply's links is the client's store page.
  static constexpr int kStoreLinkIndex = 1;

  // The push device token as hex, once known; the start-up player-data
  // request sends it. Empty at process start.
  static inline std::string PushToken;

  // The loading bar's value while a step runs; negative for a step without one.
  static float BarValue(int32_t step);

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
  // Draws the debug console while it is on.
  void OnGUI() override;

  // ---- callbacks handed to other components ----
  void RetryFromStart(const UiEvent& event);
  void OpenStorePage(const UiEvent& event);
  void OnLoginResult(const std::string& result);
  void OnTermsState(int32_t accepted);
  void AcceptTerms();
  void OnTermsDeclined();
  void OnTermsAccepted();

  int32_t step = 1;
  // The loading window while the boot shows it.
  engine::Ref<Screen2DHandler> loadingWindow;

  // The boot's windows give these steps when they register; a step not
  // given does nothing (and the loading window is then never made).
  struct ScreenSteps {
    // Gets or creates the loading window and opens it.
    std::function<Screen2DHandler*()> openLoading;
    // On the loading window: the bar's value, a random tip, the download's
    // progress and hiding it.
    std::function<void(float value)> loadingProgress;
    std::function<void()> loadingTip;
    std::function<void(float progress)> downloadProgress;
    std::function<void()> hideDownloadProgress;
    // The terms notice, opened with what accepting and declining run.
    std::function<void(std::function<void()> accepted, std::function<void()> declined)> openTerms;
    // The waiting time's window: opened when closed, with the whole seconds
    // left; closed when open.
    std::function<void(int32_t seconds)> showWaitTime;
    std::function<void()> closeWaitTime;
    // The notice of a waiting time the server imposed at the login, with its
    // seconds and reason; the notice counts down and restarts the boot.
    std::function<void(int32_t seconds, int32_t reason)> openServiceNotice;
  };
  static inline ScreenSteps screenSteps;
  // The waiting time left at step 16; the seconds spent waiting for the
  // device token at step 18.
  float countdown = 0.0f;
  bool paused = false;
  float recheckTimer = 0.0f;
  bool recheckPending = false;
  bool bundleRestart = false;

 private:
  void RunStep();
  void Prepare();
  void InitializeSettings();
  void InspectBundles();
  void WaitForEndpoints();
  void WaitForLinks();
  void WaitForVersions();
  void Download();
  void BeginLogin();
  void WaitForWaitTime();
  void CountDownWaitTime();
  void ResetClient();
  void CapturePushToken();
  void WaitForStartupData();
  void WaitForPlayerData();
  void WaitForAchievements(bool progressAsked);
  void Finish();

  void Restart();
  void ContinueAfterLogin();
  void SendClientLinksRequest();
  void EndTokenWait();
  void ShowWaitTime();
  void CloseWaitTime();
  // A failure box with the retry button, then the failure step.
  void Fail(MessageBoxStyle style, int32_t titleId, int32_t textId, int32_t failureStep);
  void SwitchToHome();
};

}  // namespace game
