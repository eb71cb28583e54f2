#pragma once
// An immediate-mode overlay: a caption, then in a group a second caption and
// a button showing the link, which opens the link when pressed.

#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class LinkButton : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kFirstCaption = "Need help?";
  static constexpr std::string_view kSecondCaption = "Visit the support page:";
  static constexpr std::string_view kLink = "https://support.example.com/";

  void OnGUI() override { DrawGui(); }
  void DrawGui();
};

}  // namespace game
