#pragma once
// The notice of a completed achievement: its name, its icon and the premium
// currency its reward holds. One at a time; a tap closes it. Made per use
// by the popup manager; destroys itself on close.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class AchievementNoticePopup : public Screen2DHandler {
 public:
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> amountLabel;
  engine::Ref<Label2D> iconHolder;
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  void Setup(std::string name, std::shared_ptr<engine::Texture> icon, int32_t premium);
  const std::string& name() const { return name_; }
  int32_t premium() const { return premium_; }

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close() override;

 private:
  void OnClose(const UiEvent&) { Close(); }

  std::string name_;
  std::shared_ptr<engine::Texture> icon_;
  int32_t premium_ = 0;
};

}  // namespace game
