/*
 * Builds the loading window and hands the boot sequence the steps that drive it: opening, step
 * progress, tips, download progress and the service notice. Opening goes through Refresh, which
 * hides the tip and the download elements; later steps show them again as they have something to
 * report. The progress and tip steps look the window up on every call and do nothing when there is
 * none.
 */
#include "game/screens/loading/LoadingWindow.h"

#include <bit>
#include <cstdio>
#include <utility>

#include "engine/assets/Prefabs.h"
#include "game/flow/BootSequence.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/RandomService.h"
#include "game/core/SafeFormat.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/scene/BootstrapService.h"
#include "game/core/BuildConfig.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/ServiceNoticePopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 1;

// Skips an element the prefab did not bind, so callers need no check of their own.
template <class T>
void Hide(const engine::Ref<T>& element) {
  if (element) element->SetVisible(false);
}

// A bar of caps and fill at the given position, up to `length` long.
engine::Ref<ProgressBar2D> AddBar(PrefabBuilder& b, std::string name, engine::Vector2 position, float length) {
  ProgressBar2D* bar = b.Element<ProgressBar2D>(std::move(name), position);
  // Moves the bar's origin half its length to the left, which centres the full bar on its
  // position: a length of 600 starts at -300.
  bar->offset = {-length / 2.0f, 0.0f};
  bar->maxLength = length;
  bar->startCap = b.Quad("Start", bar->transform(), {6, 16});
  bar->fill = b.Quad("Fill", bar->transform(), {1, 16});
  bar->endCap = b.Quad("End", bar->transform(), {6, 16});
  return engine::Ref<ProgressBar2D>(bar);
}

}  // namespace

engine::GameObject* LoadingWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Loading", parent);
  auto* w = b.Window<LoadingWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Backdrop", {0, 0}, {960, 640});
  b.Label("Tip", {0, -200}, {800, 40}).Overflow(1, 800).Bind(w->tipLabel);
  w->progressBar = AddBar(b, "Progress", {0, -160}, 600.0f);
  w->downloadBar = AddBar(b, "DownloadProgress", {0, -280}, 400.0f);
  b.Label("DownloadPercent", {0, -250}, {200, 30}).Bind(w->downloadPercentLabel);
  b.Image("DownloadExtra", {140, -250}, {40, 40}).Bind(w->downloadExtra);
  b.Label("Version", {420, -300}, {120, 24}).Align(2, 1).Bind(w->versionLabel);
  return b.root();
}

void LoadingWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<LoadingWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &LoadingWindow::BuildPrefab);
  BootSequence::ScreenSteps& steps = BootSequence::screenSteps;
  // Gives the caller the opened window, or null when it could not be created.
  steps.openLoading = []() -> Screen2DHandler* {
    LoadingWindow* window = WindowManager::Instance().GetOrCreate<LoadingWindow>();
    if (window != nullptr) window->Open();
    return window;
  };
  steps.loadingProgress = [](float value) {
    if (LoadingWindow* window = WindowManager::Instance().Get<LoadingWindow>()) window->SetProgress(value);
  };
  steps.loadingTip = [] {
    if (LoadingWindow* window = WindowManager::Instance().Get<LoadingWindow>()) window->ShowRandomTip();
  };
  steps.downloadProgress = [](float progress) {
    if (LoadingWindow* window = WindowManager::Instance().Get<LoadingWindow>()) window->SetDownloadProgress(progress);
  };
  steps.hideDownloadProgress = [] {
    if (LoadingWindow* window = WindowManager::Instance().Get<LoadingWindow>()) window->HideDownloadProgress();
  };
  steps.openServiceNotice = [](int32_t seconds, int32_t reason) {
    if (auto* notice = WindowManager::Instance().GetOrCreate<ServiceNoticePopup>()) {
      notice->Open();
      notice->Setup(seconds, reason);
    }
  };
}

