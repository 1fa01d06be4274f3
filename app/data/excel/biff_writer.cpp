// Writing BIFF8 workbooks: the workbook globals, one worksheet substream per table, and the
// final assembly of the stream.
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "app/core/utilities/number_functions.h"
#include "app/data/excel/biff_writer_tables.h"
#include "app/data/excel/xls_file.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

using biff::ByteBuffer;
using biff::WriteRecord;

// Sheet limits of BIFF8. Row and column indexes are zero-based, so the highest ones written are
// 65535 and 255.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
// Both text limits count UTF-16 units, not bytes or code points: a character outside the basic
// plane uses up two.
constexpr size_t kMaxSstChars = 32767;
constexpr size_t kMaxCellTextChars = 32767;

// Writes a record whose body consists of 16-bit words; an empty list gives a record with an empty
// body. Bodies that also hold bytes, 32-bit numbers or doubles are built by hand in a ByteBuffer.
void WriteWords(ByteBuffer& out, std::uint16_t number, std::initializer_list<std::uint16_t> words) {
  ByteBuffer body;
  for (const std::uint16_t word : words) body.U16(word);
  WriteRecord(out, number, body);
}

// Begins a substream: type 0x0005 is the workbook globals and 0x0010 a worksheet. 0x0600 is the
// version number of BIFF8. The matching EOF record is written by FinishWriting for the globals and
// by WriteSheet for a worksheet.
void WriteBof(ByteBuffer& out, std::uint16_t type) {
  ByteBuffer body;
  body.U16(0x0600);
  body.U16(type);
  body.U16(3515); // build
  body.U16(1996); // year
  body.U32(0);    // history flags
  body.U32(0x0600);
  WriteRecord(out, biff::kBof, body);
}

// Replaces the first and then the second "%s" of the text.
std::string FormatTwo(std::string text, const std::string& first, const std::string& second) {
  // A text with a single "%s" takes the first value and ignores the second. An empty second value,
  // as the access-denied message passes, removes a second marker if there is one.
  for (const std::string* value : {&first, &second}) {
    const size_t at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, *value);
  }
  return text;
}

} // namespace

// Opens the output file and prepares the globals; nothing is sent to the file's stream until
// FinishWriting. Returns 0 on success and 1 after telling the user about a failure. On failure
// writer_ stays null, which makes the later WriteSheet and FinishWriting calls do nothing. Sheet
// names, picture files and the graph setting must be in place before, because WriteGlobals reads
// them.
int CreateBiffWorkbook(BiffWorkbook& workbook, platform::UserPrompt& prompt) {
  platform::CompoundFileWriter::CreateError error;
  workbook.writer_ = platform::CompoundFileWriter::Create(workbook.path_, kXlsStreamWorkbook, error);
  if (workbook.writer_ == nullptr) {
    const std::string path = workbook.path_.string();
    if (error.accessDenied) {
      platform::AskUser(prompt,
                        FormatTwo(platform::GetResourceString(platform::kIdsFileAccessDenied), path, {}),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "0x%X", static_cast<unsigned>(error.code));
      platform::AskUser(prompt,
                        FormatTwo(platform::GetResourceString(platform::kIdsCompoundFileError), code, path),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error);
    }
    return 1;
  }
  // The worksheets hold indexes into longTexts_, so the two are cleared together.
  workbook.sheets_.clear();
  workbook.longTexts_.clear();
  workbook.WriteGlobals(prompt);
  return 0;
}

