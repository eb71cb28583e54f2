/*
 * Checks the pool of temporary render textures and the record of blits. One test takes, releases
 * and retakes textures while watching two counts, those in use and those the pool holds; the other
 * sends an image through two temporaries to the screen and reads the steps back from Graphics.
 * Each gives back the temporaries it takes.
 */
#include "engine/media/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/media/Graphics.h"
#include "engine/media/RenderingTestFixture_test.h"

namespace engine {
namespace {

using RenderTextureTest = RenderingTest;

TEST_F(RenderTextureTest, TemporariesComeFromAPoolAndShowLeaks) {
  RenderTexture* a = RenderTexture::GetTemporary(256, 128);
  RenderTexture* b = RenderTexture::GetTemporary(256, 128);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "a texture in use is not handed out twice";
  EXPECT_EQ(a->width(), 256);
  EXPECT_EQ(a->height(), 128);
  EXPECT_EQ(a->depth(), 0);
  EXPECT_EQ(a->format(), RenderTextureFormat::Default);
  EXPECT_TRUE(a->IsCreated());
  EXPECT_EQ(RenderTexture::temporariesInUse(), 2);

  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(a);  // twice is harmless
  EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
  EXPECT_EQ(RenderTexture::GetTemporary(256, 128), a) << "a released texture of the same kind is reused";
  RenderTexture* other = RenderTexture::GetTemporary(256, 128, 16, RenderTextureFormat::RGB565);
  EXPECT_NE(other, a);
  // Three, not four: a, b and other. The second request for 256 by 128 got a back, so it added
  // nothing to the pool.
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), 3);

  for (RenderTexture* t : {a, b, other}) RenderTexture::ReleaseTemporary(t);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  // A texture the caller made is not the pool's to take back.
  RenderTexture own(64, 64, 16);
  RenderTexture::ReleaseTemporary(&own);
  // Exactly one, for own. The second release of a further up counts here too, so it must have
  // logged no warning.
  EXPECT_EQ(log().Count(LogType::Warning), 1u);

  // A size of 0 (a quarter of a tiny source) is raised to 1, with an error.
  RenderTexture* tiny = RenderTexture::GetTemporary(0, 3);
  EXPECT_EQ(tiny->width(), 1);
  EXPECT_EQ(log().Count(LogType::Error), 1u);
  RenderTexture::ReleaseTemporary(tiny);

  // A pooled texture its user destroyed is never handed out again.
  RenderTexture* doomed = RenderTexture::GetTemporary(32, 32);
  RenderTexture::ReleaseTemporary(doomed);
  // Destroyed while it lies released in the pool, so the next request for 32 by 32 would match it
  // if dead entries were not passed over.
  Object::DestroyImmediate(doomed);
  RenderTexture* fresh = RenderTexture::GetTemporary(32, 32);
  EXPECT_TRUE(fresh->alive());
  RenderTexture::ReleaseTemporary(fresh);
}

TEST_F(RenderTextureTest, BlitsAreRecordedAndMakeTheDestinationActive) {
  RenderTexture source(1024, 768, 24);
  Material material(Shader::Find("Unlit/Texture"));
  RenderTexture* a = RenderTexture::GetTemporary(256, 192);
  RenderTexture* b = RenderTexture::GetTemporary(256, 192);

  Graphics::Blit(&source, b, &material, 1);
  EXPECT_EQ(RenderTexture::active(), b);
  Graphics::BlitMultiTap(b, a, &material, {{0.0f, 0.0f}, {1.5f, -1.5f}});
  Graphics::Blit(a, nullptr);
  EXPECT_EQ(RenderTexture::active(), nullptr);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(b);

  const auto& blits = Graphics::blits();
  // The entries are read by index below, so a wrong count has to end the test here.
  ASSERT_EQ(blits.size(), 3u);
  EXPECT_EQ(blits[0].source.Get(), &source);
  EXPECT_EQ(blits[0].destination.Get(), b);
  EXPECT_EQ(blits[0].material.Get(), &material);
  EXPECT_EQ(blits[0].pass, 1);
  EXPECT_EQ(blits[1].offsets, (std::vector<Vector2>{{0.0f, 0.0f}, {1.5f, -1.5f}}));
  EXPECT_TRUE(blits[2].toScreen);
  EXPECT_FALSE(blits[2].material);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);

  // The pass carries the loop index, which tells the kept blits apart. With the three above,
  // kMaxRecorded + 8 blits are made, eight more than fit, so passes 5 to kMaxRecorded + 4 remain.
  for (size_t i = 0; i < Graphics::kMaxRecorded + 5; ++i) Graphics::Blit(&source, nullptr, &material, static_cast<int>(i));
  const auto& kept = Graphics::blits();
  ASSERT_EQ(kept.size(), Graphics::kMaxRecorded) << "the record keeps the latest blits";
  // Oldest first: the three blits above and the loop's first five are gone.
  EXPECT_EQ(kept[0].pass, 5);
  EXPECT_EQ(kept.back().pass, static_cast<int>(Graphics::kMaxRecorded + 4));
  for (size_t i = 1; i < kept.size(); ++i) ASSERT_EQ(kept[i].pass, kept[i - 1].pass + 1) << i;
}

}  // namespace
}  // namespace engine
