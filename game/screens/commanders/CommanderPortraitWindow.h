#pragma once
// One commander's portrait and name over a frame of six buttons: one closes
// the window, one hides the detail panel, and four only tell the player the
// feature is not available. Opened by a commander id (a reward sequence
// that goes on when the window closes) or by a commander row. Kept for the
// process: the first closed callback stays for every later closing.

#include <cstdint>
#include <functional>
#include <string>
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
class UiEvent;
struct CommanderRow;

class CommanderPortraitWindow : public Screen2DHandler {
 public:
  using ClosedCallback = std::function<void()>;

  static constexpr std::string_view kPrefabPath = "UI/Windows/CommanderPortrait";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  static constexpr int32_t kOpenSound = 108;
  static constexpr int32_t kUnavailableTextId = 2161;

  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  void Show() override;
  // Every opening: the sound, the detail panel hidden.
  void Open(bool flag) override;
  // Opens and shows the commander of that decimal id; a text that is no id,
  // or an id without a row, leaves the portrait and name as they were.
  void OpenWithCommanderId(const std::string& commanderId);
  void OpenWithCommanderRow(const CommanderRow& row);
  // Stores the callback only while none is stored. (It hides the window
  // manager's closed callback of the base, which the manager sets through
  // the base.)
  void SetClosedCallback(ClosedCallback callback);
  // Closes quietly, calls the stored callback (it stays stored) and engages
  // the one-frame input guard.
  void Close() override;

  void OnClose(const UiEvent&);
  void OnHideDetail(const UiEvent&);
  void OnUnavailableA(const UiEvent&);
  void OnUnavailableB(const UiEvent&);
  void OnUnavailableC(const UiEvent&);
  void OnUnavailableD(const UiEvent&);

  engine::Ref<Button2D> buttonA;
  engine::Ref<Button2D> buttonB;
  engine::Ref<Label2D> portraitLabel;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Element2D> detailPanel;
  engine::Ref<Button2D> buttonC;
  engine::Ref<Button2D> buttonD;
  engine::Ref<Button2D> buttonE;
  engine::Ref<Button2D> buttonF;
  ClosedCallback closedCallback;

 private:
  void ShowCommander(const CommanderRow& row);
  static void ShowUnavailable();
};

}  // namespace game
