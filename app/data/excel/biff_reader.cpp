// Reading BIFF2 to BIFF8 streams into a CSheetTable.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/excel/xls_file.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/code_page.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

constexpr size_t kWindowSize = size_t{64} * 1024;

// Record kinds of the masked BIFF2-4 numbers, written with their BIFF8 numbers so that one
// switch serves every version.
std::uint16_t KindOfMaskedNumber(std::uint16_t masked) {
  // Kind masks the number to nine bits first, so the variants of one record share a case: 0x0009,
  // 0x0209 and 0x0409 all arrive as 0x009.
  switch (masked) {
    case 0x009:
      return biff::kBof;
    case 0x00A:
      return biff::kEof;
    case 0x002:
      return biff::kInteger;
    case 0x003:
      return biff::kNumber;
    case 0x004:
      return biff::kLabel;
    case 0x006:
      return biff::kFormula;
    case 0x007:
      return biff::kString;
    case 0x07E:
      return biff::kRk;
    case 0x0BD:
      return biff::kMulRk;
    case 0x0FD:
      return biff::kLabelSst;
    case 0x005:
      return biff::kBoolErr;
    case 0x02F:
      return biff::kFilePass;
    case 0x042:
      return biff::kCodePage;
    default:
      return 0xFFFF;
  }
}

// An RK value packs a number into 32 bits: bit 1 marks a signed 30-bit integer, otherwise the
// upper 30 bits are the top of a double, and bit 0 asks for a division by 100. 0x0000134B has both
// bits set: 4939 >> 2 is 1234, which gives 12.34. 0x3FF00000 has neither and gives 1.0.
double DecodeRk(std::uint32_t rk) {
  double value = 0.0;
  if ((rk & 0x02) != 0) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCU) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) != 0 ? value / 100.0 : value;
}

// The code page of 8-bit texts named by a CODEPAGE record.
unsigned CodePageOfRecord(std::uint16_t value) {
  switch (value) {
    case 367:   // US-ASCII
    case 1200:  // UTF-16: BIFF8 texts carry their own width; none is 8-bit in a code page
    case 32769: // "Windows ANSI" of BIFF2 to BIFF4
      return platform::kCodePageWestern;
    case 32768: // Apple Roman
      return 10000;
    default:
      return platform::IconvNameOfCodePage(value) ? value : platform::kCodePageWestern;
  }
}

// A BIFF8 Unicode string at the offset: 16-bit (or, for short strings, 8-bit) count, flag
// byte, optional run count and extension size, characters. Characters past the body are
// not read.
std::string ReadUnicodeString(const biff::ByteView& body, size_t offset, bool byteCount) {
  bool ok = true;
  size_t p = offset;
  const size_t count = byteCount ? body.U8(p, ok) : body.U16(p, ok);
  p += byteCount ? 1 : 2;
  const std::uint8_t flags = body.U8(p++, ok);
  if (!ok) return {};
  // Just the run count and the extension size are stepped over; the runs and the extension
  // themselves follow the characters and are not read.
  if ((flags & 0x08) != 0) p += 2;
  if ((flags & 0x04) != 0) p += 4;
  const bool wide = (flags & 0x01) != 0;
  const auto bytes = body.Tail(p, wide ? 2 * count : count);
  return wide ? DecodeUtf16Le(bytes) : DecodeLatin1(bytes);
}

// The text of a BIFF error code, as the cell shows it.
std::string ErrorCodeText(std::uint8_t code) {
  switch (code) {
    case 0x00:
      return "#NULL!";
    case 0x07:
      return "#DIV/0!";
    case 0x0F:
      return "#VALUE!";
    case 0x17:
      return "#REF!";
    case 0x1D:
      return "#NAME?";
    case 0x24:
      return "#NUM!";
    case 0x2A:
      return "#N/A";
    default:
      return "#ERROR " + std::to_string(code);
  }
}