// Builds the globals up to the last record that is known before the cells are. The shared strings
// and the closing EOF are left to FinishWriting, since long texts are collected while the
// worksheets are written.
void BiffWorkbook::WriteGlobals(platform::UserPrompt& prompt) {
  ByteBuffer& out = globals_;
  out.clear();
  boundSheetOffsetFields.clear();
  WriteBof(out, 0x0005);
  WriteWords(out, 0x00E1, {1252}); // INTERFACEHDR
  WriteWords(out, 0x00C1, {0});    // MMS
  WriteWords(out, 0x00BF, {});     // TOOLBARHDR
  WriteWords(out, 0x00C0, {});     // TOOLBAREND
  WriteWords(out, 0x00E2, {});     // INTERFACEEND
  ByteBuffer access;
  biff::WriteUnicodeString(access, u"Vantrel Fir");
  // The user name record has a fixed body of 112 bytes, filled up here. The encoded name must not
  // be longer than that, or the unsigned subtraction wraps to a huge count.
  access.Zeros(112 - access.size());
  WriteRecord(out, 0x005C, access);
  // 1200 is the code page number of UTF-16, which BIFF8 uses for its text.
  WriteWords(out, biff::kCodePage, {1200});
  WriteWords(out, 0x009C, {14});                                          // FNGROUPCOUNT
  WriteWords(out, 0x0019, {0});                                           // WINDOWPROTECT
  WriteWords(out, 0x0013, {0});                                           // PASSWORD
  WriteWords(out, 0x003D, {360, 315, 14940, 8640, 0x0038, 0, 0, 1, 600}); // WINDOW1
  WriteWords(out, 0x0040, {0});                                           // BACKUP
  WriteWords(out, 0x008D, {0});                                           // HIDEOBJ
  WriteWords(out, 0x0022, {0});                                           // 1904: the 1900 date system
  WriteWords(out, 0x000E, {1});                                           // PRECISION
  WriteWords(out, 0x01B7, {0});                                           // REFRESHALL
  WriteWords(out, 0x00DA, {0});                                           // BOOKBOOL
  biff::WriteFormatTables(out);

  // Ensures at least one BOUNDSHEET. It also lets a caller that gave no names write one table, as
  // XlsFile::WriteSheet accepts no more worksheets than there are names.
  if (sheetNames_.empty()) sheetNames_.emplace_back(kDataSheetName);
  for (const std::string& name : sheetNames_) {
    ByteBuffer body;
    body.U32(0); // stream offset, set when the stream is assembled
    body.U8(0);  // visible
    body.U8(0);  // worksheet
    biff::WriteShortUnicodeString(body, biff::ToUtf16Capped(name, kMaxSheetNameChars));
    // The offset field opens the record body, so it lies 4 bytes (record number and length) past
    // the current end. The position must be taken before the record is written. It stays valid in
    // the final stream because that starts as a copy of globals_.
    boundSheetOffsetFields.push_back(out.size() + 4);
    WriteRecord(out, biff::kBoundSheet, body);
  }
  drawingGroupWritten_ = false;
  const bool anyPicture = std::any_of(pictureFiles_.begin(), pictureFiles_.end(),
                                      [](const std::string& p) { return !p.empty(); });
  if (includeGraphs_ && anyPicture) drawingGroupWritten_ = WriteDrawingGroup(out, prompt);
}

// Writes a text cell as LABEL or LABELSST, depending on its length in UTF-16 units after capping.
void BiffWorkbook::WriteText(int row, int column, int xf, const std::string& text, ByteBuffer& out) {
  std::u16string units = biff::ToUtf16Capped(text, kMaxCellTextChars);
  ByteBuffer body;
  body.U16(static_cast<std::uint16_t>(row));
  body.U16(static_cast<std::uint16_t>(column));
  body.U16(static_cast<std::uint16_t>(xf));
  if (units.size() <= kMaxLabelChars) {
    biff::WriteUnicodeString(body, units);
    WriteRecord(out, biff::kLabel, body);
    return;
  }
  // A LABEL holds at most 255 characters; longer texts are shared strings.
  body.U32(static_cast<std::uint32_t>(longTexts_.size()));
  // The index just written is the position in longTexts_, repeats included, and is provisional:
  // FinishWriting replaces it with the index of the unique string. Index and text must therefore
  // be added in step.
  longTexts_.push_back(text);
  WriteRecord(out, biff::kLabelSst, body);
}

