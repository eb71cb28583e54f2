/*
 * Runs the overlay in a stepped runtime and reads the list of opened addresses, first without a
 * press and then after one.
 */
#include "game/ui/kit/LinkButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/Application.h"
#include "engine/media/GUI.h"
#include "engine/object/GameObject.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// The runtime's tear-down takes the opened address back with the
// application.
using LinkButtonTest = engine::RuntimeTest;

TEST_F(LinkButtonTest, TheLinkButtonOpensItsLinkWhenPressed) {
  engine::GameObject::Create("link")->AddComponent<LinkButton>();
  Step();
  EXPECT_TRUE(engine::Application::OpenedUrls().empty());
  // The button is named by its caption, the link itself; the following Step lets DrawGui see the
  // press.
  engine::GUI::PressButtonForTesting(std::string(LinkButton::kLink));
  Step();
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls().back(), LinkButton::kLink);
}

}  // namespace
}  // namespace game