std::string NonFiniteText(double value) {
  // NaN is tested first because it compares false with 0 and would come out as "inf".
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

} // namespace

void BiffWorkbook::ListUnreadable(int row, int column, std::string written) {
  if (unreadable_ != nullptr) unreadable_->push_back({row, column, std::move(written), false});
}

// Numbers of NUMBER, RK, MULRK and FORMULA records pass through here, so that the table gets no
// infinity or NaN from them; such a cell is listed and not stored.
void BiffWorkbook::PutNumber(int row, int column, double value, CSheetTable& table) {
  if (std::isfinite(value)) {
    table.SetNumber(row, column, value, 0, -1);
  } else {
    ListUnreadable(row, column, NonFiniteText(value));
  }
}

BiffWorkbook::BiffWorkbook(std::filesystem::path path, bool includeGraphs)
    : path_(std::move(path)), includeGraphs_(includeGraphs) {}

BiffWorkbook::BiffWorkbook(std::filesystem::path path, const _inivalex& options)
    : BiffWorkbook(std::move(path), options.ReportSettings.InclGraph != 0) {}

BiffWorkbook::~BiffWorkbook() = default;

bool BiffWorkbook::OpenForReading() {
  auto opened = platform::OpenCompoundStream(path_, {kXlsStreamBook, kXlsStreamWorkbook});
  openStatus_ = opened.status;
  stream_ = std::move(opened.stream);
  return stream_ != nullptr;
}

bool BiffWorkbook::OpenForReading(std::span<const std::uint8_t> bytes) {
  auto opened = platform::OpenCompoundStreamInMemory(bytes, {kXlsStreamBook, kXlsStreamWorkbook});
  stream_ = std::move(opened.stream);
  return stream_ != nullptr;
}

// The window holds windowFill_ bytes of the stream from windowStart_, and the next byte to read is
// at windowStart_ + windowPos_. A target inside the window moves windowPos_ alone, which makes the
// short steps back after a look-ahead cheap; any other target empties the window, and the next
// ReadBytes fills it from there.
bool BiffWorkbook::Seek(std::uint64_t position) {
  if (stream_ == nullptr) return false;
  if (position >= windowStart_ && position <= windowStart_ + windowFill_) {
    windowPos_ = static_cast<size_t>(position - windowStart_);
    return true;
  }
  if (!stream_->Seek(position)) return false;
  windowStart_ = position;
  windowFill_ = 0;
  windowPos_ = 0;
  return true;
}

// Returns fewer bytes than asked for when the stream ends or cannot be positioned; NextRecord
// takes that as the end of the records.
size_t BiffWorkbook::ReadBytes(std::uint8_t* target, size_t count) {
  size_t copied = 0;
  while (copied < count) {
    if (windowPos_ == windowFill_) {
      window_.resize(kWindowSize);
      // The new window begins where the old one ended, so the old fill must be added before it is
      // set to 0. After a Seek outside the window the fill is 0 and the start stays as it was set.
      windowStart_ += windowFill_;
      windowPos_ = 0;
      windowFill_ = 0;
      if (!stream_->Seek(windowStart_)) break;
      windowFill_ = stream_->Read(window_.data(), window_.size());
      if (windowFill_ == 0) break;
    }
    const size_t n = std::min(count - copied, windowFill_ - windowPos_);
    std::memcpy(target + copied, window_.data() + windowPos_, n);
    windowPos_ += n;
    copied += n;
  }
  return copied;
}

// A record is a 4-byte header, number and length both low byte first, and then the body: 09 08 10
// 00 announces number 0x0809 with 16 bytes. The body is a view into recordBuffer_, which the next
// call overwrites, so whoever needs it longer must copy it. A record cut off by the end of the
// stream returns false like the end itself.
bool BiffWorkbook::NextRecord(Record& record) {
  std::uint8_t header[4];
  if (ReadBytes(header, 4) != 4) return false;
  record.number = static_cast<std::uint16_t>(header[0] | (header[1] << 8));
  const size_t length = static_cast<size_t>(header[2] | (header[3] << 8));
  // The length field is 16-bit, so the buffer never grows past 64 KB.
  if (recordBuffer_.size() < length) recordBuffer_.resize(length);
  if (ReadBytes(recordBuffer_.data(), length) != length) return false;
  record.body = std::span<const std::uint8_t>(recordBuffer_.data(), length);
  return true;
}

