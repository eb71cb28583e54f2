// The demo base as the main job's first start draws it: each building in its
// kind's colour where it stands, on its footprint and the ground, framed by
// the home camera; a second start on the same data folder draws it alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/JobSummary.h"
#include "app/MainJob.h"
#include "engine/io/Screen.h"
#include "engine/math/Color32.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Services.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/demo/DemoBodyPixels_test.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ClientSession.h"
#include "game/models/SceneObjects.h"
#include "game/scene/GroundView.h"

namespace app {
namespace {

using game::ShadeOf;

// What one building shows: its kind, its colour and shape, whether its top
// shows that colour in the world's picture, and whether its footprint and
// the ground round it show there.
struct Look {
  int kind = -1;
  uint32_t colour = 0;
  float top = 0.0f;
  bool topShown = false;
  bool footprintDrawn = false;
  bool onGround = false;
  float screenX = 0.0f;
};

uint32_t Packed(const engine::Color& c) {
  return static_cast<uint32_t>(c.r * 255.0f + 0.5f) << 16 | static_cast<uint32_t>(c.g * 255.0f + 0.5f) << 8 |
         static_cast<uint32_t>(c.b * 255.0f + 0.5f);
}

std::map<std::string, Look> LooksOfTheBase() {
  std::map<std::string, Look> looks;
  engine::Camera* camera = game::SceneObjects::mainCamera.Get();
  if (camera == nullptr) return looks;
  // The army and the walkers out of the way: the buildings are looked at.
  for (game::BattleUnit* unit : engine::GameObject::FindObjectsOfType<game::BattleUnit>()) {
    unit->gameObject()->SetActive(false);
  }
  engine::RasterImage world(engine::Screen::width(), engine::Screen::height(), engine::Color32{0, 0, 0, 255});
  engine::SoftwareRaster::DrawCamera(*camera, world);
  for (const engine::Ref<game::Building>& building : game::BaseView::Instance().GetBuildings()) {
    if (!building) continue;
    const engine::GameObject& root = *building->gameObject();
    const game::DemoBody* body = game::DemoBody::Of(root);
    if (body == nullptr) continue;
    Look look;
    look.kind = body->hasBuildingKind() ? static_cast<int>(body->buildingKind()) : -1;
    look.colour = Packed(body->color());
    look.top = body->topHeight();
    // A few points over the top, some on a roof's lower steps.
    const engine::Vector3 at = root.transform()->position();
    for (float dx : {-0.3f, 0.0f, 0.3f}) {
      for (float dz : {-0.3f, 0.0f, 0.3f}) {
        const engine::Vector3 p = camera->WorldToScreenPoint(at + engine::Vector3{dx, look.top, dz});
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (p.z <= 0.0f || x < 0 || y < 0 || x >= world.width || y >= world.height) continue;
        look.topShown = look.topShown || ShadeOf(world.At(x, y), body->color());
      }
    }
    look.screenX = camera->WorldToScreenPoint(at).x;
    // The footprint shows along the building's front (the side the camera
    // looks from), between its edge and the body; the ground just before it.
    const engine::Vector3 size = root.transform()->Find(game::DemoBody::kFootprintName) != nullptr
                                     ? root.transform()->Find(game::DemoBody::kFootprintName)->localScale()
                                     : engine::Vector3::zero;
    auto shows = [&](const engine::Vector3& point, std::initializer_list<engine::Color> colours) {
      const engine::Vector3 p = camera->WorldToScreenPoint(point);
      const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      if (p.z <= 0.0f || x < 0 || y < 0 || x >= world.width || y >= world.height) return false;
      return std::any_of(colours.begin(), colours.end(), [&](const engine::Color& c) { return ShadeOf(world.At(x, y), c); });
    };
    for (float dx : {-0.25f, 0.0f, 0.25f}) {
      const float front = at.z - size.z * 0.5f;
      look.footprintDrawn = look.footprintDrawn ||
                            shows({at.x + dx * size.x, game::DemoBody::kFootprintHeight, front + 0.1f},
                                  {game::DemoBody::FootprintColor()});
      look.onGround = look.onGround || shows({at.x + dx * size.x, 0.0f, front - 0.3f},
                                             {game::GroundView::PlayableColor(), game::GroundView::LineColor(),
                                              game::GroundView::BorderColor(), game::DemoBody::FootprintColor()});
    }
    looks[root.name()] = look;
  }
  return looks;
}

class MainJobWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() /
          ("main-job-world-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A start of the client to its home base on the test's data folder.
  std::map<std::string, Look> BootAndLook() {
    game::ClientSession::Restart();
    engine::Services::Restart();
    std::FILE* lines = std::tmpfile();
    JobSummary summary(lines);
    const ParseResult parsed = ParseClientOptions({"--data-dir", (dir / "data").string(), "--no-battle"});
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::map<std::string, Look> looks;
    {
      MainJob job(parsed.options.value_or(ClientOptions{}), summary);
      EXPECT_TRUE(job.Start() && job.BootToHome()) << summary.SummaryLine();
      looks = LooksOfTheBase();
      // As a battle step would: the data folder keeps the battle's bundles.
      EXPECT_TRUE(job.InstallBattleBundle());
    }
    std::fclose(lines);
    return looks;
  }
  std::filesystem::path dir;
};

TEST_F(MainJobWorldTest, TheFirstStartDrawsEachBuildingInItsKindOnTheGroundAsALaterStartDoes) {
  const std::map<std::string, Look> first = BootAndLook();
  ASSERT_EQ(first.size(), 16u);
  float left = 1e9f, right = -1e9f;
  std::map<int, uint32_t> colourOfKind;
  for (const auto& [name, look] : first) {
    SCOPED_TRACE(name);
    // Every building of the demo base has a row, and so a kind to be drawn as.
    EXPECT_GE(look.kind, 0);
    EXPECT_TRUE(look.topShown) << "its kind's colour at its top";
    EXPECT_TRUE(look.footprintDrawn);
    EXPECT_TRUE(look.onGround);
    left = std::min(left, look.screenX);
    right = std::max(right, look.screenX);
    // One colour per kind, another for each other kind.
    const auto [at, fresh] = colourOfKind.emplace(look.kind, look.colour);
    EXPECT_EQ(at->second, look.colour);
  }
  std::map<uint32_t, int> kindOfColour;
  for (const auto& [kind, colour] : colourOfKind) EXPECT_TRUE(kindOfColour.emplace(colour, kind).second) << kind;
  // The home camera frames the built area: the buildings spread over more
  // than half the picture.
  EXPECT_GT(right - left, 0.5f * static_cast<float>(engine::Screen::width()));

  // The second start finds the bundles the first left; it draws the same
  // base, object for object (a first start that built the base before its
  // bundles were in place drew plain boxes under other names).
  const std::map<std::string, Look> second = BootAndLook();
  ASSERT_EQ(second.size(), first.size());
  for (const auto& [name, look] : first) {
    SCOPED_TRACE(name);
    const auto it = second.find(name);
    ASSERT_NE(it, second.end());
    EXPECT_EQ(it->second.kind, look.kind);
    EXPECT_EQ(it->second.colour, look.colour);
    EXPECT_EQ(it->second.top, look.top);
  }
}

}  // namespace
}  // namespace app
