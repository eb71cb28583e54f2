/*
 * Checks the reading chain from the block cipher up to whole files, and then the separate check of
 * built-in resources. The first groups call static functions on bytes in hand; the later ones
 * write a bundle 0 and go through DataTable::Read, so loading, hash check, deciphering and
 * decoding run together. TablePacker serves as the writing side, and the two byte helpers build
 * forms by hand, such as broken headers. Tests that replace the data and need the new manifest
 * call GameDataRegistry::ResetRegistry in between, because the cached one would otherwise judge
 * the new files.
 */
#include "game/data/DataTable.h"

#include <gtest/gtest.h>

#include "game/data/DataFileKeys.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/ResourceFileCheck.h"
#include "game/data/TableCipher.h"
#include "game/data/TablePacker.h"

namespace game {
namespace {

// Shifting the value as unsigned gives the plain bit pattern, so -1 becomes four FF bytes, which
// the decoder reads back as -1.
std::string Int32Bytes(int32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
  return out;
}

// Takes raw units, not UTF-8, so a test can place half a surrogate pair: 0xD83D becomes 3D D8.
std::string Utf16Le(std::u16string_view units) {
  std::string out;
  for (char16_t u : units) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

// ---- cipher ----

TEST(TableCipherTest, MatchesThePublishedVectorAndInvertsIt) {
  const TableCipher::Key zero{};
  const auto [a, b] = TableCipher::EncipherBlock(0, 0, zero);
  // A round trip alone would also pass for a wrong cipher that undoes itself, so the output words
  // are pinned too.
  EXPECT_EQ(a, 0xDEE9D4D8u);
  EXPECT_EQ(b, 0xF7131ED9u);
  EXPECT_EQ(TableCipher::DecipherBlock(a, b, zero), (TableCipher::Block{0, 0}));

  const TableCipher::Key& key = TableCipher::key();
  EXPECT_EQ(key, DataFileKeys::kTableKey);
  // Pairing v with ~v keeps the two halves different, so a cipher that swapped them on the way
  // back would fail. The values include both extremes and the top bit alone.
  for (uint32_t v : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x12345678u}) {
    const auto [x, y] = TableCipher::EncipherBlock(v, ~v, key);
    EXPECT_NE(std::make_pair(x, y), std::make_pair(v, ~v));
    EXPECT_EQ(TableCipher::DecipherBlock(x, y, key), (TableCipher::Block{v, ~v}));
  }
}

TEST(TableCipherTest, EncryptPadsToWholeBlocksAndDecryptKeepsTheLength) {
  // Pairs of plain length and sealed length. Empty input still makes one block, while 8 and 16
  // bytes fill their blocks and get no extra one.
  const std::pair<size_t, size_t> lengths[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
  for (const auto& [in, out] : lengths) {
    std::string plain;
    // None of these bytes is 0 for i up to 16, so content cannot be mistaken for padding.
    for (size_t i = 0; i < in; ++i) plain.push_back(static_cast<char>(i * 37 + 1));
    const std::string sealed = TableCipher::Encrypt(plain);
    EXPECT_EQ(sealed.size(), out) << in;
    // The sealed form does not record the plain length, so the padding comes back as well. The
    // table decoder copes because its cell count tells it where to stop.
    const std::string opened = TableCipher::Decrypt(sealed);
    ASSERT_EQ(opened.size(), out);
    EXPECT_EQ(opened.substr(0, in), plain);
    EXPECT_EQ(opened.substr(in), std::string(out - in, '\0')) << "padding is zero bytes";
  }
}

TEST(TableCipherTest, LongInputsAreBlockByBlockXtea) {
  // Enough blocks for the grouped path and a tail: every block must equal
  // the single-block cipher of the published algorithm.
  std::string plain;
  // 157 bytes are 19 whole blocks and 5 bytes over, sealed as 20 blocks with 3 zero bytes added;
  // padded below rebuilds exactly that input.
  for (int i = 0; i < 8 * 19 + 5; ++i) plain.push_back(static_cast<char>(i * 131 + 7));
  const std::string sealed = TableCipher::Encrypt(plain);
  ASSERT_EQ(sealed.size(), 8u * 20);
  const std::string opened = TableCipher::Decrypt(sealed);
  EXPECT_EQ(opened.substr(0, plain.size()), plain);
  std::string padded = plain + std::string(3, '\0');
  // No block depends on the one before it, so each sealed block can be recomputed from its own 8
  // bytes.
  for (size_t p = 0; p < padded.size(); p += 8) {
    const auto [a, b] = TableCipher::EncipherBlock(TableCipher::ReadWord(padded, p), TableCipher::ReadWord(padded, p + 4),
                                                   TableCipher::key());
    EXPECT_EQ(TableCipher::ReadWord(sealed, p), a) << p;
    EXPECT_EQ(TableCipher::ReadWord(sealed, p + 4), b) << p;
  }
}

TEST(TableCipherTest, AShortLastBlockIsReadZeroPaddedAndWrittenInPart) {
  std::string bytes = "ABCDEFGHIJKLM";  // 13 bytes: one block and five bytes
  const std::string opened = TableCipher::Decrypt(bytes);
  ASSERT_EQ(opened.size(), 13u);
  // Bytes past the end read as 0.
  const auto [w0, w1] =
      TableCipher::DecipherBlock(TableCipher::ReadWord("IJKLM", 0), TableCipher::ReadWord("IJKLM", 4), TableCipher::key());
  std::string expected(8, '\0');
  TableCipher::WriteWord(w0, expected, 0);
  TableCipher::WriteWord(w1, expected, 4);
  // The tail is deciphered as a full block, but only its first 5 bytes fit: 13 bytes in, 13 bytes
  // out. A cut file therefore does not grow.
  EXPECT_EQ(opened.substr(8), expected.substr(0, 5));
  // Words are little-endian and the two absent bytes count as 0, so 01 02 reads as 0x00000201.
  EXPECT_EQ(TableCipher::ReadWord("\x01\x02", 0), 0x0201u);
}

// ---- content hash and manifest ----

TEST(ContentHashTest, StartsFromItsStartValueAndSeesBytePositions) {
  // With no bytes neither the pair loop nor the tail step runs, so the start value is the result.
  EXPECT_EQ(DataTable::ComputeContentHash(""), DataFileKeys::kContentHashStart);
  // The length is passed explicitly because a zero byte would otherwise end the string early.
  EXPECT_NE(DataTable::ComputeContentHash(std::string("\x01\x00", 2)),
            DataTable::ComputeContentHash(std::string("\x00\x01", 2)));
  EXPECT_NE(DataTable::ComputeContentHash("a"), DataTable::ComputeContentHash("b"));
  // A zero byte at the end still changes the hash, since the shifted copies of h are folded in
  // whatever the byte is.
  EXPECT_NE(DataTable::ComputeContentHash("ab"), DataTable::ComputeContentHash(std::string("ab\0", 3)));
}

TEST(ContentHashTest, KnownAnswersWorkedOutByHand) {
  // From start 0x2D4F6A83 and shifts 3, 7, 11, 5: an even byte folds in
  // (h >> 3) ^ (h << 7) ^ b; an odd byte folds in NOT(((h << 11) | b) ^ (h >> 5)).
  const std::pair<std::string, uint64_t> cases[] = {
      {"a", 0x168F53C632ull},
      {"ab", 0xFFFF4B935AE7379Eull},
      {"abc", 0x1FA56B4C42201E0Eull},
      {std::string(2, '\0'), 0xFFFF4B935AE43F9Eull},
  };
  // For "a": 0x2D4F6A83 ^ 0x05A9ED50 ^ 0x16A7B54180 ^ 0x61 = 0x168F53C632. The NOT of the odd step
  // then sets the high bits, hence the leading FFFF for "ab"; a 32-bit state would fail here.
  // "abc" also covers the unpaired last byte.
  for (const auto& [bytes, hash] : cases) EXPECT_EQ(DataTable::ComputeContentHash(bytes), hash) << bytes;
}

TEST(HashManifestTest, ParsesSignedValuesSkippingEmptyPieces) {
  // The cases cover an empty piece in the middle and at the front, white space around a value, the
  // lowest 64-bit number, and one above the highest, which is refused. After a failure the values
  // read so far remain, so the 7 behind "x" is absent.
  struct Case {
    std::string_view text;
    bool ok;
    std::vector<int64_t> values;
  } cases[] = {
      {"12#-5##7", true, {12, -5, 7}},
      {"#12#7\n", true, {12, 7}},
      {" +3 #\t-9223372036854775808#", true, {3, INT64_MIN}},
      {"", true, {}},
      {"12#x#7", false, {12}},
      {"1#9223372036854775808", false, {1}},
  };
  for (const Case& c : cases) {
    std::vector<int64_t> values;
    EXPECT_EQ(DataTable::ParseManifest(c.text, values), c.ok) << c.text;
    EXPECT_EQ(values, c.values) << c.text;
  }
}

// ---- plain form ----

TEST(PlainFormTest, CellsAreLengthPrefixedUtf16InRowOrder) {
  // 127 is the last length that fits one byte. 128 has a low group of 0 with the continue bit (80)
  // and then 1; 400 is 3 * 128 + 16, so 90 03. The largest 32-bit value fills four groups of 7
  // bits and leaves 4 bits, the final 0F.
  EXPECT_EQ(TablePacker::EncodeLength(0), std::string(1, '\0'));
  EXPECT_EQ(TablePacker::EncodeLength(127), "\x7F");
  EXPECT_EQ(TablePacker::EncodeLength(128), "\x80\x01");
  EXPECT_EQ(TablePacker::EncodeLength(400), "\x90\x03");
  EXPECT_EQ(TablePacker::EncodeLength(0xFFFFFFFFu), "\xFF\xFF\xFF\xFF\x0F");

  // 200 characters take 400 bytes of UTF-16, and a length above 127 needs two bytes, giving 402.
  const std::string longCell = TablePacker::EncodeCell(std::string(200, 'x'));
  EXPECT_EQ(longCell.size(), 402u);
  EXPECT_EQ(longCell.substr(0, 2), "\x90\x03");

  // A character above U+FFFF is a surrogate pair: 4 bytes.
  EXPECT_EQ(TablePacker::EncodeCell("a\xF0\x9F\x98\x80"), std::string("\x06") + Utf16Le(u"a\U0001F600"));

  // "Grüße" leaves the decoder's ASCII run after two letters, the empty cell is a lone length
  // byte, and the last cell starts with a surrogate pair.
  const TableGrid grid = {{"a", "b", "c"}, {"Grüße", "", "\xF0\x9F\x98\x80!"}};
  std::string error;
  auto plain = DataTable::DecodePlain(TablePacker::EncodePlain(grid), error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->rows, 2);
  EXPECT_EQ(plain->columns, 3);
  EXPECT_EQ(plain->cells, (std::vector<std::string>{"a", "b", "c", "Grüße", "", "\xF0\x9F\x98\x80!"}));
}

TEST(PlainFormTest, LoneSurrogatesDecodeAsReplacementCharacters) {
  // The high half is followed by a plain letter and the low half by nothing. Each becomes one
  // U+FFFD (EF BF BD), and the "y" must survive, so a failed pairing may not swallow the next
  // unit.
  const std::string units = Utf16Le(std::u16string{u'x', char16_t(0xD83D), u'y', char16_t(0xDE00)});
  const std::string plain = Int32Bytes(1) + Int32Bytes(1) + TablePacker::EncodeLength(8) + units;
  std::string error;
  auto table = DataTable::DecodePlain(plain, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->cells[0], "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(PlainFormTest, RefusesWhatTheBytesCannotHold) {
  const std::string oneCell = Int32Bytes(1) + Int32Bytes(1);
  // Each input is built to get past the earlier checks and fail at one. 0x10000 by 0x10000 would
  // be 0 cells in 32 bits. The six-byte length has spare zeros behind it so that the end of data
  // is not reported first. FF FF FF FF 0F is a well-formed length, 4294967295, but far more than
  // the bytes left.
  const std::pair<std::string, std::string_view> cases[] = {
      {std::string("\x01\x00\x00\x00\x01\x00", 6), "shorter than its header"},
      {Int32Bytes(-1) + Int32Bytes(1), "negative"},
      {Int32Bytes(1) + Int32Bytes(-3), "negative"},
      {Int32Bytes(0x10000) + Int32Bytes(0x10000) + std::string(16, '\0'), "more cells"},
      {Int32Bytes(2) + Int32Bytes(1) + std::string(1, '\0'), "more cells"},
      // Rows without columns hold no cells, so no byte count bounds them.
      {Int32Bytes(0x7FFFFFFF) + Int32Bytes(0) + std::string(2, '\0'), "rows but no columns"},
      {Int32Bytes(1) + Int32Bytes(0), "rows but no columns"},
      {oneCell + "\x04" + "ab", "past the end"},
      {oneCell + "\x03" + "abc", "odd byte count"},
      {oneCell + "\x80\x80", "past the end"},
      {oneCell + "\x80\x80\x80\x80\x80\x01" + std::string(8, '\0'), "more than five bytes"},
      {oneCell + "\xFF\xFF\xFF\xFF\x0F", "past the end"},
  };
  for (const auto& [plain, reason] : cases) {
    std::string error;
    EXPECT_FALSE(DataTable::DecodePlain(plain, error)) << reason;
    // The reason is compared as well, since a refusal by some other check would hide that the
    // intended one no longer works.
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// ---- reading files from bundle 0 ----

class DataTableTest : public DataTest {};

TEST_F(DataTableTest, ReadsAPackedTableCellForCell) {
  const TableGrid grid = {{"1", "Ünïcode ✓", " -12 "}, {"2", "", "3.5e2"}};
  WriteTable("units", grid);
  DataTable table;
  table.Read("units");
  ASSERT_EQ(table.status(), DataTable::ReadStatus::Loaded);
  ASSERT_EQ(table.rowCount(), 2);
  ASSERT_EQ(table.columnCount(), 3);
  for (int32_t r = 0; r < 2; ++r) {
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(table.GetString(r, c), grid[r][c]) << r << "," << c;
  }
  // The stored text keeps its spaces, as the loop above shows; only the number parser skips them.
  EXPECT_EQ(table.GetShort(0, 2), -12);
  EXPECT_FLOAT_EQ(table.GetFloat(1, 2), 350.0f);
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(DataTableTest, EmptyAndOutOfRangeCellsLogAndReadAsZero) {
  WriteTable("t", {{"", "7"}});
  DataTable table;
  table.Read("t");
  EXPECT_EQ(table.GetInt(0, 0), 0);
  EXPECT_EQ(Errors(), 1u) << "an empty cell logs once";
  // The log is emptied between steps so that each count belongs to one call.
  log().Clear();
  EXPECT_EQ(table.GetInt(1, 0), 0);
  EXPECT_EQ(Errors(), 2u) << "out of range: the bounds message and the empty-cell message";
  log().Clear();
  EXPECT_EQ(table.GetString(0, 2), "");
  // Negative indexes must be caught before the conversion to size_t, which would turn them into
  // huge values.
  EXPECT_EQ(table.GetString(-1, 0), "");
  EXPECT_EQ(table.GetFloat(0, -1), 0.0f);
  // A valid cell still reads normally after the misses, so a bad index does not alter the table.
  EXPECT_EQ(table.GetByte(0, 1), 7);
}

TEST_F(DataTableTest, TypedGettersRefuseTextOutsideTheirSyntaxOrRange) {
  // Most texts sit at or next to a limit: 256 and -1 just outside a byte, 32768 one above a 16-bit
  // value, -32768 the lowest one. 1e39 fits a double but not a float.
  WriteTable("t", {{"256", "-1", "32768", " -12 ", "12x", "1,234.5", "abc", "1e39", "-32768", "+255"}});
  DataTable table;
  table.Read("t");
  EXPECT_THROW(table.GetByte(0, 0), TableParseError);
  EXPECT_THROW(table.GetByte(0, 1), TableParseError);
  EXPECT_THROW(table.GetShort(0, 2), TableParseError);
  EXPECT_EQ(table.GetShort(0, 3), -12);
  EXPECT_EQ(table.GetInt(0, 3), -12);
  EXPECT_THROW(table.GetInt(0, 4), TableParseError);
  // Group separators are accepted by GetFloat alone: the same cell throws here and reads as 1234.5
  // below.
  EXPECT_THROW(table.GetInt(0, 5), TableParseError);
  EXPECT_FLOAT_EQ(table.GetFloat(0, 5), 1234.5f);
  EXPECT_THROW(table.GetFloat(0, 6), TableParseError);
  EXPECT_THROW(table.GetFloat(0, 7), TableParseError);
  EXPECT_EQ(table.GetShort(0, 8), -32768);
  EXPECT_EQ(table.GetByte(0, 9), 255);
}

TEST_F(DataTableTest, ZeroRowsOrColumnsGiveAnEmptyTableWithAMessage) {
  // A hand-made file: its hash goes into the manifest too.
  PackedTable empty{"none", TableCipher::Encrypt(Int32Bytes(0) + Int32Bytes(0)), 0, 0, 0};
  // Set after sealing, because the hash covers the enciphered bytes. The 8 header bytes fill one
  // block exactly, so there is no padding.
  empty.hash = DataTable::ComputeContentHash(empty.bytes);
  EXPECT_EQ(empty.bytes.size(), 8u);
  WriteTables({empty});
  DataTable table;
  table.Read("none");
  // Loaded says that the file was listed and well formed, not that it holds rows.
  EXPECT_EQ(table.status(), DataTable::ReadStatus::Loaded);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(Errors(), 1u);
}

TEST_F(DataTableTest, AMissingFileReadsAsEmptyAndForgetsEarlierCounts) {
  WriteTable("t", {{"1", "2"}});
  DataTable table;
  table.Read("t");
  ASSERT_EQ(table.rowCount(), 1);
  // Reuses the object that holds a 1 x 2 grid; the counts would stay at 1 and 2 if the failure
  // path did not reset them.
  table.Read("absent");
  EXPECT_EQ(table.status(), DataTable::ReadStatus::Missing);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.columnCount(), 0);
  EXPECT_FALSE(table.hasGrid());
  EXPECT_TRUE(log().Contains("absent"));
}

TEST_F(DataTableTest, AFileWhoseHashIsNotListedIsNeverParsed) {
  // Both files are well formed with the same name and shape, so the decoder would accept either.
  // Only the hash tells them apart, and the manifest lists the one that is not in the bundle.
  const PackedTable good = TablePacker::Pack("t", {{"1", "2"}});
  const PackedTable other = TablePacker::Pack("t", {{"1", "3"}});
  engine::AssetBundleWriter writer;
  writer.AddTextAsset("t", other.bytes);
  writer.AddTextAsset(std::string(ResourceNames::kHashManifest), TablePacker::ManifestText({good}));
  writer.AddTextAsset("1|tables", "");
  writer.SetMainAsset("1|tables");
  WriteBundle(0, writer);

  // The table is refused with the switch on or off; the switch decides only whether a quit is
  // requested.
  for (bool quitSwitch : {true, false}) {
    BuildConfig::switches[DataSeams::kQuitOnIntegrityFailureSwitch] = quitSwitch;
    // The request outlives a pass of the loop, so one left from the first round would spoil the
    // check in the second.
    engine::Application::ClearQuitRequest();
    log().Clear();
    DataTable table;
    table.Read("t");
    EXPECT_EQ(table.status(), DataTable::ReadStatus::NotListed);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.GetString(0, 0), "");
    EXPECT_TRUE(log().Contains("hash manifest"));
    EXPECT_EQ(engine::Application::quitRequested(), quitSwitch);
  }
}

TEST_F(DataTableTest, TruncatedOrFlippedFilesReadAsEmptyWithAnError) {
  const TableGrid grid = {{"1", "two"}, {"3", "a cell long enough to cut"}};
  const std::string plain = TablePacker::EncodePlain(grid);

  // A damaged file the manifest vouches for (a faulty packer): the checks on
  // the plain form catch what the zero padding of the last block cannot
  // complete (padding alone reads as empty cells).
  const std::string cuts[] = {plain.substr(0, 5), plain.substr(0, 12), plain.substr(0, plain.size() - 10)};
  // The plain form is 72 bytes. Cut to 5, it pads to a full 2 x 2 header with no bytes for four
  // cells. Cut to 12 and padded to 16, the second cell claims 6 bytes with 4 left. Cut to 62 and
  // padded to 64, the last cell claims 50 with 42 left.
  for (const std::string& cut : cuts) {
    PackedTable damaged{"t", TableCipher::Encrypt(cut), 0, 0, 0};
    damaged.hash = DataTable::ComputeContentHash(damaged.bytes);
    WriteTables({damaged});
    // Drops the manifest of the previous round; with it still cached, the new file would end as
    // NotListed and never reach the decoder.
    GameDataRegistry::ResetRegistry();
    log().Clear();
    DataTable table;
    table.Read("t");
    EXPECT_EQ(table.status(), DataTable::ReadStatus::Malformed) << cut.size();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(log().Contains("damaged"));
  }

  // Damage after packing (a flipped bit, a cut transfer) changes the hash.
  const PackedTable good = TablePacker::Pack("t", grid);
  std::vector<std::string> damaged;
  // Flips the first bit, one in the second word of the first block (bit 37 is bit 5 of byte 4) and
  // the very last one.
  for (size_t bit : {size_t{0}, size_t{37}, 8 * good.bytes.size() - 1}) {
    damaged.push_back(good.bytes);
    damaged.back()[bit / 8] = static_cast<char>(damaged.back()[bit / 8] ^ (1 << (bit % 8)));
  }
  // Removing 8 bytes leaves whole blocks, so the size alone looks normal; removing one byte leaves
  // a partial block. The hash has to catch both.
  damaged.push_back(good.bytes.substr(0, good.bytes.size() - 8));
  damaged.push_back(good.bytes.substr(0, good.bytes.size() - 1));
  for (const std::string& bytes : damaged) {
    PackedTable flipped = good;
    flipped.bytes = bytes;
    engine::AssetBundleWriter writer;
    writer.AddTextAsset("t", flipped.bytes);
    writer.AddTextAsset(std::string(ResourceNames::kHashManifest), TablePacker::ManifestText({good}));
    writer.AddTextAsset("1|tables", "");
    writer.SetMainAsset("1|tables");
    WriteBundle(0, writer);
    GameDataRegistry::ResetRegistry();
    DataTable table;
    table.Read("t");
    // NotListed and not Malformed: the hash is compared before anything is deciphered or decoded.
    EXPECT_EQ(table.status(), DataTable::ReadStatus::NotListed) << bytes.size();
  }
}

TEST_F(DataTableTest, WithoutAManifestNoTableIsRead) {
  engine::AssetBundleWriter writer;
  writer.AddTextAsset("t", TablePacker::Pack("t", {{"1"}}).bytes);
  writer.AddTextAsset("1|tables", "");
  writer.SetMainAsset("1|tables");
  WriteBundle(0, writer);
  DataTable table;
  table.Read("t");
  // A missing manifest acts as an empty list, so no hash can match and even an intact file is
  // refused.
  EXPECT_EQ(table.status(), DataTable::ReadStatus::NotListed);
  EXPECT_TRUE(DataTable::GetHashManifest().empty());
  EXPECT_THROW(DataTable::GetManifestEntry(0), std::out_of_range);
  EXPECT_TRUE(log().Contains("manifest is missing"));
}

TEST_F(DataTableTest, TheManifestIsReadAgainAfterARegistryReset) {
  WriteTables({TablePacker::Pack("t", {{"old"}})});
  DataTable table;
  table.Read("t");
  ASSERT_EQ(table.GetString(0, 0), "old");
  // Copied by value, because the reset below destroys the list it comes from.
  const int64_t first = DataTable::GetManifestEntry(0);

  // New data arrives (as after a download): the cached manifest does not list it.
  WriteTables({TablePacker::Pack("t", {{"new"}})});
  // The bundle already holds the new file while the list is still the old one. This read shows why
  // new data must be followed by a reset.
  table.Read("t");
  EXPECT_EQ(table.status(), DataTable::ReadStatus::NotListed);

  GameDataRegistry::ResetRegistry();
  table.Read("t");
  EXPECT_EQ(table.GetString(0, 0), "new");
  EXPECT_NE(DataTable::GetManifestEntry(0), first);
}

// ---- built-in resource check ----

class ResourceFileCheckTest : public DataTest {};

TEST_F(ResourceFileCheckTest, PassesOnlyForAListedHash) {
  BuildConfig::switches[DataSeams::kQuitOnIntegrityFailureSwitch] = true;
  WriteResource("texts/about.txt", "About this game");
  // The list has one value per line. A first entry that does not match makes sure the search goes
  // beyond it.
  WriteResource("check/resource_hashes.txt", "17\n" + ResourceFileCheck::HashText("About this game") + "\n");
  EXPECT_TRUE(ResourceFileCheck::Verify("texts/about"));
  EXPECT_FALSE(engine::Application::quitRequested());

  // Differs from the listed text in the case of one letter, which must be enough to fail.
  WriteResource("texts/other.txt", "About this gamE");
  EXPECT_FALSE(ResourceFileCheck::Verify("texts/other"));
  EXPECT_TRUE(engine::Application::quitRequested());

  // Cleared so that the next request can come only from the absent file.
  engine::Application::ClearQuitRequest();
  EXPECT_FALSE(ResourceFileCheck::Verify("texts/absent"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ResourceFileCheckTest, AHashMustMatchAWholeValue) {
  const std::string hash = ResourceFileCheck::HashText("0123456789");
  WriteResource("a.txt", "0123456789");
  // The listed line is the right hash with one more digit, so a plain substring search would
  // wrongly accept it.
  WriteResource("check/resource_hashes.txt", hash + "1");
  EXPECT_FALSE(ResourceFileCheck::Verify("a"));
}

TEST_F(ResourceFileCheckTest, HashesFromItsStartValueAndRefusesTinyFiles) {
  BuildConfig::switches[DataSeams::kQuitOnIntegrityFailureSwitch] = true;
  // Unrolled from the inside out: multiply first, then fold in the byte, four times in 64-bit
  // arithmetic. Multiplication binds tighter than ^, so the sparse parentheses still follow that
  // order.
  EXPECT_EQ(ResourceFileCheck::ComputeHash("abcd"),
            ((((DataFileKeys::kResourceCheckStart * DataFileKeys::kResourceCheckMultiplier) ^ 'a') *
                  DataFileKeys::kResourceCheckMultiplier ^ 'b') * DataFileKeys::kResourceCheckMultiplier ^ 'c') *
                    DataFileKeys::kResourceCheckMultiplier ^ 'd');
  EXPECT_FALSE(engine::Application::quitRequested());
  // Three bytes still give a repeatable hash, but they also request a quit, which four bytes did
  // not.
  EXPECT_EQ(ResourceFileCheck::ComputeHash("abc"), ResourceFileCheck::ComputeHash("abc"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace game
