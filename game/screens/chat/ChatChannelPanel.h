#pragma once
// The clan's request panel: the clan channel's request messages (system
// types 7 and 8) in a table of the chat's row cells, and the clan's two
// request buttons, free while the clan's timed action is ready and paid
// with premium currency while it is not. It polls the clan channel on its
// own, every ChatWindow::PollInterval seconds.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class TTView2D;
class UiEvent;
struct ChatMessage;

class ChatChannelPanel : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ChatChannelPanel";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  static constexpr int32_t kMinRowHeight = 100;
  static constexpr int32_t kRowTextMargin = 40;
  static constexpr std::string_view kLevelTitleSeparator = " ";
  static constexpr std::string_view kProgressSeparator = "/";

  ChatChannelPanel();

  // ---- elements (prefab settings) ----
  engine::Ref<Button2D> freeRequestButton;
  engine::Ref<Label2D> freeRequestCountdown;
  engine::Ref<Button2D> paidRequestButton;
  engine::Ref<Label2D> paidRequestCountdown;
  engine::Ref<TTView2D> requestTable;

  // ---- state ----
  int32_t frameCounter = 0;
  int32_t idleFrameCounter = 0;
  float pollCountdown = 0.0f;
  // Set at construction and on every refresh, cleared once a fetch result
  // has been applied.
  bool reloadFlag = true;

  using Screen2DHandler::Open;
  // Wires the two request buttons, once.
  void Show() override;
  void Open(bool flag) override;
  // Stands over the area (the side menu's content, where the chat is a
  // page) in place of the screen's centre, which null gives: the panel
  // fits inside it.
  void LayOver(const Element2D* area);
  void Refresh();
  void Update() override;

  // One request message into one row; its height, 0 for no row.
  int32_t FillRow(Element2D* cell, const ChatMessage* message);
  void ApplyFetchState();
  void AppendMessages(int32_t code);

  void RefreshFreeRequestButton();
  void RefreshPaidRequestButton();
  static void SetButtonEnabled(Button2D* button, bool enabled);

  void OnFreeRequestButton(const UiEvent& event);
  void OnPaidRequestButton(const UiEvent& event);
  static void OnRowTapped(const UiEvent& event);
  void OpenClanWindow(const UiEvent& event);
  void ConfirmPaidRequest(const UiEvent& event);

 private:
  void ShowNoClanBox();
};

}  // namespace game
