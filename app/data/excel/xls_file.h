// XlsFile and BiffWorkbook: the program's own reader of old Excel workbooks (.xls, BIFF2 to
// BIFF8) and its writer of BIFF8 workbooks.
//
// The compound-file container (OLE structured storage) is read and written through
// platform/compound_file; the BIFF records inside are ours.
//
// Reading: a caller fills the base name, folder and target table and calls Open, which
// reads the sheet named "DLKDATA" (any case), else the first visible worksheet, into the
// table. The reader trusts nothing in the file: every length, count, offset and index is
// checked against the data actually there, so a damaged or hostile file gives false (the
// read error), never a crash, a hang or an allocation larger than the file.
//
// Writing: CreateWorkbook, then WriteSheet for sheet 0, 1, ... in order, then
// FinishWorkbook, which writes the stream. The records are kept in memory until then, so
// the BOUNDSHEET offsets and the shared strings of long texts (which belong in the
// workbook globals, before the sheets) are known when the stream is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/utilities/file_format_texts.h"
#include "app/data/excel/biff_records.h"
#include "app/data/excel/biff_shared_strings.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/sheet/unreadable_cell.h"
#include "platform/compound_file/compound_file.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
class _inivalex;
}

namespace vantrel::app {

// Sheet names longer than this are cut (the format's limit).
inline constexpr size_t kMaxSheetNameChars = 31;
// Texts longer than this do not fit a LABEL record and go through the shared strings.
inline constexpr size_t kMaxLabelChars = 255;

class BiffWorkbook {
 public:
  // `includeGraphs`: the report option to include graphs in the output; only the writer
  // uses it (no drawing group without it).
  BiffWorkbook(std::filesystem::path path, bool includeGraphs);
  BiffWorkbook(std::filesystem::path path, const _inivalex& options);
  ~BiffWorkbook();
  BiffWorkbook(const BiffWorkbook&) = delete;
  BiffWorkbook& operator=(const BiffWorkbook&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // ---- Reading ----
  // Opens the stream "Book", else "Workbook", of a compound file, or a plain file as one
  // stream. False when the file or the stream cannot be opened.
  bool OpenForReading();
  // Reads from bytes in memory instead (they must outlive the workbook).
  bool OpenForReading(std::span<const std::uint8_t> bytes);
  // -1 (not a BIFF stream), 2, 3, 4, 5 (BIFF5/7) or 8; set by ReadBiffVersion.
  int Version() const { return version_; }
  // How OpenForReading found the file.
  platform::CompoundOpenStatus OpenStatus() const { return openStatus_; }
  bool Encrypted() const { return encrypted_; }
  // The code page of 8-bit texts of BIFF2 to BIFF5 (the CODEPAGE record; 1252 without one).
  unsigned CodePage() const { return codePage_; }
  const BiffSharedStrings* SharedStrings() const { return sharedStrings_.get(); }
  std::int64_t SheetOffset() const { return sheetOffset_; }

  // ---- Writing ----
  void SetSheetNames(const std::vector<std::string>& names) { sheetNames_ = names; }
  void SetPictureFiles(const std::vector<std::string>& paths) { pictureFiles_ = paths; }
  void SetOutputFolder(std::filesystem::path folder) { outputFolder_ = std::move(folder); }
  void SetColumnWidths(std::vector<std::uint16_t> widths) { columnWidths_ = std::move(widths); }
  const std::vector<std::string>& SheetNames() const { return sheetNames_; }

 private:
  friend class XlsFile;
  friend int CreateBiffWorkbook(BiffWorkbook& workbook, platform::UserPrompt& prompt);
  friend int ReadBiffWorkbookGlobals(BiffWorkbook& workbook);

  struct Record {
    std::uint16_t number = 0;
    std::span<const std::uint8_t> body;
  };
  struct SheetEntry {
    std::uint32_t offset = 0;
    std::uint8_t visibility = 0;
    std::uint8_t type = 0;
    std::string name;
  };

  // -- reader (biff_reader.cpp) --
  bool Seek(std::uint64_t position);
  std::uint64_t Position() const { return windowStart_ + windowPos_; }
  // The next record; false at the end of the stream or when the record is cut short.
  bool NextRecord(Record& record);
  size_t ReadBytes(std::uint8_t* target, size_t count);
  void ReadBiffVersion();
  // The record's kind: BIFF2-4 records by their low nine bits, later ones by their number.
  std::uint16_t Kind(std::uint16_t number) const;
  void ReadSst(const Record& sst);
  bool ReadSheet(CSheetTable& table);
  void HandleCell(std::uint16_t kind, const biff::ByteView& body, CSheetTable& table);
  // Stores a number cell, or lists a value that is not finite as unreadable.
  void PutNumber(int row, int column, double value, CSheetTable& table);
  void ListUnreadable(int row, int column, std::string written);
  std::string ReadOldString(const biff::ByteView& body, size_t countOffset, bool byteCount) const;

  // -- writer (biff_writer*.cpp, biff_drawing.cpp) --
  void WriteGlobals(platform::UserPrompt& prompt);
  void WriteSheet(const CSheetTable& table);
  void WriteCells(const CSheetTable& table, biff::ByteBuffer& out);
  void WriteText(int row, int column, int xf, const std::string& text, biff::ByteBuffer& out);
  bool WriteDrawingGroup(biff::ByteBuffer& out, platform::UserPrompt& prompt);
  void WriteSheetDrawing(size_t sheetIndex, biff::ByteBuffer& out) const;
  bool FinishWriting();

  std::filesystem::path path_;
  bool includeGraphs_ = false;

  // Reading state.
  std::unique_ptr<platform::CompoundStreamReader> stream_;
  platform::CompoundOpenStatus openStatus_ = platform::CompoundOpenStatus::CannotOpenFile;
  std::vector<std::uint8_t> window_; // read-ahead of the stream
  std::uint64_t windowStart_ = 0;
  size_t windowFill_ = 0;
  size_t windowPos_ = 0;
  std::vector<std::uint8_t> recordBuffer_;
  int version_ = -1;
  bool encrypted_ = false;
  unsigned codePage_ = 1252;
  std::unique_ptr<BiffSharedStrings> sharedStrings_;
  std::int64_t sheetOffset_ = -1;
  std::uint64_t globalsEnd_ = 0;
  int pendingRow_ = -1;
  int pendingColumn_ = -1;
  bool anyCell_ = false;
  UnreadableCells* unreadable_ = nullptr; // borrowed from the XlsFile

  // Writing state.
  std::vector<std::string> sheetNames_;
  std::vector<std::string> pictureFiles_;
  std::filesystem::path outputFolder_;
  std::vector<std::uint16_t> columnWidths_;
  std::unique_ptr<platform::CompoundFileWriter> writer_;
  biff::ByteBuffer globals_;                  // up to, not including, the shared strings and EOF
  std::vector<size_t> boundSheetOffsetFields; // positions of the BOUNDSHEET offsets in globals_
  std::vector<biff::ByteBuffer> sheets_;      // one substream per worksheet written
  std::vector<std::string> longTexts_;        // texts written through the shared strings
  bool drawingGroupWritten_ = false;
  size_t picturesWritten_ = 0;
};

// Creates the compound file and writes the globals; 0 on success, 1 on failure (after a
// message through the prompt).
int CreateBiffWorkbook(BiffWorkbook& workbook, platform::UserPrompt& prompt);
// Reads the globals (encryption, code page, shared strings, sheets) and returns the stream
// offset of the worksheet to read, or -1 when a BIFF5+ workbook has no visible worksheet.
int ReadBiffWorkbookGlobals(BiffWorkbook& workbook);

class XlsFile {
 public:
  // Errors of reading and writing (a password-protected workbook, a file that cannot be
  // created) are told through the prompt.
  explicit XlsFile(platform::UserPrompt& prompt) : prompt_(prompt) {}
  ~XlsFile();
  XlsFile(const XlsFile&) = delete;
  XlsFile& operator=(const XlsFile&) = delete;

