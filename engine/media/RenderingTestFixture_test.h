#pragma once
// Test support only: a fresh runtime with every rendering service at its
// defaults before and after each test.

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

class RenderingTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetRendering();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    ResetRendering();
  }

  static void ResetRendering() {
    // Shader, Graphics, GUI, Screen and RenderTexture restart with the
    // engine's services.
    Font::ResetToStart();
    RenderSettings::ResetToStart();
    SoftwareRaster::ResetToStart();
  }
};

}  // namespace engine