// Mixes the raw bits of the three floats, not their rounded values, so the smallest change of
// position changes the tag. The origin has all bits zero and hashes the text "0".
std::string LoadingWindow::TagOf(const engine::Vector3& position) {
  const auto x = std::bit_cast<uint32_t>(position.x);
  const auto y = std::bit_cast<uint32_t>(position.y);
  const auto z = std::bit_cast<int32_t>(position.z);
  // The shift of z is arithmetic: it keeps the sign.
  const uint32_t h = x ^ (y << 2) ^ static_cast<uint32_t>(z >> 2);
  // The cast to signed decides the hashed text: a mix with all bits set is written as -1, not
  // 4294967295.
  const std::string md5 = DeviceUtil::Md5HexOfText(std::to_string(static_cast<int32_t>(h)));
  // Takes the eight characters from index 3 to 10, hence the minimum of 11; a shorter hash gives
  // an empty tag.
  return md5.size() >= 11 ? md5.substr(3, 8) : std::string();
}

int32_t LoadingWindow::TipTextId(int32_t n) {
  // Tips 1 to 15 map to 515 to 529 and tip 16 to 4030. Any number whose id falls outside the known
  // ranges gets the first tip: 17 would give 531 and so falls back.
  const int32_t id = n == 16 ? 4030 : 514 + n;
  const bool known = (id >= 515 && id <= 529) || (id >= 4030 && id <= 4031);
  return known ? id : kFirstTipId;
}

void LoadingWindow::Open() {
  Screen2DHandler::Open();
  // Refresh hides the tip and the download elements, so a tip or download progress set before
  // opening is lost.
  Refresh();
}

void LoadingWindow::Refresh() {
  if (progressBar) {
    // Only the start-up scene shows the step progress. It is shown again
    // there: a window hidden by a refresh in another scene would otherwise
    // keep its bar out of sight.
    const bool startup = SceneSwitcher::Instance().GetCurrentScene() == kStartupScene;
    progressBar->SetVisible(startup);
    // A window opened again starts from an empty bar, not from its last value.
    if (startup) progressBar->SetValue(0.0f);
  }
  Hide(downloadPercentLabel);
  Hide(downloadBar);
  Hide(tipLabel);
  Hide(downloadExtra);
  if (versionLabel) versionLabel->SetText(BuildConfig::versionText);
  // Without a screen the tag is made from the origin.
  const engine::Vector3 position = screen ? screen->transform()->localPosition() : engine::Vector3(0.0f, 0.0f, 0.0f);
  BootstrapService::Instance().SetTag(TagOf(position));
}

void LoadingWindow::ShowRandomTip() {
  if (!tipLabel) return;
  RandomService& random = RandomService::Instance();
  // With the random service disabled the tip is always number 1, text 515.
  const int32_t n = random.enabled() ? random.RangeInt(1, 17) : 1;
  tipLabel->SetVisible(true);
  tipLabel->SetTextById(TipTextId(n));
}

void LoadingWindow::SetProgress(float fraction) {
  if (progressBar) progressBar->SetValue(fraction);
}

void LoadingWindow::SetDownloadProgress(float fraction) {
  if (downloadBar) {
    // Undoes the hiding done by Refresh or HideDownloadProgress, so the first report after either
    // brings the bar back.
    downloadBar->SetVisible(true);
    downloadBar->SetValue(fraction);
  }
  if (downloadPercentLabel) {
    downloadPercentLabel->SetVisible(true);
    char digits[32];
    // Rounds to a whole percent: 0.256 becomes "26", and 0.996 already reads "100". The fraction
    // is not clamped here, so 1.2 would read "120".
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(fraction) * 100.0);
    downloadPercentLabel->SetText(
        SafeFormat::Format(LocalizedStringTable::Instance().GetText(kPercentTextId), std::string(digits)));
  }
  if (downloadExtra) downloadExtra->SetVisible(true);
}

// Leaves the tip and the step progress as they are; only the download's own elements go.
void LoadingWindow::HideDownloadProgress() {
  Hide(downloadPercentLabel);
  Hide(downloadBar);
  Hide(downloadExtra);
}

}  // namespace game