std::uint16_t BiffWorkbook::Kind(std::uint16_t number) const {
  // Only BIFF2-4 numbers are masked: in BIFF8 the records 0x0803-0x080A would otherwise be
  // taken for cells or for the end of the sheet.
  return version_ >= 5 ? number : KindOfMaskedNumber(static_cast<std::uint16_t>(number & 0x1FF));
}

// Looks at the raw record number, since Kind needs the version this method is about to find.
// version_ stays -1 when the stream does not start with a BOF record, which ReadBiff reports as
// the wrong format.
void BiffWorkbook::ReadBiffVersion() {
  version_ = -1;
  Record record;
  if (!Seek(0) || !NextRecord(record)) return;
  bool ok = true;
  const std::uint16_t versionWord = biff::ByteView(record.body).U16(0, ok);
  switch (record.number) {
    case 0x0009:
      version_ = 2;
      break;
    case 0x0209:
      version_ = 3;
      break;
    case 0x0409:
      version_ = 4;
      break;
    case 0x0809:
      // BIFF5 and BIFF8 share this record number, and the first word of the body tells them apart.
      // A word other than 0x0600, or a missing one, is read as version 5.
      version_ = ok && versionWord == 0x0600 ? 8 : 5;
      break;
    default:
      break;
  }
  Seek(0);
}

void BiffWorkbook::ReadSst(const Record& sst) {
  // Copied before the first NextRecord below, which reuses the buffer that sst.body points into.
  std::vector<std::uint8_t> data(sst.body.begin(), sst.body.end());
  std::vector<std::uint32_t> starts;
  Record next;
  for (;;) {
    const std::uint64_t before = Position();
    if (!NextRecord(next) || next.number != biff::kContinue) {
      Seek(before); // the record after the continuations is read next
      break;
    }
    // Marks where each continuation begins in the joined data, because a string split at such a
    // joint carries on with a flag byte of its own. With an SST body of 8224 bytes the first start
    // is 8224.
    starts.push_back(static_cast<std::uint32_t>(data.size()));
    data.insert(data.end(), next.body.begin(), next.body.end());
  }
  sharedStrings_ = std::make_unique<BiffSharedStrings>();
  sharedStrings_->Parse(data, starts);
}

