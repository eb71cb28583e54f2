/*
 * Checks that a saved report survives encoding, decoding and a trip through the disk, and that
 * damaged files are refused with an error naming the damaged part. Most tests start from Sample,
 * encode it, and change one spot of the text with Replaced, so one fault at a time reaches Decode.
 * ExpectEachRefused then runs a table of such files. The altered strings are spelled out from
 * Sample's values and the header's line format, so a change to either means changing the tables
 * too.
 */
#include "app/SavedReport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"

namespace app {
namespace {

// Stars and destruction sit at the top of their ranges, so the refusal tests need only add one (4
// and 101) to leave them. The final hash has its top bit set, which a signed 64-bit reading would
// not hold.
SavedReport Sample() {
  SavedReport s;
  // The length is given because the text holds a zero byte: 6 + 1 + 4 + 1 + 5 = 17. Without it the
  // string would end after "with", at 11 bytes, and neither the embedded zero nor the header's
  // "report 17" would be tested.
  s.report = std::string("report\nwith\0bytes", 17);
  s.outcome = BattleOutcome{656, 0x0123456789abcdefull, 0xfedcba9876543210ull, 3, 100, {120, 80, 0}};
  s.map = "map_outpost";
  return s;
}

// A file's bytes with the first `from` changed to `to`.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  // `from` has to occur in the bytes. If it does not, find gives npos and replace throws
  // std::out_of_range, so a pattern that no longer fits the encoding fails its test instead of
  // passing the file on unchanged.
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

// Each damaged file is refused, its error naming what is wrong.
struct Damaged {
  std::string bytes;
  // A fragment the error must contain, and also the label printed when the case is accepted. For
  // header lines it is the line's key in brackets.
  const char* names;
};
void ExpectEachRefused(const std::vector<Damaged>& cases) {
  for (const Damaged& c : cases) {
    // A fresh string for each case, so the text left by one refusal cannot satisfy the check of
    // the next.
    std::string error;
    EXPECT_FALSE(SavedReport::Decode(c.bytes, error)) << c.names;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
  }
}

TEST(SavedReportTest, RoundTripsWithItsOutcomeAndTakesABareReport) {
  const SavedReport s = Sample();
  const std::string bytes = s.Encode();
  // Pins the exact text and order of the first three lines, which a round trip alone would not
  // notice changing.
  EXPECT_TRUE(bytes.starts_with("vesker battle report 1\nframes 656\nticks 0123456789abcdef\n")) << bytes;
  std::string error;
  const auto back = SavedReport::Decode(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->report, s.report);
  ASSERT_TRUE(back->outcome);
  EXPECT_EQ(*back->outcome, *s.outcome);
  EXPECT_EQ(back->map, "map_outpost");
  // A base battle's report has no map line.
  SavedReport base = Sample();
  // An empty name stands for no map: the file must decode with the name still empty, although a
  // map line with nothing after its key is refused below.
  base.map.clear();
  const auto noMap = SavedReport::Decode(base.Encode(), error);
  ASSERT_TRUE(noMap) << error;
  EXPECT_EQ(noMap->map, "");

  const auto bare = SavedReport::Decode("{\"a\":1}", error);
  ASSERT_TRUE(bare) << error;
  EXPECT_EQ(bare->report, "{\"a\":1}");
  EXPECT_FALSE(bare->outcome);
  // No bytes at all are refused, not taken as a bare report of length zero.
  EXPECT_FALSE(SavedReport::Decode("", error));
}

TEST(SavedReportTest, RefusesADamagedHeader) {
  const std::string good = Sample().Encode();
  auto replaced = [&good](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
  // The cases cover a wrong key, a value out of range, too few values and bad digits. Replacing
  // the last byte keeps the count at 17, so only the digest can catch it, while dropping that byte
  // leaves 16 and trips the count first. The twenty-digit count is above the largest 64-bit
  // number, so it must fail as a number before it is compared with anything.
  ExpectEachRefused({
      {replaced("frames 656", "frames -1"), "(frames)"},
      {replaced("frames 656", "frame 656"), "(frames)"},
      {replaced("ticks 0123456789abcdef", "ticks 0123456789abcdeg"), "(ticks)"},
      {replaced("ticks 0123456789abcdef", "ticks 123"), "(ticks)"},
      {replaced("stars 3", "stars 4"), "(stars)"},
      {replaced("destruction 100", "destruction 101"), "(destruction)"},
      {replaced("loot 120 80 0", "loot 120 80"), "(loot)"},
      {replaced("loot 120 80 0", "loot 120 -80 0"), "(loot)"},
      // The map names a file the replay opens: no path in it.
      {replaced("map map_outpost", "map ../../etc/passwd"), "(map)"},
      {replaced("map map_outpost", "map "), "(map)"},
      {replaced("map map_outpost", "map " + std::string(65, 'm')), "(map)"},
      {good.substr(0, good.size() - 1) + "X", "do not match the digest"},
      {replaced("digest ", "digest x"), "(digest)"},
      {replaced("report 17", "report 18"), "holds 17 report bytes, its header says 18"},
      {replaced("report 17", "report 99999999999999999999"), "(report)"},
      {good.substr(0, good.size() - 1), "holds 16 report bytes"},
      {good.substr(0, good.find("report 17")), "(report)"},
  });
}

// A wave-defence stage's file carries its start record beside the report:
// the stage, its drop area (an earlier client's), the base's buildings and
// their states, its garrisons and presets, the presets' queue and the set-up's pickups; a
// damaged one refuses the file as any damaged header line does.
TEST(SavedReportTest, AWaveStagesStartRoundTripsAndADamagedOneIsRefused) {
  SavedReport wave = Sample();
  wave.map.clear();
  // The values are positional and follow the order of SavedWaveStart's fields, so moving a field
  // there shifts them here. They include a negative centre, a garrison without units and the same
  // building queued twice, all of which must come back unchanged. The two states at the end match
  // the two buildings of the layout.
  wave.waveStart = SavedWaveStart{1, 130, 48, std::array<int32_t, 3>{25, -3, 12},
                                  {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0}},
                                  {{{7, 4, 20}, {{1, 2, 3}}}, {{8, 0, 20}, {}}},
                                  {{{10, 0, 0}, {{1, 1, 1}, {4, 1, 2}}}},
                                  {10, 10},
                                  {{2, 1, 1, 30, 0, 0, 0}},
                                  {1, 2}};
  std::string error;
  const auto back = SavedReport::Decode(wave.Encode(), error);
  ASSERT_TRUE(back) << error;
  ASSERT_TRUE(back->waveStart);
  EXPECT_EQ(*back->waveStart, *wave.waveStart);
  EXPECT_EQ(back->report, wave.report);
  SavedReport noDrops = wave;
  noDrops.waveStart->dropArea.reset();
  const auto without = SavedReport::Decode(noDrops.Encode(), error);
  ASSERT_TRUE(without && without->waveStart) << error;
  EXPECT_FALSE(without->waveStart->dropArea);
  // An earlier client's file has no building states: all idle.
  const auto stateless = SavedReport::Decode(Replaced(wave.Encode(), "wave-states 2 1 2\n", ""), error);
  ASSERT_TRUE(stateless && stateless->waveStart) << error;
  EXPECT_TRUE(stateless->waveStart->layoutStates.empty());
  EXPECT_FALSE(SavedReport::Decode(Sample().Encode(), error)->waveStart) << "a battle of another kind has none";

  const std::string good = wave.Encode();
  auto replaced = [&good](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
  // Counts must agree with what follows them. Three buildings would need 33 integers where the
  // line has 22. A first garrison claiming two units would take 8 0 20 as its second, leaving a
  // lone 0 for the next garrison. One state is consistent in itself but does not fit two
  // buildings. Unlike the states line, the presets line may not be left out.
  ExpectEachRefused({
      {replaced("wave 1 130 48\n", "wave -1 130 48\n"), "(wave)"},
      {replaced("wave 1 130 48\n", "wave 1 130\n"), "(wave)"},
      {replaced("wave 1 130 48\n", "wave 1 -2 48\n"), "(wave)"},
      {replaced("wave-drops 25 -3 12", "wave-drops 25 -3"), "(wave-drops)"},
      {replaced("wave-drops 25 -3 12", "wave-drops 25  12"), "(wave-drops)"},
      {replaced("wave-layout 2 ", "wave-layout 3 "), "(wave-layout)"},
      {replaced("wave-layout 2 1 2", "wave-layout 2 x 2"), "(wave-layout)"},
      {replaced("wave-layout 2 ", "wave-layout 99999999999 "), "(wave-layout)"},
      {replaced("wave-layout", "wave-plan"), "(wave-layout)"},
      {replaced("wave-states 2 1 2", "wave-states 1 1"), "(wave-states)"},
      {replaced("wave-states 2 1 2", "wave-states 2 1 x"), "(wave-states)"},
      {replaced("wave-garrisons 2 7 4 20 1 1 2 3 ", "wave-garrisons 2 7 4 20 2 1 2 3 "), "(wave-garrisons)"},
      {replaced("wave-presets 1 10 0 0 2 1 1 1 4 1 2", "wave-presets 1 10 0 0 2 1 1 1 4 1 2 5"), "(wave-presets)"},
      {replaced("wave-presets 1 10 0 0 2 1 1 1 4 1 2\n", ""), "(wave-presets)"},
      {replaced("wave-queue 2 10 10", "wave-queue 3 10 10"), "(wave-queue)"},
      {replaced("wave-queue 2 10 10", "wave-queue 2 10 x"), "(wave-queue)"},
      {replaced("wave-pickups 1 2 1 1 30 0 0 0", "wave-pickups 1 2 1 1 30 0 0"), "(wave-pickups)"},
      {replaced("wave-pickups 1 2 1 1 30 0 0 0", "wave-pickups 2 2 1 1 30 0 0 0"), "(wave-pickups)"},
  });
}

// The digests are FNV-1a from the standard 64-bit offset basis; a file an
// earlier client saved with the basis one digit short is refused, saying so.
TEST(SavedReportTest, DigestsStartFromTheStandardBasisAndAnEarlyFileIsRefused) {
  // A second FNV-1a kept apart from the code under test, so the two can disagree. Each byte is
  // mixed in before the multiplication, and the product wraps at 64 bits. The unsigned char
  // matters: a signed one would extend its sign over the upper bits for bytes from 0x80 up.
  const auto fnv = [](const std::string& bytes, uint64_t h) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
  };
  // The published test vector: FNV-1a of "a".
  EXPECT_EQ(fnv("a", 14695981039346656037ull), 0xaf63dc4c8601ec8cull);
  // With no ticks nothing is mixed in, so the result is the starting basis itself.
  EXPECT_EQ(BattleOutcome::Digest({}), 14695981039346656037ull);
  const SavedReport s = Sample();
  std::string bytes = s.Encode();
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(fnv(s.report, 14695981039346656037ull)));
  EXPECT_NE(bytes.find(std::string("digest ") + digest + "\n"), std::string::npos) << bytes;

