// A building of the home base the tour stages at work on the
// local server, so that its action bar offers the finish of a work (which
// opens the time skip): the server presents the work in the building
// timers the way home from a visit asks for, and ended, the building stands
// idle at its level again. Nothing is paid either way.
//
//   StagedWork work(*job.serverSetup());
//   if (const int32_t id = work.Stage()) { ...the way home, the bar... }
//   work.End();  // then the way home again lays it out idle
#pragma once

#include <cstdint>

namespace app {
class ServerSetup;
}

namespace app {

class StagedWork {
 public:
  explicit StagedWork(ServerSetup& server) : server_(server) {}
  ~StagedWork() { End(); }
  StagedWork(const StagedWork&) = delete;
  StagedWork& operator=(const StagedWork&) = delete;

  // The first building of the base whose next level's work outlasts the
  // time skip's first step (a shorter work's finish asks in a box instead)
  // at work from now; its id, 0 where the base has none.
  int32_t Stage();
  void End();

 private:
  ServerSetup& server_;
  int32_t id_ = 0;
};

}  // namespace app
