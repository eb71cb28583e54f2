#pragma once
// A text, an icon and a number, with a sound; closes itself after 5 s (of the
// game's scaled time). At most one is shown: Show does nothing while one is.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/Texture.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ItemNoticePopup : public Screen2DHandler {
 public:
  static constexpr int32_t kSoundId = 104;
  static constexpr std::string_view kPrefabPath = "UI/Popups/ItemNotice";

  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> iconElement;
  engine::Ref<Label2D> countLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  // Made from the prefab, set up and opened; nothing while one is shown.
  static void Show(std::optional<std::string> text, std::shared_ptr<engine::Texture> icon, int32_t count);
  // The one shown; null when none is.
  static ItemNoticePopup* Current();

  void Setup(std::optional<std::string> text, std::shared_ptr<engine::Texture> icon, int32_t count);
  void Update() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  std::optional<std::string> text_;
  std::shared_ptr<engine::Texture> icon_;
  int32_t count_ = 0;
  float elapsed_ = 0.0f;
};

}  // namespace game
