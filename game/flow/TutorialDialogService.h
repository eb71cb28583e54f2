#pragma once
// Opens and closes the dialog through which the tutorial and the guided
// sequences talk to the player (the guide-mission window), optionally with
// a sound, and remembers whether it is showing.

#include <functional>
#include <string>
#include <string_view>

namespace game {

class TutorialDialogService {
 public:
  // The sound name that stands for no sound.
  static constexpr std::string_view kNoSound = "none";

  static TutorialDialogService& Instance();

  bool IsShowing() const { return Showing; }
  // Gets or creates the window; a dialog already showing loses its overlay
  // first. The sound plays when named and the scene has its sound player.
  void ShowDialog(std::string text, bool mode, std::function<void()> onComplete, std::string_view soundName);
  // Only while showing: closes the window when it is open.
  void Hide();
  void HideOverlay();

  bool Showing = false;

  static void ResetForTesting();
};

}  // namespace game
