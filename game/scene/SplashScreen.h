#pragma once
// The first scene: shows the logo, starts loading the interface roots and
// hands over to the boot scene 4 s after the logo appeared. Taps on the
// screen's quadrants are recorded as letters; two hidden developer codes
// among them ask for full resolution (code 1) and, in builds with the
// development aids on, switch the debug console on (code 2). Each acts once.

#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class SplashScreen : public engine::MonoBehaviour {
 public:
  // Quadrant letters: left or right half, lower or upper half (screen y up).
  static constexpr char kLowerLeft = 'a';
  static constexpr char kLowerRight = 'b';
  static constexpr char kUpperLeft = 'c';
  static constexpr char kUpperRight = 'd';
  static constexpr std::string_view kCode1 = "acbdacbd";
  static constexpr std::string_view kCode2 = "dbcadbca";
  static constexpr std::string_view kCode1Marker = "[full resolution]";
  static constexpr std::string_view kCode2Marker = "[console]";
  static constexpr std::string_view kLogoPrefabPath = "UI/SplashLogo";
  // Told to the logo's clone so that its presenter starts.
  static constexpr std::string_view kLogoStartMessage = "StartPresenting";
  static constexpr float kHandOverSeconds = 4.0f;
  // The build switch that asks for 60 frames per second from the start.
  static constexpr int kFrameRateSwitch = 88;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void ApplyStartSettings();
  void RecordTap(float x, float y);
  void CheckCodes();
  // The overlay text at (10, 10), 1000 × 100, when there is any.
  void DrawOverlay();

  bool firstFrameSeen = false;
  bool logoShown = false;
  bool handedOver = false;
  float logoShownAt = 0.0f;
  std::string tapText;
  std::string overlayText;
  bool code1Done = false;
  bool code2Done = false;
};

}  // namespace game
