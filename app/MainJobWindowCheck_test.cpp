#include "app/MainJobWindowCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace app {
namespace {

ElementView Shown(const std::string& path, const std::string& text = {}) {
  ElementView v;
  v.path = path;
  v.shown = true;
  v.text = text;
  return v;
}

// Each kind of change a press makes is told apart, and an element's text
// change is not taken for another kind (nor another for a text change).
TEST(ViewChangeTest, TellsWhatAPressChangedInTheWindow) {
  const ViewState before = {Shown("Title#0", "Sound"), Shown("On#0"), Shown("Row#0"), Shown("Hint#0")};
  struct Case {
    const char* name;
    std::function<void(ViewState&)> change;
    std::string said;
  };
  const Case cases[] = {
      {"nothing", [](ViewState&) {}, ""},
      {"a text", [](ViewState& v) { v[0].text = "Music"; }, "1 text changed"},
      {"a toggle", [](ViewState& v) { v[1].on = 1; }, "1 toggle, tab or row chosen"},
      {"a toggle and a text", [](ViewState& v) { v[1].on = 1; v[0].text = "Off"; },
       "1 text changed, 1 toggle, tab or row chosen"},
      {"a hidden element", [](ViewState& v) { v[3].shown = false; }, "1 element hidden"},
      {"a row removed and one added", [](ViewState& v) { v[2].path = "Row#1"; }, "1 element added, 1 element removed"},
      {"a control disabled", [](ViewState& v) { v[1].enabled = 0; }, "1 control enabled or disabled"},
      {"a look", [](ViewState& v) { v[1].look = "image 2"; }, "1 element changed its look"},
      {"a place", [](ViewState& v) { v[2].y = -40; }, "1 element moved"},
  };
  for (const Case& c : cases) {
    ViewState after = before;
    c.change(after);
    EXPECT_EQ(ViewChange(before, after), c.said) << c.name;
  }
  // A hidden element's other state does not count: the player sees none of it.
  ViewState hiddenBefore = before, hiddenAfter = before;
  hiddenBefore[3].shown = hiddenAfter[3].shown = false;
  hiddenAfter[3].text = "changed while hidden";
  EXPECT_EQ(ViewChange(hiddenBefore, hiddenAfter), "");
}

}  // namespace
}  // namespace app