void BiffWorkbook::WriteCells(const CSheetTable& table, ByteBuffer& out) {
  if (table.IsEmpty()) return;
  const int firstRow = table.GetFirstRow();
  const int firstColumn = table.GetFirstColumn();
  // Both lists are searched by bisection below and must be in ascending order.
  const std::vector<int> excluded(table.ExcludedRows().begin(), table.ExcludedRows().end());
  const std::vector<int> hidden(table.HiddenColumns().begin(), table.HiddenColumns().end());
  // Output positions close up over excluded rows and hidden columns.
  const auto closedUp = [](const std::vector<int>& skipped, int first, int value) {
    // Counts the skipped entries from `first` up to, but not including, `value`. With rows 3 and 5
    // excluded and a first row of 1, row 4 moves to 3 and row 6 to 4. Empty rows above the first
    // row are kept, as nothing is subtracted for them.
    const auto from = std::lower_bound(skipped.begin(), skipped.end(), first);
    const auto to = std::lower_bound(skipped.begin(), skipped.end(), value);
    return value - static_cast<int>(to > from ? to - from : 0);
  };
  // A value no row has, so that the first cell sets up the row state. The state is worked out
  // again only when the row changes, which saves the searches for the other cells of a row.
  int currentRow = INT_MIN;
  int outRow = 0;
  bool rowSkipped = false;
  ByteBuffer body;
  table.ForEachCell([&](int row, int column, const SheetCell* cell) {
    if (row != currentRow) {
      currentRow = row;
      rowSkipped = std::binary_search(excluded.begin(), excluded.end(), row);
      outRow = closedUp(excluded, firstRow, row);
    }
    if (rowSkipped || cell == nullptr || std::binary_search(hidden.begin(), hidden.end(), column)) return;
    const int outColumn = closedUp(hidden, firstColumn, column);
    // Cells outside the sheet are dropped without a message. The test uses the closed-up position,
    // so zero-based row 65540 still fits when ten rows before it are excluded: it becomes 65530.
    if (outRow < 0 || outRow >= kMaxRows || outColumn < 0 || outColumn >= kMaxColumns) return;
    const int xf = cell->GetWorkbookStyle();
    // Row, column and style index begin the body of BLANK and NUMBER alike. WriteText builds a
    // body of its own and does not use this one.
    body.clear();
    body.U16(static_cast<std::uint16_t>(outRow));
    body.U16(static_cast<std::uint16_t>(outColumn));
    body.U16(static_cast<std::uint16_t>(xf));
    switch (cell->kind) {
      case CellKind::FormattedBlank:
        WriteRecord(out, biff::kBlank, body);
        break;
      case CellKind::Text:
        WriteText(outRow, outColumn, xf, cell->text, out);
        break;
      case CellKind::Integer:
        body.F64(cell->integer);
        WriteRecord(out, biff::kNumber, body);
        break;
      case CellKind::Double: {
        double value = cell->number;
        // Stores the value rounded to the decimals the cell shows; a negative count leaves it as
        // it is. A percentage is shown multiplied by 100 and needs two more: 0.12345 with one
        // decimal is rounded to three places, 0.123, and shows as 12.3%.
        if (cell->decimals >= 0) value = RoundToDecimals(value, cell->decimals + (cell->percent ? 2 : 0));
        body.F64(value);
        WriteRecord(out, biff::kNumber, body);
        break;
      }
      default:
        break;
    }
  });
}

