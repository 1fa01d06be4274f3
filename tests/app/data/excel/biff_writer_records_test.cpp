// The BIFF8 writer's records checked byte by byte: sheet offsets, INDEX, DIMENSIONS and ROW
// records, skipped cells, selected tabs, and the OfficeArt sizes of pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/data/excel/xls_file.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/excel/biff_builder.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

using testing::Bytes;
using testing::Le;
using testing::RawRecord;

// Runs the writer into a temporary folder, takes the finished workbook stream out of the compound
// file again and cuts it into raw records, so that field offsets and lengths are compared without
// the BIFF reader. WriteAndSplit is the path for whole workbooks; the tests then pick records by
// number through Find and decode little-endian fields with Le. CheckArt does the same for the
// nested picture data inside those records. Only the bad-folder case calls CreateBiffWorkbook
// directly, because no stream comes out of it.
struct Written {
  Bytes stream;
  std::vector<RawRecord> records;
  std::vector<platform::PromptMessage> told; // what the writer told the user
  // The pointers lead into this object's own records, in stream order, so the Written must outlive
  // them.
  std::vector<const RawRecord*> Find(std::uint16_t number) const {
    std::vector<const RawRecord*> found;
    for (const RawRecord& record : records)
      if (record.number == number) found.push_back(&record);
    return found;
  }
};

Written WriteAndSplit(const std::filesystem::path& folder, const std::vector<const CSheetTable*>& tables,
                      const std::vector<std::string>& names, const std::vector<std::string>& pictures,
                      bool includeGraphs) {
  platform::RecordingUserPrompt prompt;
  XlsFile file(prompt);
  file.workbook = std::make_unique<BiffWorkbook>(folder / "w.xls", includeGraphs);
  file.workbook->SetOutputFolder(folder);
  file.workbook->SetSheetNames(names);
  file.workbook->SetPictureFiles(pictures);
  // The checks here are EXPECT, since a function that returns a value cannot use ASSERT; a failed
  // step still runs on to the read-back.
  EXPECT_EQ(CreateBiffWorkbook(*file.workbook, prompt), 0);
  for (size_t i = 0; i < tables.size(); ++i) file.WriteSheet(static_cast<int>(i), *tables[i], {});
  EXPECT_TRUE(file.FinishWorkbook());
  Written written;
  written.told = prompt.Messages();
  // The stream is read only after FinishWorkbook.
  written.stream = testing::ReadCompoundStream(folder / "w.xls", {"Workbook"});
  written.records = testing::SplitRecords(written.stream);
  return written;
}

TEST(BiffWriterRecordsTest, SheetOffsetsPointAtWorksheetBofsAndUnwrittenSheetsGetOne) {
  platform::TempDir dir;
  CSheetTable a;
  a.SetText(0, 0, "a");
  CSheetTable b;
  b.SetText(0, 0, "b");
  // Three names, two tables: the third name still gets a (empty) worksheet.
  const Written w = WriteAndSplit(dir.path(), {&a, &b}, {"One", "Two", std::string(40, 'n')}, {}, false);
  const auto sheets = w.Find(0x0085);
  ASSERT_EQ(sheets.size(), 3u);
  for (const RawRecord* sheet : sheets) {
    // A BOUNDSHEET body starts with the 4-byte stream offset of its sheet. At that offset stand
    // record number, length, version and type, 2 bytes each, so the type is at offset + 6.
    const std::uint32_t offset = Le(sheet->body, 0, 4);
    ASSERT_LT(offset + 8u, w.stream.size());
    EXPECT_EQ(Le(w.stream, offset, 2), 0x0809u);
    EXPECT_EQ(Le(w.stream, offset + 6, 2), 0x0010u); // worksheet BOF
  }
  // Offset, visibility and type take bytes 0 to 5, so byte 6 is the character count; the name
  // itself starts at byte 8, after a flag byte.
  EXPECT_EQ(sheets[2]->body[6], 31); // the name cut to 31 characters
  const auto windows = w.Find(0x023E);
  ASSERT_EQ(windows.size(), 3u);
  // The two option values differ only in bit 0x0200, the selected flag.
  EXPECT_EQ(Le(windows[0]->body, 0, 2), 0x0236u); // only the first tab is selected
  EXPECT_EQ(Le(windows[1]->body, 0, 2), 0x0036u);

  // Without any names the workbook still gets one sheet, DLKDATA, stored in 16-bit characters. The
  // expected text needs its explicit length of 14, as it contains zero bytes.
  const Written empty = WriteAndSplit(dir.path(), {}, {}, {}, false);
  const auto names = empty.Find(0x0085);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(std::string(names[0]->body.begin() + 8, names[0]->body.end()),
            std::string("D\0L\0K\0D\0A\0T\0A\0", 14));
}

