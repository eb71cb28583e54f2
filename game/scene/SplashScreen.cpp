/*
 * Drives the start-up screen from Update, one stage per frame: an idle first frame, the logo on
 * the next, then a single load of scene 0 when the wait is over. Independently of the stage, the
 * same Update turns released touches or clicks into letters through RecordTap and lets CheckCodes
 * search the text gathered so far. A code that takes effect adds its marker to overlayText, which
 * OnGUI draws.
 */
#include "game/scene/SplashScreen.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/Screen.h"
#include "engine/math/Rect.h"
#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "game/base/presentation/DebugConsole.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceSetup.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/core/BuildConfig.h"

namespace game {

void SplashScreen::Start() {
  firstFrameSeen = false;
  logoShown = false;
  handedOver = false;
  ApplyStartSettings();
}

void SplashScreen::ApplyStartSettings() {
  if (BuildConfig::switches[kFrameRateSwitch]) engine::Application::SetTargetFrameRate(60);
  InterfaceRootLoader::Begin();
}

void SplashScreen::Update() {
  if (!firstFrameSeen) {
    firstFrameSeen = true;
  } else {
    if (!logoShown) {
      // Stamped whether or not the prefab loads, so a missing logo does not hold up the hand-over.
      logoShownAt = engine::Time::timeSinceLevelLoad();
      if (engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kLogoPrefabPath)) {
        engine::GameObject* logo = engine::Instantiate(prefab);
        logo->SendMessage(std::string(kLogoStartMessage), engine::SendMessageOptions::DontRequireReceiver);
      }
      logoShown = true;
    }
    if (!handedOver && engine::Time::timeSinceLevelLoad() - logoShownAt > kHandOverSeconds) {
      // Set before the load is requested, so further updates cannot request it again; if scene 0
      // has no name, it is not retried either.
      handedOver = true;
      DeviceSetup::Instance().LogDevice();
      SceneSwitcher::Instance().SetCurrentScene(0);
      if (const auto name = SceneSwitcher::GetSceneName(0)) engine::SceneManager::LoadScene(*name);
    }
  }
  // The mouse is read only while there are no touches, so a tap that the platform also reports as
  // a mouse click is not recorded twice.
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended) RecordTap(touch.position.x, touch.position.y);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    RecordTap(mouse.x, mouse.y);
  }
  CheckCodes();
}

void SplashScreen::RecordTap(float x, float y) {
  // The centre lines belong to the right and the lower half: on 1000 × 600, the point (500, 300)
  // gives the lower right letter.
  const bool right = x >= static_cast<float>(engine::Screen::width()) / 2.0f;
  const bool upper = y > static_cast<float>(engine::Screen::height()) / 2.0f;
  const char letter = upper ? (right ? kUpperRight : kUpperLeft) : (right ? kLowerRight : kLowerLeft);
  tapText.push_back(letter);
  DebugLog::Log(std::string("SplashScreen: tap ") + letter);
}

void SplashScreen::CheckCodes() {
  // The code may stand anywhere in the text, so stray taps before it do no harm. The text is never
  // emptied here, so only the done flag stops the code from acting on every frame.
  if (!code1Done && tapText.find(kCode1) != std::string::npos) {
    DeviceSetup::Instance().RequestFullResolution();
    code1Done = true;
    overlayText += kCode1Marker;
  }
  // The console lets the boot pass a maintenance flag: a shipped build keeps
  // the code inert.
  if (!code2Done && BuildConfig::DevelopmentAids && tapText.find(kCode2) != std::string::npos) {
    DebugConsole::SetEnabled(true);
    code2Done = true;
    overlayText += kCode2Marker;
  }
}

void SplashScreen::OnGUI() { DrawOverlay(); }

void SplashScreen::DrawOverlay() {
  if (!overlayText.empty()) engine::GUI::Label(engine::Rect(10.0f, 10.0f, 1000.0f, 100.0f), overlayText);
}

}  // namespace game
