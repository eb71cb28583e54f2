/*
 * Reads a window's widget tree and turns it into plain strings and values that can be logged or
 * compared. PlaceholderIn and Contents each walk the tree once and answer in a line of text.
 * ViewOf copies the tree into a list of element records, and ViewChange compares two such lists
 * without touching the window, so one is taken before a press and one after. ModelOf covers a 3D
 * unit, which the element records leave out. Nothing here changes the window or keeps state
 * between calls.
 */
#include "app/MainJobWindowCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/MultiStateSprite2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/Sprite2D.h"
#include "game/screens/upgrade/BuildingLevelWindow.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/battle/units/BattleUnit.h"
#include "game/screens/commanders/UnitDetailWindow.h"

namespace app {
namespace {

// A string-table key shown as text: lower-case words joined by underscores.
bool LooksLikeKey(std::string_view text) {
  // The underscore is required because a plain word such as "gold" would otherwise pass the
  // character test below. It also rules out empty text, for which all_of is true. "unit_name_2"
  // passes; "Unit_name" and "unit_name 2" do not.
  if (text.find('_') == std::string_view::npos) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::islower(c) != 0 || std::isdigit(c) != 0 || c == '_';
  });
}

}  // namespace

// Stops at the first fault found, so the line names one label even when several are wrong.
// Inactive labels are skipped, since they may rightly hold unfilled text.
std::string PlaceholderIn(const game::Screen2DHandler& window) {
  for (game::Label2D* label : window.gameObject()->GetComponentsInChildren<game::Label2D>()) {
    if (!label->gameObject()->activeInHierarchy()) continue;
    const std::string text = label->GetText();
    const std::string& name = label->gameObject()->name();
    if (text.empty() && !label->textKey.empty()) return name + " shows nothing for text key " + label->textKey;
    // A percent sign belongs after a number ("25%", "25 %"); anywhere else
    // it is a format's.
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
      // Steps back over one space at most: in "25 %" the sign is at 3 and the digit looked at is
      // at 1. With the sign at 0 the subtraction wraps round, so the at == 0 test must stay ahead
      // of the indexing below. In " %" the space itself is looked at, and the text is reported.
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
  std::string contents = std::to_string(widgets) + " widgets, " + std::to_string(texts) + " texts";
  // The upgrade window names the statistics it lists (the ones past 11 come
  // from the building statistics table).
  if (const auto* level = dynamic_cast<const game::BuildingLevelWindow*>(&window); level != nullptr) {
    std::string kinds;
    // Bounded by the list's size as well as by statCount, so a count larger than the list never
    // reads past its end.
    for (int32_t i = 0; i < level->statCount && i < static_cast<int32_t>(level->statKinds.size()); ++i) {
      kinds += (kinds.empty() ? "" : ", ") + std::to_string(static_cast<int32_t>(level->statKinds[static_cast<size_t>(i)]));
    }
    contents += ", statistics " + (kinds.empty() ? std::string("none") : kinds);
  }
  return contents;
}

ViewState ViewOf(const game::Screen2DHandler& window) {
  ViewState view;
  std::map<std::string, int> seen;
  for (game::Element2D* e : window.gameObject()->GetComponentsInChildren<game::Element2D>()) {
    ElementView v;
    v.path = e->gameObject()->name();
    // Stops below the window's own transform, so a path starts at the window's child and does not
    // hold the window's name.
    for (engine::Transform* up = e->transform()->parent(); up != nullptr && up != window.transform(); up = up->parent()) {
      v.path = up->gameObject()->name() + "/" + v.path;
    }
    // Elements with the same path are numbered in the order the tree gives them: "List/Row#0",
    // "List/Row#1". Hidden ones are counted too, so hiding a row leaves the others' numbers alone.
    // Taking the first of three rows out shifts the rest down, and "Row#2" is then the path that
    // goes missing.
    v.path += "#" + std::to_string(seen[v.path]++);
    // A hidden element keeps the defaults for all the fields below, so its record says nothing but
    // its path and that it is hidden.
    v.shown = e->gameObject()->activeInHierarchy();
    if (v.shown) {
      const engine::Vector3 at = e->transform()->position();
      // Rounded to whole units so that tiny drifts do not read as a move: 10.2 and 10.4 both give
      // 10.
      v.x = std::lround(at.x);
      v.y = std::lround(at.y);
      if (const auto* label = dynamic_cast<const game::Label2D*>(e)) {
        v.text = label->GetText();
        const engine::Color c = label->GetTextColor();
        v.look = std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
                 std::to_string(std::lround(c.b * 255)) + "," + std::to_string(std::lround(c.a * 255));
        if (const game::Quad2D* image = label->GetCurrentImageQuad()) {
          // The address merely tells one image quad from another. It has no meaning outside this
          // run, so looks are for comparing, not for storing.
          v.look += " image " + std::to_string(reinterpret_cast<std::uintptr_t>(image));
        }
      }
      // From here the look is appended to, not set, because an element may match more than one of
      // these casts.
      if (const auto* states = dynamic_cast<const game::MultiStateSprite2D*>(e)) {
        v.look += " state " + std::to_string(states->GetStateIndex());
      }
      if (const auto* sprite = dynamic_cast<const game::Sprite2D*>(e)) v.look += " frame " + std::to_string(sprite->GetFrame());
      if (const auto* toggle = dynamic_cast<const game::Toggle2D*>(e)) v.on = toggle->IsOn() ? 1 : 0;
      if (const auto* tabs = dynamic_cast<const game::TabView2D*>(e)) v.on = tabs->GetSelectedIndex();
      if (const auto* list = dynamic_cast<const game::ListView2D*>(e)) v.on = list->GetSelectedIndex();
      if (const auto* control = dynamic_cast<const game::InteractiveElement2D*>(e)) v.enabled = control->IsEnabled() ? 1 : 0;
    }
    view.push_back(std::move(v));
  }
  return view;
}

std::string ModelOf(const game::Screen2DHandler& window) {
  const auto* detail = dynamic_cast<const game::UnitDetailWindow*>(&window);
  const game::BattleUnit* unit = detail != nullptr ? detail->PreviewUnit.Get() : nullptr;
  if (unit == nullptr) return {};
  // A spinning model's turn moves from frame to frame by itself.
  const auto* spin = unit->GetComponent<game::ModelPresenter>();
  // A turning model gives a fixed word in place of its angle, so two readings of it differ by pose
  // alone. A still one gives its angle in whole degrees, which shows a turn made by hand.
  const std::string turn = spin != nullptr && spin->TurnSpeed != 0.0f
                               ? std::string("turning")
                               : "at " + std::to_string(std::lround(unit->transform()->localEulerAngles().y));
  return "pose " + std::to_string(unit->GetState()) + ", " + turn;
}

std::string ViewChange(const ViewState& before, const ViewState& after) {
  std::map<std::string, const ElementView*> was;
  // Points into `before` instead of copying, which holds as long as the map does not outlive the
  // call. If a path came twice, emplace would keep the first.
  for (const ElementView& v : before) was.emplace(v.path, &v);
  int shown = 0, hidden = 0, texts = 0, turned = 0, enabled = 0, looks = 0, moved = 0, added = 0, removed = 0;
  std::set<std::string> still;
  for (const ElementView& v : after) still.insert(v.path);
  // An element that was already hidden when it went is not counted, as nothing visible changed;
  // the same goes for one added hidden below.
  for (const ElementView& v : before) removed += v.shown && still.count(v.path) == 0 ? 1 : 0;
  for (const ElementView& now : after) {
    const auto old = was.find(now.path);
    if (old == was.end()) {
      added += now.shown ? 1 : 0;
      continue;
    }
    const ElementView& then = *old->second;
    // Each element counts once, under the first difference met, so the order of these tests
    // matters. A label whose new text also shifts it is one text changed, not a move as well; one
    // that appears with new text is one element shown.
    if (then.shown != now.shown) {
      ++(now.shown ? shown : hidden);
    } else if (!now.shown) {
      continue;
    } else if (then.text != now.text) {
      ++texts;
    } else if (then.on != now.on) {
      ++turned;
    } else if (then.enabled != now.enabled) {
      ++enabled;
    } else if (then.look != now.look) {
      ++looks;
    } else if (then.x != now.x || then.y != now.y) {
      ++moved;
    }
  }
  std::string out;
  // Kinds with a count of zero are left out, so no change at all yields an empty string. One
  // toggle and three moves give "1 toggle, tab or row chosen, 3 elements moved". The calls below
  // set the order of the words, which is separate from the order of the tests above.
  const auto add = [&out](int n, const char* one, const char* many) {
    if (n == 0) return;
    out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
  };
  add(texts, "text changed", "texts changed");
  add(shown, "element shown", "elements shown");
  add(hidden, "element hidden", "elements hidden");
  add(added, "element added", "elements added");
  add(removed, "element removed", "elements removed");
  add(turned, "toggle, tab or row chosen", "toggles, tabs or rows chosen");
  add(enabled, "control enabled or disabled", "controls enabled or disabled");
  add(looks, "element changed its look", "elements changed their look");
  add(moved, "element moved", "elements moved");
  return out;
}

}  // namespace app
