/*
 * Holds the list that call declarations join during static initialisation; a function-local static
 * makes it exist before its first use.
 */
#include "game/api/ServerCall.h"

namespace game::call {

namespace {
std::vector<Listing>& Listings() {
  static std::vector<Listing> listings;
  return listings;
}
}  // namespace

const std::vector<Listing>& Catalogue() { return Listings(); }

bool List(const Listing& listing) {
  Listings().push_back(listing);
  return true;
}

}  // namespace game::call