// Walks the records from the start of the stream and chooses the sheet to read; version_ must be
// known. The offset goes into sheetOffset_, where ReadSheet takes it from, and is returned as
// well; -1 means that no sheet qualified. The stream is back at its start afterwards.
int ReadBiffWorkbookGlobals(BiffWorkbook& workbook) {
  using Record = BiffWorkbook::Record;
  workbook.encrypted_ = false;
  workbook.codePage_ = platform::kCodePageWestern;
  workbook.sharedStrings_.reset();
  std::vector<BiffWorkbook::SheetEntry> sheets;
  Record record;
  workbook.Seek(0);
  bool first = true;
  std::uint64_t before = 0;
  workbook.globalsEnd_ = 0;
  while (workbook.NextRecord(record)) {
    const std::uint16_t kind = workbook.Kind(record.number);
    const biff::ByteView body(record.body);
    bool ok = true;
    if (kind == biff::kEof) {
      workbook.globalsEnd_ = workbook.Position();
      break;
    }
    if (kind == biff::kBof && !first) { // globals without their EOF end at the next substream
      workbook.globalsEnd_ = before;
      break;
    }
    first = false;
    before = workbook.Position();
    // The bodies after FILEPASS are encrypted, so nothing more can be read here; ReadBiff refuses
    // the workbook.
    if (kind == biff::kFilePass) {
      workbook.encrypted_ = true;
      break;
    }
    if (kind == biff::kCodePage) {
      const std::uint16_t value = body.U16(0, ok);
      if (ok) workbook.codePage_ = CodePageOfRecord(value);
    } else if (kind == biff::kSst && workbook.version_ == 8) {
      workbook.ReadSst(record);
    } else if (kind == biff::kBoundSheet && workbook.version_ >= 5) {
      BiffWorkbook::SheetEntry sheet;
      sheet.offset = body.U32(0, ok);
      sheet.visibility = body.U8(4, ok);
      sheet.type = body.U8(5, ok);
      if (!ok) continue;
      if (workbook.version_ == 8) {
        sheet.name = ReadUnicodeString(body, 6, true);
      } else {
        sheet.name = workbook.ReadOldString(body, 6, true);
      }
      sheets.push_back(std::move(sheet));
    }
  }

  // BIFF2 to BIFF4 streams are treated as one sheet that begins at 0. For later versions -1 stands
  // until a sheet is chosen.
  std::int64_t offset = workbook.version_ <= 4 ? 0 : -1;
  if (workbook.version_ >= 5) {
    // The first visible worksheet (type 0; macro sheets, charts and modules are no data),
    // unless a visible worksheet is named DLKDATA.
    for (const BiffWorkbook::SheetEntry& sheet : sheets) {
      if (sheet.visibility != 0 || sheet.type != 0) continue;
      if (offset < 0) offset = sheet.offset;
      if (platform::EqualsNoCase(sheet.name, kDataSheetName)) {
        offset = sheet.offset;
        break;
      }
    }
  }
  workbook.sheetOffset_ = offset;
  workbook.Seek(0);
  return static_cast<int>(offset);
}

std::string BiffWorkbook::ReadOldString(const biff::ByteView& body, size_t countOffset,
                                        bool byteCount) const {
  bool ok = true;
  const size_t count = byteCount ? body.U8(countOffset, ok) : body.U16(countOffset, ok);
  if (!ok) return {};
  return DecodeCodePageBytes(body.Tail(countOffset + (byteCount ? 1 : 2), count), codePage_);
}

