#pragma once
// The presses of a staged step, each on a control that must stand and
// checked by what it must show: the step's first failure kept, a box a
// press asked answered by its yes or its no.
//
//   JobStepPresses p(job, "the clan window");
//   p.Press(button, "gifts tab", [&] { return page == kGiftPage; }) && p.Answer("gift's price", true);
//   if (!p.failed.empty()) return summary.Fail(step, p.failed);

#include <functional>
#include <string>

#include "app/ElementShown.h"
#include "app/MainJob.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/Element2D.h"

namespace app {

struct JobStepPresses {
  JobStepPresses(MainJob& job, std::string over) : job(job), over(std::move(over)) {}

  // False, keeping the first reason given.
  bool Fail(std::string why) {
    if (failed.empty()) failed = std::move(why);
    return false;
  }
  // Nothing once a press failed; a control that does not stand, or whose
  // touches show no `done`, fails.
  bool Press(game::Element2D* control, const std::string& name, const std::function<bool()>& done) {
    if (!failed.empty()) return false;
    if (!ElementShown(control)) return Fail("the " + name + " did not stand");
    if (!job.PressAgainUnanswered(control->gameObject(), name, done)) return Fail("the " + name + " showed nothing");
    return true;
  }
  // The box the press `after` asked, its text in `said`.
  bool Answer(const std::string& after, bool yes) {
    const std::string why = job.AnswerStepBox(after, yes, over, said);
    return why.empty() || Fail(why);
  }

  MainJob& job;
  // What the boxes stand over.
  std::string over;
  std::string failed;
  std::string said;
};

}  // namespace app