  // ---- Reading ----
  // Opens folder/base name + ".xls" (the extension found in any case) and reads it into the
  // target table. False when the file cannot be opened or read.
  bool Open();
  // As Open, from the workbook's bytes in memory (tests and the fuzzer).
  bool OpenBytes(std::span<const std::uint8_t> bytes);
  // Reads the opened workbook into the target table (cleared first); true when at least one
  // cell record was handled.
  bool ReadBiff();
  // After a failed Open: why, for the reader's message ("it is not a workbook of the xls
  // format"); empty when the system refused access to the file.
  std::string failure;

  // ---- Writing ----
  // Path = folder + base name + ".xls"; 0 on success, 1 on failure (after a message).
  // The pictures are drawn when `includeGraphs` is set (the program's report option, or a
  // report's own graph option).
  int CreateWorkbook(const std::string& baseName, const std::filesystem::path& folder,
                     const std::vector<std::string>& sheetNames, const std::vector<std::string>& pictures,
                     bool includeGraphs);
  // Writes the worksheet substream of the source table with these column widths (1/256
  // character).
  void WriteSheet(int sheetIndex, const CSheetTable& source, const std::vector<std::uint16_t>& widths);
  // Writes the file and releases the workbook; false when the file could not be written.
  bool FinishWorkbook();

  std::filesystem::path ReadPath() const;

  platform::UserPrompt& prompt_;
  std::string fileBaseName;
  std::filesystem::path folder;
  CSheetTable* table = nullptr; // borrowed
  // When given (borrowed), receives the cells that hold an error value or a number that is
  // not finite: they are left out of the table and read as missing.
  UnreadableCells* unreadable = nullptr;
  std::unique_ptr<BiffWorkbook> workbook;
  std::string sheetName{kDataSheetName};
  std::vector<std::uint16_t> columnWidths;
};

} // namespace vantrel::app
