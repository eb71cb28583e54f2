// The footprint frame centres itself over the cells and moves its edges out.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/FootprintFrame.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using FootprintFrameTest = engine::RuntimeTest;

// With the default edge offset of 0.5, the right edge sits at 3 / 2 + 0.5 = 2 and the near edge at
// -(2 / 2) - 0.5 = -1.5.
TEST_F(FootprintFrameTest, AThreeByTwoFrame) {
  engine::GameObject* object = engine::GameObject::Create("frame");
  object->SetActive(false);
  for (const char* name : FootprintFrame::kPieceNames) engine::GameObject::Create(name, object->transform());
  auto* frame = object->AddComponent<FootprintFrame>();
  // Activation comes before Layout because the pieces must have been found by then; the children
  // already exist under their expected names.
  object->SetActive(true);
  frame->Layout(3, 2, 10.0f, 7.0f, 4.0f);
  // The centre is 10 + 3 / 2 = 11.5 and 4 + 2 / 2 = 5; the y of 7 leaves no trace.
  EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(11.5f, 0.0f, 5.0f));
  EXPECT_EQ(object->transform()->Find("edge_right")->localPosition(), engine::Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(object->transform()->Find("edge_near")->localPosition(), engine::Vector3(0.0f, 0.0f, -1.5f));
  frame->SetVisible(false);
  EXPECT_FALSE(frame->IsVisible());
}

}  // namespace
}  // namespace game
