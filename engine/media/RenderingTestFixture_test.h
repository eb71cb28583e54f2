#pragma once
// Test support only: a fresh runtime with every rendering service at its
// defaults before and after each test (the rendering services restart with
// the engine's services).

#include "engine/io/Screen.h"
#include "engine/media/Font.h"
#include "engine/media/GUI.h"
#include "engine/media/Graphics.h"
#include "engine/media/RenderSettings.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Shader.h"
#include "engine/media/SoftwareRaster.h"
#include "testing/RuntimeFixture.h"

namespace engine {

using RenderingTest = RuntimeTest;

}  // namespace engine
