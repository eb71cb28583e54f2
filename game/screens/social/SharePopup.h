#pragma once
// A share offer for the social network: the share button posts the game's
// shared link with a headline and a description, logging the player in
// first when needed (the share then runs in the first frame after the
// login). Made per use by the popup manager; destroys itself on close.

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class SharePopup : public Screen2DHandler {
 public:
  static constexpr int32_t kDefaultHeadlineId = 3981;

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> shareButton;
  std::string description;
  std::string headline;
  bool sharePending = false;

  static constexpr std::string_view kPrefabPath = "UI/Popups/Share";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Made from the prefab, set up and opened; nothing keeps it.
  static void Show(const std::optional<std::string>& description, const std::optional<std::string>& headline);

  // No headline: text 3981; no description: the empty text.
  void Setup(const std::optional<std::string>& description, const std::optional<std::string>& headline);
  void Share();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close() override;
  void Update() override;

 private:
  void OnClose(const UiEvent&) { Close(); }
  void OnShare(const UiEvent&) { Share(); }
};

}  // namespace game
