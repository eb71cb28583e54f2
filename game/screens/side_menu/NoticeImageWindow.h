#pragma once
// The timed notice with its picture: the notice's text and a picture
// downloaded from its address share one scroll view, which pages once they
// are taller than 375; a link button opens the notice's link and a toggle
// keeps the player's choice with the notice's id in the settings. Opened
// before the notice arrived it waits behind the wait indicator. The home
// popup sequence's daily check opens it, and closing it ends the sequence.
// Only web (http, https) addresses are downloaded or opened. Kept for the
// process.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
class WebRequest;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ScrollView2D;
class Toggle2D;
class UiEvent;

class NoticeImageWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/NoticeImage";
  static constexpr float kPageHeight = 375.0f;
  // The picture's width in units of 64 pixels (870 pixels), and one pixel.
  static constexpr float kPictureScaleX = 13.59375f;
  static constexpr float kPixelScale = 0.015625f;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Also registers the home popup sequence's daily window step.
  static void RegisterWindow();
  // The home popup sequence's daily check, once the screen is quiet.
  static void OpenForHomeSequence();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  void Fill();
  void PollImage();
  void Close() override;
  using Screen2DHandler::Close;
  void OnCloseClicked(const UiEvent& event);
  void OnLinkClicked(const UiEvent& event);
  void OnChoiceToggled(const UiEvent& event);

  engine::Ref<Label2D> textLabel;
  engine::Ref<Element2D> contentElement;
  engine::Ref<Label2D> pictureLabel;
  engine::Ref<Element2D> loadingElement;
  engine::Ref<ScrollView2D> scrollView;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> linkButton;
  engine::Ref<Toggle2D> choiceToggle;
  engine::Ref<Button2D> secondCloseButton;

  bool waiting = false;
  std::shared_ptr<engine::WebRequest> download;

 private:
  void Page(float height);
};

}  // namespace game
