// The screens' tests that stand on the transport's fixture see the client's
// shared popups (its tap notice, item notice and popup windows), as the
// running client registers them.

#include "game/api/NetTestFixture_test.h"
#include "game/screens/SharedPopups.h"

namespace game {
namespace {

const bool kGiven = [] {
  NetTest::clientPopups = &SharedPopups::RegisterPrefabs;
  return true;
}();

}  // namespace
}  // namespace game
