#pragma once
// The server's notice, a page of the side menu: its title, its text in a
// scroll view that scrolls once the text is taller than the view, and a
// downloaded picture that opens the notice's link when tapped. Without a
// loaded notice it asks for one behind the wait indicator; with one it
// shows it at once and asks whether a newer one exists, loading that when
// it does. Showing a notice marks it seen. Only web (http, https)
// addresses are downloaded or opened. Kept for the process.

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
class Label2D;
class ScrollView2D;
class UiEvent;

class BannerLinkWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BannerLink";
  static constexpr std::string_view kMilestoneScope = "notice";
  // A text taller than this (its height plus a margin) scrolls.
  static constexpr float kScrollHeight = 450.0f;
  static constexpr float kTextMargin = 20.0f;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  void ShowContent();
  void OpenLink(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);
  void Close() override;
  using Screen2DHandler::Close;
  static void RecordMilestone();

  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> imageLabel;
  engine::Ref<Button2D> closeButton;
  engine::Ref<ScrollView2D> scrollView;

  bool waitingForContent = false;
  bool waitingForLatestId = false;
  std::shared_ptr<engine::WebRequest> download;
};

}  // namespace game