// Appends one worksheet substream to sheets_, held in memory until FinishWriting. The sheet's
// index is its position there, which ties it to its BOUNDSHEET and its picture file. Column widths
// are those last given to SetColumnWidths.
void BiffWorkbook::WriteSheet(const CSheetTable& table) {
  const size_t sheetIndex = sheets_.size();
  ByteBuffer& out = sheets_.emplace_back();
  // Row and column limits as the format can hold them (an INDEX record for more rows would
  // not fit one record).
  const int rowLimit = std::clamp(table.IsEmpty() ? 1 : table.GetLastRow() + 1, 1, kMaxRows);
  // Excluded rows and hidden columns are not subtracted, so both limits are upper bounds of the
  // area the cells take up. An empty table counts as one row and one column.
  const int columnLimit = std::clamp(table.IsEmpty() ? 1 : table.GetLastColumn() + 1, 1, kMaxColumns);
  WriteBof(out, 0x0010);
  ByteBuffer body;
  body.U32(0);
  body.U32(0);
  body.U32(static_cast<std::uint32_t>(rowLimit));
  body.U32(0);
  // One zero entry per block of 32 rows: 32 rows need one, 33 rows two. At 65536 rows there are
  // 2048 entries, and with the 16 bytes before them the body is 8208 bytes, within the 8224
  // allowed.
  body.Zeros(4 * static_cast<size_t>((rowLimit - 1) / 32 + 1)); // no DBCELL records
  WriteRecord(out, 0x020B, body);                               // INDEX
  WriteWords(out, 0x000D, {1});                                 // CALCMODE
  WriteWords(out, 0x000C, {100});                               // CALCCOUNT
  WriteWords(out, 0x000F, {1});                                 // REFMODE
  WriteWords(out, 0x0011, {0});                                 // ITERATION
  body.clear();
  body.F64(0.001);
  WriteRecord(out, 0x0010, body);        // DELTA
  WriteWords(out, 0x005F, {1});          // SAVERECALC
  WriteWords(out, 0x002A, {0});          // PRINTHEADERS
  WriteWords(out, 0x002B, {0});          // PRINTGRIDLINES
  WriteWords(out, 0x0082, {1});          // GRIDSET
  WriteWords(out, 0x0080, {0, 0, 0, 0}); // GUTS
  WriteWords(out, 0x0225, {0, 255});     // DEFAULTROWHEIGHT
  WriteWords(out, 0x0081, {0x04C1});     // WSBOOL
  WriteWords(out, 0x0014, {});           // HEADER
  WriteWords(out, 0x0015, {});           // FOOTER
  WriteWords(out, 0x0083, {0});          // HCENTER
  WriteWords(out, 0x0084, {0});          // VCENTER
  body.clear();
  for (const int word : {0, 1, 1, 1, 0, 6, 47322, 98}) body.U16(static_cast<std::uint16_t>(word));
  body.F64(0.5);
  body.F64(0.5);
  body.U16(27630);
  WriteRecord(out, 0x00A1, body); // SETUP
  WriteWords(out, 0x0055, {8});   // DEFCOLWIDTH
  for (size_t i = 0; i < columnWidths_.size() && i < static_cast<size_t>(kMaxColumns); ++i) {
    const auto column = static_cast<std::uint16_t>(i);
    WriteWords(out, 0x007D, {column, column, columnWidths_[i], 0, 0, 0}); // COLINFO
  }
  body.clear();
  body.U32(0);
  // DIMENSIONS takes the last row and column plus one, which is what the limits hold.
  body.U32(static_cast<std::uint32_t>(rowLimit));
  body.U16(0);
  body.U16(static_cast<std::uint16_t>(columnLimit));
  body.U16(0);
  WriteRecord(out, 0x0200, body); // DIMENSIONS
  for (int row = 0; row < std::min(rowLimit, 32); ++row)
    WriteWords(out, 0x0208, {static_cast<std::uint16_t>(row), 0, 0, 255, 0, 0, 0x0100, 0x0012}); // ROW
  WriteCells(table, out);
  // Without a drawing group in the globals no worksheet gets a drawing. An empty file name means
  // the sheet has no picture.
  if (drawingGroupWritten_ && sheetIndex < pictureFiles_.size() && !pictureFiles_[sheetIndex].empty())
    WriteSheetDrawing(sheetIndex, out);
  // WINDOW2. The first sheet differs from the others in bit 0x0200, which marks a sheet as
  // selected.
  WriteWords(out, 0x023E,
             {static_cast<std::uint16_t>(sheetIndex == 0 ? 0x0236 : 0x0036), 0, 0, 0, 0, 0, 0, 0, 0});
  body.clear();
  body.U8(3);
  body.U16(0);
  body.U16(0);
  body.U16(0);
  // The number of selected ranges. The one range follows as first and last row in 16 bits each,
  // then first and last column in one byte each.
  body.U16(1);
  body.U16(0);
  body.U16(0);
  body.U8(0);
  body.U8(0);
  WriteRecord(out, 0x001D, body); // SELECTION
  WriteWords(out, 0x00EF, {0x0006, 0x0037, 0x0000});
  WriteWords(out, biff::kEof, {});
}