void BiffWorkbook::HandleCell(std::uint16_t kind, const biff::ByteView& body, CSheetTable& table) {
  bool ok = true;
  const int row = body.U16(0, ok);
  const int column = body.U16(2, ok);
  if (!ok) return;
  const size_t b = version_ == 2 ? 1 : 0; // BIFF2 cells carry 3 attribute bytes, not an XF index
  switch (kind) {
    case biff::kInteger: {
      const std::uint16_t value = body.U16(7, ok);
      if (ok) table.SetInteger(row, column, value);
      break;
    }
    case biff::kNumber: {
      const double value = body.F64(6 + b, ok);
      if (ok) PutNumber(row, column, value, table);
      break;
    }
    case biff::kLabel: {
      std::string text;
      if (version_ == 8) {
        text = ReadUnicodeString(body, 6, false);
      } else {
        text = version_ == 2 ? ReadOldString(body, 7, true) : ReadOldString(body, 6, false);
      }
      table.SetText(row, column, std::string(TrimWhiteSpace(text)));
      break;
    }
    case biff::kLabelSst: {
      const std::uint32_t index = body.U32(6, ok);
      const std::string text = ok && sharedStrings_ ? sharedStrings_->At(index) : std::string();
      table.SetText(row, column, std::string(TrimWhiteSpace(text)));
      break;
    }
    case biff::kRk: {
      const std::uint32_t rk = body.U32(6, ok);
      if (ok) PutNumber(row, column, DecodeRk(rk), table);
      break;
    }
    case biff::kMulRk: {
      // Keeps body.size() - 2 from wrapping around, as the size is unsigned.
      if (body.size() < 6) return;
      const int last = body.U16(body.size() - 2, ok);
      // Each column takes 6 bytes, an XF index and then the RK value, and the last column number
      // closes the body. Columns 2 to 4 need 4 + 3 * 6 + 2 = 24 bytes: k = 2 reads its value at
      // 18, and k = 3 stops because column 5 is past the last. The check for 4 + 2 bytes ends the
      // loop in a body too short for the last column it names.
      for (size_t k = 0; column + static_cast<int>(k) <= last && body.Has(6 + 6 * k, 4 + 2); ++k)
        PutNumber(row, column + static_cast<int>(k), DecodeRk(body.U32(6 + 6 * k, ok)), table);
      break;
    }
    case biff::kFormula: {
      // The result fills 8 bytes. 0xFFFF in its top two would make a double NaN, so it marks a
      // result that is no number, and the first byte then tells the type: 0 string, 1 Boolean, 2
      // error, 3 empty string.
      const std::uint16_t marker = body.U16(12 + b, ok);
      const std::uint8_t resultType = body.U8(6 + b, ok);
      if (!ok) return;
      if (marker == 0xFFFF && resultType == 2) {
        // An error result is no value: listed and left out, so it reads as missing.
        const std::uint8_t code = body.U8(8 + b, ok);
        ListUnreadable(row, column, ok ? ErrorCodeText(code) : std::string("#ERROR"));
      } else if (marker == 0xFFFF) {
        // Boolean and empty-string results read as missing; a string result waits for the
        // STRING record that follows.
        table.SetNumber(row, column, kMissingNumber, 0, -1);
        // The kString case of ReadSheet fills this cell in later. Other records in between, such
        // as a shared formula, leave the position alone.
        if (resultType == 0) {
          pendingRow_ = row;
          pendingColumn_ = column;
        }
      } else {
        PutNumber(row, column, body.F64(6 + b, ok), table);
      }
      break;
    }
    case biff::kBoolErr: {
      // A boolean constant is no value of the sheet tables (as in workbooks of the newer
      // format); an error constant is listed.
      const std::uint8_t value = body.U8(6 + b, ok);
      // The second byte tells the two apart: 07 01 is #DIV/0!, while 01 00 is TRUE and is skipped.
      const std::uint8_t isError = body.U8(7 + b, ok);
      if (ok && isError != 0) ListUnreadable(row, column, ErrorCodeText(value));
      break;
    }
    default:
      break;
  }
}

// Needs an open stream and the results of ReadBiffVersion and ReadBiffWorkbookGlobals. True means
// that a cell record was met, even if it was merely listed as unreadable; the table may be empty
// then.
bool BiffWorkbook::ReadSheet(CSheetTable& table) {
  table.Clear();
  pendingRow_ = pendingColumn_ = -1;
  anyCell_ = false;
  // When no sheet was chosen, the substream right after the globals is tried.
  const std::uint64_t start = sheetOffset_ >= 0 ? static_cast<std::uint64_t>(sheetOffset_) : globalsEnd_;
  Record record;
  if (start >= stream_->Size() || !Seek(start) || !NextRecord(record) || Kind(record.number) != biff::kBof)
    return false;
  // Substreams nested in the sheet (embedded charts) have their own BOF and EOF; their
  // records are not cells of the sheet.
  int depth = 1;
  // A sheet without its EOF ends with the last whole record, and the cells read so far are kept.
  while (depth > 0 && NextRecord(record)) {
    const std::uint16_t kind = Kind(record.number);
    const biff::ByteView body(record.body);
    if (kind == biff::kBof) {
      ++depth;
      continue;
    }
    if (kind == biff::kEof) {
      --depth;
      continue;
    }
    if (depth != 1) continue;
    switch (kind) {
      case biff::kCodePage: {
        bool ok = true;
        const std::uint16_t value = body.U16(0, ok);
        if (ok) codePage_ = CodePageOfRecord(value);
        break;
      }
      case biff::kString: {
        anyCell_ = true;
        if (pendingRow_ < 0 || !table.HasKey(pendingRow_, pendingColumn_)) break;
        std::string text;
        if (version_ == 8) {
          text = ReadUnicodeString(body, 0, false);
        } else {
          text = ReadOldString(body, 0, version_ == 2);
        }
        table.SetText(pendingRow_, pendingColumn_, std::move(text));
        // Cleared so that a further STRING record cannot overwrite this cell.
        pendingRow_ = pendingColumn_ = -1;
        break;
      }
      case biff::kInteger:
        if (version_ != 2) break;
        [[fallthrough]];
      case biff::kNumber:
      case biff::kLabel:
      case biff::kLabelSst:
      case biff::kRk:
      case biff::kMulRk:
      case biff::kFormula:
      case biff::kBoolErr:
        anyCell_ = true;
        HandleCell(kind, body, table);
        break;
      default:
        break;
    }
  }
  table.RecomputeBounds();
  return anyCell_;
}