  char early[17];
  std::snprintf(early, sizeof early, "%016llx", static_cast<unsigned long long>(fnv(s.report, 1469598103934665603ull)));
  // Sixteen digits replace sixteen, so the digest line is all that differs from a good file.
  bytes.replace(bytes.find(digest), 16, early);
  std::string error;
  EXPECT_FALSE(SavedReport::Decode(bytes, error));
  EXPECT_NE(error.find("saved by an earlier client"), std::string::npos) << error;
}

TEST(SavedReportTest, SavesWholeAndLoadsBack) {
  // The process id in the name keeps test runs going on at once out of each other's folder.
  const std::string dir = (std::filesystem::temp_directory_path() / ("saved-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(Sample().Save(dir + "/r.report", error)) << error;
  const auto back = SavedReport::Load(dir + "/r.report", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->report, Sample().report);
  // Save does not create missing folders; it reports the failure.
  EXPECT_FALSE(Sample().Save(dir + "/no/such/folder/r.report", error));
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
  EXPECT_FALSE(SavedReport::Load(dir + "/missing", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(SavedReportTest, TheDigestSeesEveryTickAndItsOrder) {
  EXPECT_EQ(BattleOutcome::Digest({1, 2, 3}), BattleOutcome::Digest({1, 2, 3}));
  EXPECT_NE(BattleOutcome::Digest({1, 2, 3}), BattleOutcome::Digest({1, 3, 2}));
  EXPECT_NE(BattleOutcome::Digest({1, 2, 3}), BattleOutcome::Digest({1, 2}));
  // Both hashes consist of one byte of 1 and seven of 0, so only the byte's position tells them
  // apart.
  EXPECT_NE(BattleOutcome::Digest({1ull << 56}), BattleOutcome::Digest({1}));
}

}  // namespace
}  // namespace app
