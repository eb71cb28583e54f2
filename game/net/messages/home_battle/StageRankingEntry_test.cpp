/*
 * Packs one-pixel textures into a bundle and checks which badge names give an icon.
 */
#include "game/net/messages/home_battle/StageRankingEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/media/Texture2D.h"
#include "game/data/DataTestFixture_test.h"

namespace game {
namespace {

class StageRankingEntryTest : public DataTest {};

TEST_F(StageRankingEntryTest, TheBadgeLoadsOnlyForAPlainName) {
  engine::Texture2D texture(1, 1);
  // The stored names carry the prefix emblem_, while the cases below give the bare badge: badge 12
  // is looked up as emblem_12.
  engine::AssetBundleWriter writer;
  // The bundle holds every name below, so only the name check keeps an
  // icon from loading.
  for (const char* name : {"emblem_12", "emblem_a/b", "emblem_a\\b", "emblem_..", "emblem_../x"}) {
    writer.AddTexture(name, texture.EncodeToPNG());
  }
  writer.AddTextAsset("1|icons", "");
  writer.SetMainAsset("1|icons");
  WriteBundle(2, writer);
  struct Case {
    std::string badge;
    bool loads;
  };
  for (const Case& c : {Case{"12", true}, Case{"a/b", false}, Case{"a\\b", false}, Case{"..", false},
                        Case{"../x", false}, Case{"", false}}) {
    // All cases share one EXPECT line, so the trace is what names the failing badge.
    SCOPED_TRACE(c.badge);
    StageRankingEntry entry;
    entry.clanBadge = c.badge;
    EXPECT_EQ(entry.LoadIcon() != nullptr, c.loads);
  }
}

}  // namespace
}  // namespace game
