#pragma once
// The main job's account of the component kinds its run created (the
// runtime's census): one line at its end, and with --dump-world a table.
//
//   client: components: 212 kinds, 48113 created; AbilityLineMesh 3/410, ...
//
// Each kind shows as "<name> <created>/<frames run>"; the kinds whose
// instances never ran a frame are named again at the line's end, so that a
// view that never runs shows at once.

#include <string>

namespace engine {
class ComponentCensus;
}

namespace app {

std::string ComponentLine(const engine::ComponentCensus& census);
// One kind a line: created, frames, live at the end, running at the end.
std::string ComponentTable(const engine::ComponentCensus& census);

}  // namespace app