namespace {

// The SST of the long texts, continued in CONTINUE records: a string's header is never
// split, and a continuation inside its characters starts with the flag byte 1. Also
// fills the EXTSST buckets: (offset of the string in `out`, its offset in its record).
void WriteSharedStrings(const std::vector<std::u16string>& strings, std::uint32_t totalCount, ByteBuffer& out,
                        std::vector<std::pair<size_t, std::uint16_t>>& buckets, size_t bucketSize) {
  ByteBuffer record;
  std::uint16_t number = biff::kSst;
  // Ends the current record. The first one goes out as SST and those after it as CONTINUE.
  const auto flush = [&] {
    WriteRecord(out, number, record);
    record.clear();
    number = biff::kContinue;
  };
  // The first count includes repeated uses of a string, the second counts the unique strings
  // stored here.
  record.U32(totalCount);
  record.U32(static_cast<std::uint32_t>(strings.size()));
  for (size_t i = 0; i < strings.size(); ++i) {
    const std::u16string& text = strings[i];
    // Keeps the 3-byte header and at least one character together. A record started here begins
    // with a header and carries no flag byte, which is how BiffSharedStrings::Parse tells it from
    // a continuation inside characters.
    if (record.size() + 3 + 2 > biff::kMaxRecordBody) flush();
    // Must follow the flush above, which changes both sizes. The pending record is not in `out`
    // yet, so its 4-byte header is added: the first string, behind the two counts, has offset 12
    // in its record.
    if (i % bucketSize == 0)
      buckets.emplace_back(out.size() + 4 + record.size(), static_cast<std::uint16_t>(4 + record.size()));
    record.U16(static_cast<std::uint16_t>(text.size()));
    record.U8(1);
    size_t done = 0;
    while (done < text.size()) {
      // Whole characters only, so an odd last byte stays unused. A first string of 9000 units
      // begins at byte 11 and puts 4106 units in the SST record, 4111 in the next and the last 783
      // in a third.
      size_t room = (biff::kMaxRecordBody - record.size()) / 2;
      if (room == 0) {
        flush();
        record.U8(1);
        room = (biff::kMaxRecordBody - 1) / 2;
      }
      const size_t take = std::min(room, text.size() - done);
      for (size_t k = 0; k < take; ++k) record.U16(static_cast<std::uint16_t>(text[done + k]));
      done += take;
    }
  }
  flush();
}

} // namespace

