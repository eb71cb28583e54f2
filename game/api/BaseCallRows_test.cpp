// The table rows of the base-building calls and of the other calls outside
// the call groups of their own.

#include "game/api/CallTable_test.h"

namespace game::testing {
namespace {

const CallRows kRows("base", {
    {.name = "RequestEntries",
     .command = 140037,
     .send = [] { ServerApi::RequestEntries(); },
     .params = R"({"kind":0,"user_id":"user-1"})"},
});

}  // namespace
}  // namespace game::testing
