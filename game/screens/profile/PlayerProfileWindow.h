#pragma once
// A player's profile: the name, the level and the clan of the own player or,
// in other-player mode, of the player whose ids ClanModel holds (stored by
// the opener: the HUD's card, the ladder, the chat, the social list, the
// clan window). An other-player opening asks for that player's clan; its
// reply redraws the window. Kept for the process. An opener that wants to
// be resumed says so through the return target; the ladder's is 2.

#include <cstdint>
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
class Label2D;
class UiEvent;

class PlayerProfileWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PlayerProfile";
  static constexpr int32_t kLevelFormatText = 8;
  // The ladder window, resumed when the profile closes.
  static constexpr int32_t kReturnToLadder = 2;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // ---- opening settings ----
  // The next opening shows the viewed player of ClanModel.
  void SetOtherPlayerMode() { otherPlayerMode = true; }
  // The second other-player flag: the viewed player's clan is shown too.
  void SetOtherPlayerClan() { otherPlayerClan = true; }
  // The next opening starts on its first view.
  void SetFirstView() { firstView = true; }
  void SetReturnTarget(int32_t target) { returnTarget = target; }

  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  void Show() override;
  // Every opening: the shown player chosen, the other player's clan asked
  // for, the page drawn. The opening settings are used up by it.
  void Open(bool flag) override;
  // Draws the shown player from the models (the replies call it too).
  void Refresh();
  // Closes; a return target of the ladder resumes it.
  void Close() override;
  // Every way of closing leaves the clan replies.
  void Close(bool flag) override;
  void OnDestroy() override;
  void OnCloseClicked(const UiEvent&);

  // ---- opening settings and what the opening chose ----
  bool otherPlayerMode = false;
  bool otherPlayerClan = false;
  bool firstView = false;
  int32_t returnTarget = 0;
  bool showsOtherPlayer = false;

  // ---- elements (any may be missing) ----
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> levelLabel;
  engine::Ref<Label2D> clanLabel;
  engine::Ref<Button2D> closeButton;

 private:
  int32_t openedReturnTarget_ = 0;
  int64_t clanListener_ = 0;
  void LeaveClanReplies();
};

}  // namespace game
