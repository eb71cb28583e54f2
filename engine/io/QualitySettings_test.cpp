#include "engine/io/QualitySettings.h"

#include <gtest/gtest.h>

#include "engine/io/IoTestFixture_test.h"

namespace engine {
namespace {

using QualitySettingsTest = IoTestFixture;

TEST_F(QualitySettingsTest, LevelStaysWithinTheNames) {
  const struct {
    int32_t asked, kept;
  } cases[] = {{0, 0}, {5, 5}, {6, 5}, {-1, 0}, {INT32_MAX, 5}, {INT32_MIN, 0}};
  for (const auto& c : cases) {
    QualitySettings::SetQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.kept) << c.asked;
  }

  QualitySettings::SetQualityLevel(5);
  QualitySettings::SetNames({"Low", "High"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::names().size(), 2u);
}

}  // namespace
}  // namespace engine
