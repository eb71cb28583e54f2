#include "game/screens/catalogue/HubScreen.h"

#include "game/ui/kit/Element2D.h"

namespace game {

void HubScreen::RemoveTimedOffer() {
  if (timedOfferElement) timedOfferElement->SetVisible(false);
  if (!storeEntries.empty() && storeEntries.front().kind == kTimedOfferKind) storeEntries.erase(storeEntries.begin());
  BuildStoreTab();
}

}  // namespace game