// ---- XlsFile reading ----

XlsFile::~XlsFile() = default;

std::filesystem::path XlsFile::ReadPath() const {
  std::filesystem::path path = folder / (fileBaseName + ".xls");
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  // The name as given with the extension in any case ("DATA.XLS", "Data.Xls").
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::filesystem::path name = entry.path().filename();
    // The stem must match in case, the extension need not: "Data" finds Data.XLS but not DATA.XLS.
    if (name.stem() == fileBaseName && platform::EqualsNoCase(name.extension().string(), ".xls"))
      return entry.path();
  }
  return path;
}

// When the workbook does not open, an empty `failure` means that the system refused access to the
// file, for example because it is busy or rights are missing; otherwise it holds the reason.
bool XlsFile::Open() {
  failure.clear();
  workbook = std::make_unique<BiffWorkbook>(ReadPath(), false);
  if (!workbook->OpenForReading()) {
    if (workbook->OpenStatus() == platform::CompoundOpenStatus::NoStream) {
      failure = "it is a compound file without a workbook stream, not a workbook of the xls format";
    } else {
      const int fd = ::open(workbook->Path().c_str(), O_RDONLY | O_CLOEXEC);
      const bool refused =
          fd < 0 && (errno == EACCES || errno == EPERM || errno == EBUSY || errno == ETXTBSY);
      if (fd >= 0) ::close(fd);
      if (!refused) failure = "it cannot be opened";
    }
    return false;
  }
  return ReadBiff();
}

bool XlsFile::OpenBytes(std::span<const std::uint8_t> bytes) {
  workbook = std::make_unique<BiffWorkbook>(folder / (fileBaseName + ".xls"), false);
  if (!workbook->OpenForReading(bytes)) return false;
  return ReadBiff();
}

// The order is fixed: the version decides how records are numbered, the globals supply code page,
// shared strings and sheet offset, and ReadSheet uses all of them. `table` must be set by the
// caller.
bool XlsFile::ReadBiff() {
  if (workbook == nullptr || workbook->stream_ == nullptr || table == nullptr) return false;
  workbook->ReadBiffVersion();
  if (workbook->Version() < 0) {
    failure = "it is not a workbook of the xls format";
    return false;
  }
  ReadBiffWorkbookGlobals(*workbook);
  if (workbook->Encrypted()) {
    table->Clear();
    std::string text = platform::GetResourceString(platform::kIdsPasswordProtectedXls);
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, fileBaseName);
    platform::AskUser(prompt_, std::move(text), platform::PromptButtons::Ok, platform::PromptIcon::Error);
    failure = "it is protected by a password";
    return false;
  }
  workbook->unreadable_ = unreadable;
  if (workbook->ReadSheet(*table)) return true;
  failure = "its worksheet is damaged, cut off or holds no cell";
  return false;
}

} // namespace vantrel::app