TEST(BiffWriterRecordsTest, FortyRowsGiveTwoIndexSlotsAndThirtyTwoRowRecords) {
  platform::TempDir dir;
  CSheetTable table;
  // Row 0 stays empty and the last row is 40, so the used range ends at 41. In blocks of 32 rows
  // that makes two INDEX slots of 4 bytes behind the 16 fixed ones.
  for (int row = 1; row <= 40; ++row) table.SetNumber(row, 0, 2.346, 0, 2);
  table.SetInteger(1, 300, 7); // output column 300: not written
  table.SetInteger(1, 1, 7);
  const Written w = WriteAndSplit(dir.path(), {&table}, {"S"}, {}, false);
  const auto index = w.Find(0x020B);
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0]->body.size(), 16u + 2 * 4);
  const auto dimensions = w.Find(0x0200);
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(Le(dimensions[0]->body, 4, 4), 41u);
  EXPECT_EQ(Le(dimensions[0]->body, 10, 2), 256u); // columns capped at the format's 256
  const auto rows = w.Find(0x0208);
  ASSERT_EQ(rows.size(), 32u);
  EXPECT_EQ(Le(rows[31]->body, 0, 2), 31u);
  const auto numbers = w.Find(0x0203);
  ASSERT_EQ(numbers.size(), 41u); // 40 doubles and the integer in column 1
  double value = 0;
  // Row, column and format index fill the first 6 bytes, then comes the double. The stored value
  // itself is rounded to the cell's 2 decimals: 2.346 becomes 2.35.
  std::memcpy(&value, numbers[0]->body.data() + 6, 8);
  EXPECT_EQ(value, 2.35);
}

TEST(BiffWriterRecordsTest, HugeTableKeepsIndexWithinOneRecord) {
  platform::TempDir dir;
  CSheetTable table;
  // Uncapped, 100001 rows would need 3126 slots, or 12520 bytes. The format's 65536 rows need 2048
  // slots, or 8208 bytes, which fits into one record.
  table.SetInteger(100000, 0, 1); // beyond the format's rows: not written
  const Written w = WriteAndSplit(dir.path(), {&table}, {"S"}, {}, false);
  const auto index = w.Find(0x020B);
  ASSERT_EQ(index.size(), 1u);
  EXPECT_LE(index[0]->body.size(), 8224u);
  EXPECT_TRUE(w.Find(0x0203).empty());
}

// Walks OfficeArt records: every container's length equals the sum of its children's.
size_t CheckArt(const Bytes& art, size_t from, size_t to, int& containers) {
  size_t p = from;
  while (p + 8 <= to) {
    // The 8-byte header holds version and instance, type, and the length without the header. A low
    // nibble of 0xF marks a container, whose children must end exactly where it ends; other
    // payloads are skipped.
    const std::uint32_t versionAndInstance = Le(art, p, 2);
    const std::uint32_t length = Le(art, p + 4, 4);
    EXPECT_LE(p + 8 + length, to);
    if ((versionAndInstance & 0xF) == 0xF) {
      // Nested containers count too, so callers reset the counter before each walk.
      ++containers;
      EXPECT_EQ(CheckArt(art, p + 8, p + 8 + length, containers), p + 8 + length);
    }
    p += 8 + length;
  }
  return p;
}

// The bytes merely count up and wrap after 255, with no PNG signature; these tests look at sizes,
// not at the image.
void WriteFakePng(const std::filesystem::path& path, size_t size) {
  std::ofstream file(path, std::ios::binary);
  for (size_t i = 0; i < size; ++i) file.put(static_cast<char>(i));
}

