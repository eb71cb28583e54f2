/*
 * Two file-level values override the engine's screen size. SetResolution fills them before it
 * calls the engine, so the getters give the requested size at once.
 */
#include "game/core/ScreenResolution.h"

#include <string>

#include "engine/io/Screen.h"
#include "engine/log/Debug.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

int32_t g_forcedWidth = 0;
int32_t g_forcedHeight = 0;

}  // namespace

// Width and height fall back separately: zero or less means the engine's value.
int32_t ScreenResolution::GetWidth() { return g_forcedWidth > 0 ? g_forcedWidth : engine::Screen::width(); }

int32_t ScreenResolution::GetHeight() { return g_forcedHeight > 0 ? g_forcedHeight : engine::Screen::height(); }

void ScreenResolution::SetResolution(int32_t width, int32_t height) {
  engine::Debug::Log("Screen resolution set to " + std::to_string(width) + " x " + std::to_string(height));
  g_forcedWidth = width;
  g_forcedHeight = height;
  engine::Screen::SetResolution(width, height, true);
}

// Drops the override only; the engine's own resolution is not changed back.
void ScreenResolution::ResetToStart() {
  g_forcedWidth = 0;
  g_forcedHeight = 0;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ScreenResolution, &ScreenResolution::ResetToStart);
}  // namespace

}  // namespace game
