/*
 * Turns a census of component kinds into text for the end of a run, as one summary line or as a
 * table. Both forms go through the kinds in the order the census gives them and only read it.
 */
#include "app/ComponentReport.h"

#include <cstdio>

#include "engine/runtime/ComponentCensus.h"

namespace app {

// One pass over the kinds builds the total, the full list and the idle list together. For A with 3
// created and 410 frames and B with 2 created and 0 frames, the line has "2 kinds, 5 created; A
// 3/410, B 2/0; ran no frame: B".
std::string ComponentLine(const engine::ComponentCensus& census) {
  const auto kinds = census.Kinds();
  int64_t created = 0;
  std::string each;
  std::string idle;
  for (const engine::ComponentKind* kind : kinds) {
    created += kind->created;
    each += (each.empty() ? "" : ", ") + kind->name + " " + std::to_string(kind->created) + "/" +
            std::to_string(kind->frames);
    if (kind->frames == 0) idle += (idle.empty() ? "" : ", ") + kind->name;
  }
  std::string line = "components: " + std::to_string(kinds.size()) + " kinds, " + std::to_string(created) +
                     " created; " + each;
  line += idle.empty() ? "; every kind ran" : "; ran no frame: " + idle;
  std::string missing;
  for (const auto& [path, asked] : census.MissingPrefabs()) {
    missing += (missing.empty() ? "" : ", ") + path + " " + std::to_string(asked);
  }
  line += missing.empty() ? "; every prefab asked for resolved" : "; prefabs that resolved to nothing: " + missing;
  return line;
}

std::string ComponentTable(const engine::ComponentCensus& census) {
  std::string out = "  kind                                      created     frames   live  running\n";
  for (const engine::ComponentKind* kind : census.Kinds()) {
    char row[256];
    // The name's width of 40 pads but does not cut, so a longer name pushes its row's numbers to
    // the right. The casts match %lld whichever 64-bit type the counts have.
    std::snprintf(row, sizeof row, "  %-40s %8lld %10lld %6lld %8lld\n", kind->name.c_str(),
                  static_cast<long long>(kind->created), static_cast<long long>(kind->frames),
                  static_cast<long long>(kind->live), static_cast<long long>(kind->running));
    out += row;
  }
  return out;
}

}  // namespace app