TEST(BiffWriterRecordsTest, DrawingGroupAndSheetDrawingSizesAndPicturesKept) {
  platform::TempDir dir;
  const auto picture = dir.path() / "chart.png";
  WriteFakePng(picture, 12000);
  CSheetTable table;
  table.SetText(0, 0, "x");
  const Written w =
      WriteAndSplit(dir.path(), {&table, &table}, {"Pic", "None"}, {picture.string(), ""}, true);
  // The group: MSODRAWINGGROUP and its CONTINUE pieces of at most 8224 bytes.
  Bytes art;
  // A CONTINUE belongs to the record before it, so any other record number ends the group.
  bool inGroup = false;
  for (const RawRecord& record : w.records) {
    if (record.number == 0x00EB)
      inGroup = true;
    else if (record.number != 0x003C)
      inGroup = false;
    if (inGroup) {
      EXPECT_LE(record.body.size(), 8224u);
      art.insert(art.end(), record.body.begin(), record.body.end());
    }
  }
  // One picture of 12000 bytes gives an outer length of 12000 + 77 + 82 = 12159, and 12167 with
  // its header. That exceeds 8224, so the split into CONTINUE records is really exercised.
  const std::uint32_t n = 1;
  const std::uint32_t a = 12000;
  ASSERT_GE(art.size(), 8u);
  EXPECT_EQ(Le(art, 2, 2), 0xF000u);
  EXPECT_EQ(Le(art, 4, 4), a + 77 * n + 82);
  EXPECT_EQ(art.size(), a + 77 * n + 82 + 8);
  int containers = 0;
  CheckArt(art, 0, art.size(), containers);
  EXPECT_EQ(containers, 2); // DggContainer, BStoreContainer

  const auto drawings = w.Find(0x00EC);
  ASSERT_EQ(drawings.size(), 1u); // only the sheet with a picture
  const std::uint32_t s = 2 * 3 + 140;
  EXPECT_EQ(drawings[0]->body.size(), s + 32);
  containers = 0;
  CheckArt(drawings[0]->body, 0, drawings[0]->body.size(), containers);
  EXPECT_EQ(containers, 4); // DgContainer, SpgrContainer, two shape containers
  ASSERT_EQ(w.Find(0x005D).size(), 1u);
  EXPECT_EQ(w.Find(0x005D)[0]->body.size(), 38u);

  // The caller's picture stays; no temporary file is left.
  EXPECT_TRUE(std::filesystem::exists(picture));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("~MSODRAWINGGROUP"), std::string::npos);
}

TEST(BiffWriterRecordsTest, WithoutTheGraphsOptionNoDrawingAtAll) {
  platform::TempDir dir;
  const auto picture = dir.path() / "chart.png";
  // The picture exists and is readable, so the missing drawing records can only come from the
  // option being off.
  WriteFakePng(picture, 100);
  CSheetTable table;
  const Written w = WriteAndSplit(dir.path(), {&table}, {"Pic"}, {picture.string()}, false);
  EXPECT_TRUE(w.Find(0x00EB).empty());
  // A sheet drawing would point at a picture that the workbook does not hold.
  EXPECT_TRUE(w.Find(0x00EC).empty());
  EXPECT_TRUE(w.Find(0x005D).empty());
}

TEST(BiffWriterRecordsTest, UnreadablePictureOrFolderFailsCleanly) {
  platform::TempDir dir;
  CSheetTable table;
  const Written w =
      WriteAndSplit(dir.path(), {&table}, {"Pic"}, {(dir.path() / "missing.png").string()}, true);
  // A picture that cannot be read costs one message and its drawing, not the workbook:
  // WriteAndSplit has already checked that it was finished.
  EXPECT_TRUE(w.Find(0x00EB).empty());
  EXPECT_TRUE(w.Find(0x00EC).empty());
  EXPECT_EQ(w.told.size(), 1u);

  // A fresh prompt keeps the earlier message out of the count.
  platform::RecordingUserPrompt prompt;
  BiffWorkbook workbook(dir.path() / "no" / "such" / "w.xls", false);
  EXPECT_EQ(CreateBiffWorkbook(workbook, prompt), 1);
  ASSERT_EQ(prompt.Messages().size(), 1u);
  EXPECT_NE(prompt.Messages()[0].text.find("compound file"), std::string::npos);
}

} // namespace
} // namespace vantrel::app
