/*
 * Keeps one unowned pointer to the bar registered last and hands it out only while that bar
 * reports itself open or made, so callers must handle null.
 */
#include "game/models/DeployBarLink.h"

namespace game {

namespace {

DeployBarLink* registered = nullptr;

}  // namespace

DeployBarLink* DeployBarLink::Open() { return registered != nullptr && registered->IsBarOpen() ? registered : nullptr; }

DeployBarLink* DeployBarLink::Made() { return registered != nullptr && registered->IsBarMade() ? registered : nullptr; }

void DeployBarLink::Register(DeployBarLink* link) { registered = link; }

void DeployBarLink::Leave(DeployBarLink* link) {
  if (registered == link) registered = nullptr;
}

}  // namespace game
