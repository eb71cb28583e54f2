#pragma once
// The clan war's room: fixed artwork behind the war's information pages, an
// enter button for leaders and officers (left disabled: the war starts from
// the launcher), elements for the other members, and the button that brings
// the pages back. Every opening asks for the room record (320004). The
// launcher opens it and then shows its pages. Destroyed on close.

#include <array>
#include <cstdint>
#include <memory>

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
class MatchTabWindow;
class UiEvent;
struct ClanWarRoomInfo;

class MatchRoomWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ClanWarRoom";
  // The scene object of the war's pages, found by name when first shown.
  static constexpr std::string_view kWarTabsName = "ClanWarRoomTabs";
  static constexpr float kDepth = -80.0f;
  static constexpr float kPopInScale = 0.7f;
  // The pop-in waits this many frame steps of the window object.
  static constexpr int32_t kPopInFrames = 2;
  static constexpr float kEntryDelaySeconds = 2.0f;
  static constexpr int32_t kTextTitle = 4517;
  static constexpr int32_t kTextNoTier = 4532;
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Update() override;
  void OnDisable() override;

  void OpenWarTabs();
  void RefreshManageButtons();
  void OnRoomInfo(const ClanWarRoomInfo& record);
  void HideWarTabs();

  void OnCloseClicked(const UiEvent& event);
  void OnWarTabsClicked(const UiEvent& event);
  void OnEnterClicked(const UiEvent& event);
  void OnClanWindowClicked(const UiEvent& event);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> warTabsButton;
  engine::Ref<Label2D> headerImage;
  engine::Ref<Element2D> popInElement;
  std::array<engine::Ref<Label2D>, 6> artworkImages;
  engine::Ref<Button2D> enterButton;
  engine::Ref<Element2D> memberElement;
  engine::Ref<Element2D> memberHintElement;
  std::array<engine::Ref<Button2D>, 2> clanButtons;
  engine::Ref<Element2D> launcherHiddenElement;
  engine::Ref<engine::GameObject> warTabObject;
  engine::Ref<MatchTabWindow> warTabWindow;

  bool canManage = false;
  int32_t frameCounter = 0;
  bool popInDone = false;
};

}  // namespace game
