/*
 * Draws the overlay afresh on each OnGUI call; Button returns true when pressed, so the link opens
 * from within the drawing itself.
 */
#include "game/ui/kit/LinkButton.h"

#include <string>

#include "engine/io/Application.h"
#include "engine/media/GUILayout.h"

namespace game {

void LinkButton::DrawGui() {
  engine::GUILayout::Label(std::string(kFirstCaption));
  engine::GUILayout::BeginVertical();
  engine::GUILayout::Label(std::string(kSecondCaption));
  if (engine::GUILayout::Button(std::string(kLink))) engine::Application::OpenURL(kLink);
  engine::GUILayout::EndVertical();
}

}  // namespace game
