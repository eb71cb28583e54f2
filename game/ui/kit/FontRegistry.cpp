/*
 * Owns the single registry and its font slots. The registry appears on the first call to Instance
 * with its slots empty, LoadAll fills them, and GetFont maps a number to a slot. The client
 * session can drop the whole registry through ResetToStart, after which the next Instance call
 * starts again.
 */
#include "game/ui/kit/FontRegistry.h"

#include <string>

#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

std::unique_ptr<FontRegistry>& Stored() {
  static std::unique_ptr<FontRegistry> registry;
  return registry;
}

}  // namespace

FontRegistry& FontRegistry::Instance() {
  if (!Stored()) Stored().reset(new FontRegistry());
  return *Stored();
}

void FontRegistry::LoadAll() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) {
      slots_[i] = CreateFont(kFontNames[i]);
    } else {
      // Keeps the existing object, so holders of the font keep a valid pointer to it.
      slots_[i]->ReloadMaterial();
    }
  }
}

std::shared_ptr<BitmapFont> FontRegistry::GetFont(int32_t fontNumber) const {
  // Number 0 is a normal request for no font, so it logs nothing.
  if (fontNumber == 0) return nullptr;
  if (fontNumber < 0 || fontNumber > kFontCount) {
    engine::Debug::LogError("FontRegistry: there is no font number " + std::to_string(fontNumber));
    return nullptr;
  }
  // Numbers start at 1 and slots at 0: font 13 is in slot 12.
  return slots_[static_cast<size_t>(fontNumber - 1)];
}

std::shared_ptr<BitmapFont> FontRegistry::CreateFont(std::string_view name) {
  return std::make_shared<BitmapFont>(name);
}

// References obtained from Instance end here, while fonts still held by others live on through
// their shared pointers.
void FontRegistry::ResetToStart() { Stored().reset(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::FontRegistry, &FontRegistry::ResetToStart);
}  // namespace

}  // namespace game
