#pragma once
// One game constant (the popup amount) as a number and in a sentence, with
// an icon. Closing it resets the home screen's mode.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ConstantInfoPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ConstantInfo";
  static constexpr std::string_view kIconName = "icon_amount";
  static constexpr int32_t kSentenceTextId = 4061;

  engine::Ref<Button2D> cornerCloseButton;
  engine::Ref<Button2D> okButton;
  engine::Ref<Label2D> iconElement;
  engine::Ref<Label2D> valueLabel;
  engine::Ref<Label2D> sentenceLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  void OnClose(const UiEvent&) { Close(false); }
};

}  // namespace game
