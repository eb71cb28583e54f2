#include "app/MainJobWindowCheck.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/object/GameObject.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace app {
namespace {

// A string-table key shown as text: lower-case words joined by underscores.
bool LooksLikeKey(std::string_view text) {
  if (text.find('_') == std::string_view::npos) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::islower(c) != 0 || std::isdigit(c) != 0 || c == '_';
  });
}

}  // namespace

std::string PlaceholderIn(const game::Screen2DHandler& window) {
  for (game::Label2D* label : window.gameObject()->GetComponentsInChildren<game::Label2D>()) {
    if (!label->gameObject()->activeInHierarchy()) continue;
    const std::string text = label->GetText();
    const std::string& name = label->gameObject()->name();
    if (text.empty() && !label->textKey.empty()) return name + " shows nothing for text key " + label->textKey;
    // A percent sign belongs after a number ("25%", "25 %"); anywhere else
    // it is a format's.
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
      const size_t before = at >= 2 && text[at - 1] == ' ' ? at - 2 : at - 1;
      if (at == 0 || std::isdigit(static_cast<unsigned char>(text[before])) == 0) {
        return name + " shows \"" + text + "\"";
      }
    }
    if (text.find("{0}") != std::string::npos || text.find("{1}") != std::string::npos) {
      return name + " shows an unfilled \"" + text + "\"";
    }
    if (LooksLikeKey(text)) return name + " shows the text key \"" + text + "\"";
  }
  return {};
}

std::string Contents(const game::Screen2DHandler& window) {
  int widgets = 0, texts = 0;
  for (game::Element2D* e : window.gameObject()->GetComponentsInChildren<game::Element2D>()) {
    if (e->gameObject()->activeInHierarchy()) ++widgets;
  }
  for (game::Label2D* label : window.gameObject()->GetComponentsInChildren<game::Label2D>()) {
    if (label->gameObject()->activeInHierarchy() && !label->GetText().empty()) ++texts;
  }
  return std::to_string(widgets) + " widgets, " + std::to_string(texts) + " texts";
}

}  // namespace app