// Joins the globals, the shared strings and the worksheets into one stream and writes it. It works
// once per created workbook, since the writer is released at the end; a second call returns false.
bool BiffWorkbook::FinishWriting() {
  if (writer_ == nullptr) return false;
  // Names without a worksheet get an empty one, so that every BOUNDSHEET points at a sheet.
  while (sheets_.size() < sheetNames_.size()) {
    const CSheetTable empty;
    WriteSheet(empty);
  }
  ByteBuffer stream = globals_;
  if (!longTexts_.empty()) {
    std::vector<std::u16string> unique;
    std::unordered_map<std::string, std::uint32_t> indexOf;
    std::vector<std::uint32_t> remap;
    for (const std::string& text : longTexts_) {
      // For the long texts A, B, A the unique strings are A and B, and remap becomes 0, 1, 0, so
      // the provisional index 2 turns into 0.
      const auto [it, added] = indexOf.emplace(text, static_cast<std::uint32_t>(unique.size()));
      if (added) unique.push_back(biff::ToUtf16Capped(text, kMaxSstChars));
      remap.push_back(it->second);
    }
    // The LABELSST records were written with the order of the long texts; point them at
    // the unique strings.
    for (ByteBuffer& sheet : sheets_) {
      const biff::ByteView view(sheet.bytes());
      // Steps from record to record by their lengths, so that bytes inside another record's body
      // are not taken for a LABELSST.
      for (size_t p = 0; p + 4 <= sheet.size();) {
        bool ok = true;
        const std::uint16_t number = view.U16(p, ok);
        const std::uint16_t length = view.U16(p + 2, ok);
        // The index follows the 4-byte record header and the 6 bytes of row, column and style.
        // This may run only once per sheet, because afterwards the field no longer holds a
        // position in longTexts_.
        if (number == biff::kLabelSst && length == 10) sheet.PatchU32(p + 10, remap[view.U32(p + 10, ok)]);
        p += 4 + length;
      }
    }
    // Strings per bucket: at least 8, and enough to keep the buckets to 128 or fewer. 1000 strings
    // give 8 per bucket and 2000 give 16, in both cases 125 buckets.
    const size_t bucketSize = std::max<size_t>(8, (unique.size() + 127) / 128);
    std::vector<std::pair<size_t, std::uint16_t>> buckets;
    // Writes straight into the stream, behind the globals, so the bucket positions are offsets
    // from the start of the stream.
    WriteSharedStrings(unique, static_cast<std::uint32_t>(longTexts_.size()), stream, buckets, bucketSize);
    ByteBuffer extSst;
    extSst.U16(static_cast<std::uint16_t>(bucketSize));
    for (const auto& [position, inRecord] : buckets) {
      extSst.U32(static_cast<std::uint32_t>(position));
      extSst.U16(inRecord);
      extSst.U16(0);
    }
    WriteRecord(stream, biff::kExtSstRecord, extSst);
  }
  WriteWords(stream, biff::kEof, {});
  for (size_t i = 0; i < sheets_.size() && i < boundSheetOffsetFields.size(); ++i) {
    // The stream's size before the sheet is appended is where its BOF will lie, so the patch has
    // to come first.
    stream.PatchU32(boundSheetOffsetFields[i], static_cast<std::uint32_t>(stream.size()));
    stream.Bytes(sheets_[i].bytes());
  }
  const bool written = writer_->Write(stream.bytes());
  // Close is called even when the write failed; either failure makes the result false.
  const bool closed = writer_->Close();
  writer_.reset();
  return written && closed;
}

// ---- XlsFile writing ----

int XlsFile::CreateWorkbook(const std::string& baseName, const std::filesystem::path& outputFolder,
                            const std::vector<std::string>& sheetNames,
                            const std::vector<std::string>& pictures, bool includeGraphs) {
  fileBaseName = baseName;
  folder = outputFolder;
  // The extension is appended to the name as text, so a dot in the base name is kept: "a.b"
  // becomes "a.b.xls".
  workbook = std::make_unique<BiffWorkbook>(folder / (baseName + ".xls"), includeGraphs);
  workbook->SetOutputFolder(folder);
  workbook->SetSheetNames(sheetNames);
  workbook->SetPictureFiles(pictures);
  return CreateBiffWorkbook(*workbook, prompt_);
}

void XlsFile::WriteSheet(int sheetIndex, const CSheetTable& source,
                         const std::vector<std::uint16_t>& widths) {
  // At most one worksheet per sheet name, in order.
  if (workbook == nullptr || workbook->writer_ == nullptr || sheetIndex < 0 ||
      static_cast<size_t>(sheetIndex) != workbook->sheets_.size() ||
      workbook->sheets_.size() >= workbook->sheetNames_.size())
    return;
  // The widths have to be set before the sheet is written, as its COLINFO records are made from
  // them.
  columnWidths = widths;
  workbook->SetColumnWidths(widths);
  workbook->WriteSheet(source);
}

bool XlsFile::FinishWorkbook() {
  if (workbook == nullptr) return false;
  const bool written = workbook->FinishWriting();
  // The workbook is dropped whether or not writing succeeded; another one needs a new
  // CreateWorkbook call.
  workbook.reset();
  return written;
}

} // namespace vantrel::app
