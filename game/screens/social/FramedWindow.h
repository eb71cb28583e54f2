#pragma once
// A window base with a social-network frame: a login button while the
// player is not signed in to the network, a share button while signed in.
// The frame shows only while build switch 82 is on. Any of the three
// elements may be missing from a derived window's prefab.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UiEvent;

class FramedWindow : public Screen2DHandler {
 public:
  static constexpr int kFrameSwitch = 82;
  static constexpr std::string_view kShareTitle = "Come and build with me";
  static constexpr std::string_view kShareMessage = "My base is growing. Can yours keep up?";

  // The base show, then the press listeners of both buttons, added once
  // however often the window is shown.
  void Show() override;
  using Screen2DHandler::Open;
  // Opening an open window redraws it: the refresh.
  void Open() override { Refresh(); }
  // The base redraw, the frame shown for the content refresh, then hidden
  // again unless switch 82 is on.
  virtual void Refresh();
  // The content refresh: the login button exactly while signed out, the
  // share button exactly while signed in.
  virtual void UpdateSocialButtons();
  // The content refresh, when the prefab has a frame.
  void RefreshIfReady();
  void OnLoginClicked();
  // Opens the share window with two fixed texts and starts the share.
  void OnShareClicked();

  engine::Ref<Button2D> loginButton;
  engine::Ref<Button2D> shareButton;
  engine::Ref<Element2D> frameElement;

 private:
  void OnLogin(const UiEvent&) { OnLoginClicked(); }
  void OnShare(const UiEvent&) { OnShareClicked(); }
  bool listenersAdded_ = false;
};

}  // namespace game
