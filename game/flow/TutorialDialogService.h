#pragma once
// Opens and closes the dialog through which the tutorial and the guided
// sequences talk to the player (the guide-mission window), optionally with
// a sound, and remembers whether it is showing. The dialog window gives the
// steps that show and close it when it registers.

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

  // The dialog window's steps; a step not given does nothing (and show
  // reports that no window could be made).
  struct ScreenSteps {
    // Gets or creates the window and opens it with the dialog; a dialog
    // that replaces one showing hides that one's overlay first. False when
    // there is no window to open.
    std::function<bool(std::string text, bool mode, std::function<void()> onComplete, bool replacing)> show;
    // Closes the window, or shows or hides its dialog's overlay, each only
    // while it is open; shows the player's own avatar in the dialog of a
    // window that exists.
    std::function<void()> close;
    std::function<void(bool shown)> showOverlay;
    std::function<void()> showPlayerAvatar;
  };
  static inline ScreenSteps screenSteps;

  static void ResetToStart();
};

}  // namespace game
