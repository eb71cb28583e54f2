#pragma once
// Test support only: the table of the calls there should be, written from
// what each call must send, independent of the declarations. Each group of
// calls registers its rows from a file of its own:
//
//   const CallRows kRows("battle", {
//       {.name = "RequestBattleStart", .command = 280003, .traits = {.urgent = true},
//        .send = [] { ServerApi::RequestBattleStart(5); }, .params = R"({"a":5})"},
//   });
//
// CallTable_test.cpp runs every row against the declaration of its name and
// checks that every declaration has a row.

#include <functional>
#include <string>
#include <vector>

#include "game/api/ServerApi.h"

namespace game::testing {

struct CallRow {
  const char* name;  // the declaration's name
  int32_t command = 0;
  CallTraits traits{};
  bool guarded = false;
  // Runs the builder with the row's arguments.
  std::function<void()> send;
  // What the command sends, in the order it sends it (JSON text); null for a
  // command that sends no parameters at all.
  const char* params = "{}";
  // The state the builder needs, set before each run.
  std::function<void()> setup = nullptr;
  // For a guarded call: the state in which its guard refuses.
  std::function<void()> refuse = nullptr;
  // A second run is refused while the first is pending: the two-run check
  // of the shared callback is left out.
  bool single = false;
};

struct CallRowGroup {
  const char* group;
  std::vector<CallRow> rows;
};

std::vector<CallRowGroup>& CallRowGroups();

struct CallRows {
  CallRows(const char* group, std::vector<CallRow> rows) { CallRowGroups().push_back({group, std::move(rows)}); }
};

}  // namespace game::testing
