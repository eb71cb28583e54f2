#pragma once
// The confirmation after the options page's language list picked another
// language than the one in use (already stored in the settings): the new
// language's flag and name, a restart into it, or a return to the language
// before. Created once; every opening clears the restart mark.

#include <array>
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

class LanguageChangeWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/LanguageChange";
  // The name text of each language index 0 to 10; any other shows the first.
  static constexpr std::array<int32_t, 11> kLanguageNameTexts = {1474, 1475, 1477, 1479, 1476, 1478,
                                                                 1483, 1480, 1481, 1482, 1480};
  static int32_t LanguageNameText(int32_t language) {
    return language >= 0 && language < static_cast<int32_t>(kLanguageNameTexts.size())
               ? kLanguageNameTexts[static_cast<size_t>(language)]
               : kLanguageNameTexts[0];
  }

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void SetTexts(const std::string& title, const std::string& message);
  void SetLanguages(int32_t previous, int32_t next);
  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh() { restartDone = false; }
  using Screen2DHandler::Close;
  void Close() override { Screen2DHandler::Close(false); }
  bool IsRestarting() const { return restartDone; }

  void OnRestart(const UiEvent&);
  void OnRevert(const UiEvent&);

  engine::Ref<Button2D> restartButton;
  engine::Ref<Button2D> revertButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> messageLabel;
  engine::Ref<Label2D> languageLabel;
  bool restartDone = false;
  int32_t previousLanguage = 0;
};

}  // namespace game
