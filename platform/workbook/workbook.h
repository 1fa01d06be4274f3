// Our workbook kit: Office Open XML workbooks (.xlsx, .xlsm) read, edited as templates and
// written new, over minizip and pugixml, with one style model.
//
// Rows and columns are 0-based. A cell format is a handle: the index of the workbook's cell
// format (an <xf> of the cell-format list), -1 for none. Fonts are handles the same way.
//
// A loaded workbook is a template: saving it writes every part that was not changed byte
// for byte as it was read (macros, charts, themes, ...); only sheets whose cells were
// written, the style part when formats were added or changed, and the core properties when
// the creator was set are written anew. A new workbook (the default constructor) is written
// whole, with shared strings, styles, column widths, row heights and one picture per sheet.
//
// Reading refuses zip bombs (each part's uncompressed size is capped, see ZipLimits),
// documents that carry a document type declaration (entity expansion; pugixml never loads
// external entities), rows and cells past the sheet's limits, texts longer than the text limit
// and more cells or shared strings than the limits allow, each with a message that
// names the limit. A read keeps memory in proportion to the cells and texts it keeps: the
// rows and shared strings are parsed a few thousand at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/workbook/zip_parts.h"

namespace vantrel::platform::workbook {

// Error: an error value (#DIV/0!), or a number cell whose value is no finite number (1e400,
// which no double holds), with its value as written (CellEntry::written).
enum class CellType : std::uint8_t { Empty, Number, String, Boolean, Error, Blank };

struct ColourRef {
  enum class Kind : std::uint8_t { None, Rgb, Indexed };
  Kind kind = Kind::None;
  std::uint32_t value = 0; // Rgb: 0xRRGGBB; Indexed: the palette index (8 = black)
  static ColourRef Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {Kind::Rgb, (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue};
  }
  static ColourRef Indexed(std::uint32_t index) { return {Kind::Indexed, index}; }
  bool operator==(const ColourRef&) const = default;
};

struct FontSpec {
  std::string name = "Calibri";
  double size = 11.0;
  bool bold = false;
  bool italic = false;
  ColourRef colour;
  bool operator==(const FontSpec&) const = default;
};

// Pattern 0 none, 1 solid.
struct FillSpec {
  int pattern = 0;
  ColourRef foreground;
  bool operator==(const FillSpec&) const = default;
};

// Bottom border style 0 none, 1 thin, 2 medium.
struct BorderSpec {
  int bottomStyle = 0;
  ColourRef bottomColour;
  bool operator==(const BorderSpec&) const = default;
};

enum class HorizontalAlign : std::uint8_t { General, Left, Center, Right };

// Built-in number formats: 0 General, 1 "0", 2 "0.00", 3 "#,##0", 4 "#,##0.00", 9 "0%",
// 10 "0.00%", 14 the short date.
inline constexpr int kNumberFormatDate = 14;
inline constexpr int kNumberFormatPercent = 10;

struct FormatSpec {
  int font = 0;
  FillSpec fill;
  BorderSpec border;
  int numberFormat = 0;
  HorizontalAlign align = HorizontalAlign::General;
  bool operator==(const FormatSpec&) const = default;
};

// A text of runs; a run's font -1 takes the cell's font.
struct TextRun {
  std::string text;
  int font = -1;
  std::string rawProperties; // the run properties of a run read from a file, kept as XML
};
struct RichText {
  std::vector<TextRun> runs;
  std::string PlainText() const;
};

// The serial number of a date in the 1900 date system; nothing when the parts form no date.
std::optional<double> DatePack(int year, int month, int day);

// The sheet name under the 31-character rule: longer names are cut to 31 characters; an
// empty name, one holding : \ / ? * [ ] or starting or ending with an apostrophe gives
// nothing.
std::optional<std::string> MakeSheetName(std::string_view name);

class Workbook;

class Worksheet {
 public:
  const std::string& Name() const { return name_; }

  // Bounds of the cells the sheet holds (blank formatted cells included), both inclusive;
  // -1 for an empty sheet.
  int FirstRow() const;
  int LastRow() const;
  int FirstColumn() const;
  int LastColumn() const;

  CellType GetCellType(int row, int column) const;
  // The number of a number cell (date cells give their serial number); 0 otherwise.
  double ReadNumber(int row, int column) const;
  // The text of a string cell (runs joined); empty otherwise.
  std::string ReadText(int row, int column) const;
  const RichText* ReadRichText(int row, int column) const;
  bool ReadBoolean(int row, int column) const;
  // The formula of the cell without the leading "=", empty when it has none.
  std::string ReadFormula(int row, int column) const;
  // The text of the cell's formula without the leading "=" ("SUM(A1:A3)"); empty when it has
  // none or shares one given in another cell.
  std::string ReadFormulaText(int row, int column) const;
  // The cell's own format, -1 when the cell is missing or names none.
  int GetCellFormat(int row, int column) const;
  // One stored cell as the readers above see it: the number of a number cell (0 otherwise),
  // the text of a string cell (null otherwise), the value of an error cell as written (null
  // otherwise), whether it holds a formula (a blank cell with one: a formula whose value was
  // never computed) and the cell's own format (-1 when none).
  struct CellEntry {
    int column = 0;
    CellType type = CellType::Empty;
    double number = 0.0;
    const RichText* text = nullptr;
    const RichText* written = nullptr;
    bool formula = false;
    int format = -1;
  };
  // The stored cells of the row (blank formatted cells included) in ascending columns: the
  // whole row read with one look-up instead of one per cell and reader.
  std::vector<CellEntry> RowCells(int row) const;

  // Each write returns false for a position outside the sheet's limits or an unknown format,
  // font or picture, and leaves the sheet unchanged then. A format of -1 keeps none.
  bool SetCellFormat(int row, int column, int format);
  bool WriteNumber(int row, int column, double value, int format = -1);
  bool WriteText(int row, int column, std::string_view text, int format = -1);
  bool WriteRichText(int row, int column, const RichText& text, int format = -1);
  bool WriteBlank(int row, int column, int format = -1);
  bool WriteBoolean(int row, int column, bool value, int format = -1);
  // Widths in characters, heights in points. Widths: new workbooks only.
  bool SetColumnWidth(int firstColumn, int lastColumn, double width);
  double ColumnWidth(int column) const; // 0 when not set
  bool SetRowHeight(int row, double height);
  double RowHeight(int row) const; // 0 when not set
  // Places the picture with its top left corner in the cell, in pixels; one per sheet (a
  // second call replaces the first). New workbooks only.
  bool PlacePicture(int row, int column, int picture, int width, int height);

 private:
  friend class Workbook;
  friend struct WorkbookLoader;
  friend struct WorkbookSaver;

  // A large sheet holds millions of cells: the column takes 16 bits (columns stop at 16,384),
  // so a cell takes 24 bytes and not 32.
  struct Cell {
    explicit Cell(int at, CellType kind = CellType::Empty, int look = -1, double value = 0.0)
        : column(static_cast<std::int16_t>(at)), type(kind), format(look), number(value) {}
    std::int16_t column = 0;
    CellType type = CellType::Empty;
    int format = -1;
    double number = 0.0;
    std::uint32_t text = 0;    // string and error cells: index into the workbook's text pool
    std::int32_t formula = -1; // index into formulas_ (the <f> element as read)
  };
  static_assert(sizeof(Cell) == 24);
  using RowAttributes = std::vector<std::pair<std::string, std::string>>;
  struct Row {
    std::vector<Cell> cells;      // ascending columns
    std::int32_t attributes = -1; // of a row read from a file: index into rowAttributes_
  };
  struct Picture {
    int row = 0, column = 0, id = -1, width = 0, height = 0;
  };

  Worksheet(Workbook& book, std::string name) : book_(&book), name_(std::move(name)) {}
  const Cell* Find(int row, int column) const;
  Cell* Put(int row, int column); // null outside the limits
  bool CheckFormat(int format) const;
  void Touch() {
    changed_ = true;
    boundsKnown_ = false;
  }
  void ComputeBounds() const;

  Workbook* book_;
  std::string name_;
  std::map<int, Row> rows_;
  // The distinct attribute lists of the rows read (most rows share one), so a row costs
  // its cells and not a copy of its attributes.
  std::vector<RowAttributes> rowAttributes_;
  std::vector<std::string> formulas_;
  std::map<int, double> columnWidths_;
  std::map<int, double> rowHeights_;
  std::optional<Picture> picture_;
  std::string partName_; // the sheet's part in a loaded workbook
  bool changed_ = false; // written since it was loaded
  mutable bool boundsKnown_ = false;
  mutable int firstColumn_ = -1, lastColumn_ = -1;
};

struct LoadResult;

class Workbook {
 public:
  // A new, empty workbook with the default font and format 0.
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Reads a workbook; on failure the result holds no book and says why.
  static LoadResult Load(const std::filesystem::path& file, const ZipLimits& limits = {});
  static LoadResult LoadFromMemory(std::string_view bytes, const ZipLimits& limits = {});
  // Reads a workbook from parts already taken out of their archive.
  static LoadResult LoadFromParts(std::vector<ZipPart> parts, const ZipLimits& limits = {});

  // Writes the workbook through a temp file renamed into place. False with LastError set.
  bool Save(const std::filesystem::path& file);
  const std::string& LastError() const { return error_; }
  bool IsTemplate() const { return !parts_.empty(); }

  int SheetCount() const { return static_cast<int>(sheets_.size()); }
  Worksheet* GetSheet(int index);
  const Worksheet* GetSheet(int index) const;
  // Adds a sheet named after MakeSheetName; null for an invalid name, a name an existing
  // sheet has (any case), or a loaded workbook.
  Worksheet* AddSheet(std::string_view name);

  int FontCount() const { return static_cast<int>(fonts_.size()); }
  const FontSpec& Font(int font) const { return fonts_.at(static_cast<std::size_t>(font)); }
  int AddFont(const FontSpec& font);
  int FormatCount() const { return static_cast<int>(formats_.size()); }
  const FormatSpec& Format(int format) const { return formats_.at(static_cast<std::size_t>(format)).spec; }
  // A new format; -1 when its font is unknown.
  int AddFormat(const FormatSpec& format);
  // Changes the format (every cell that uses it changes with it). False for an unknown
  // format or font.
  bool SetFormat(int format, const FormatSpec& spec);
  // A new format equal to the given one (in a loaded workbook, a copy of its <xf> with
  // every attribute the kit does not model kept); -1 for an unknown format.
  int CloneFormat(int format);

  // Adds a PNG picture read from the file; -1 when it cannot be read or is no PNG.
  int AddPicture(const std::filesystem::path& file);
  int AddPictureBytes(std::string bytes);

  void SetCreator(std::string creator);
  const std::string& Creator() const { return creator_; }

  // The text pool of string cells.
  const RichText& Text(std::uint32_t index) const { return texts_.at(index); }

 private:
  friend class Worksheet;
  friend struct WorkbookLoader;
  friend struct WorkbookSaver;

  struct FormatEntry {
    FormatSpec spec;
    int origin = -1;      // the <xf> of the loaded style part it was read from or copies
    bool changed = false; // differs from that <xf>
  };
  std::uint32_t InternText(RichText text);

  // The pool's index holds the number of each distinct entry and finds an entry by its runs
  // (text, font and properties of each): the text itself is held once, in texts_. A text
  // looked up is hashed and compared as it is, without a copy.
  struct TextHash {
    using is_transparent = void;
    const std::vector<RichText>* texts;
    std::size_t operator()(const RichText& text) const;
    std::size_t operator()(std::uint32_t index) const { return (*this)((*texts)[index]); }
  };
  struct TextEqual {
    using is_transparent = void;
    const std::vector<RichText>* texts;
    static bool Same(const RichText& a, const RichText& b);
    bool operator()(std::uint32_t a, std::uint32_t b) const { return Same((*texts)[a], (*texts)[b]); }
    bool operator()(const RichText& a, std::uint32_t b) const { return Same(a, (*texts)[b]); }
    bool operator()(std::uint32_t a, const RichText& b) const { return Same((*texts)[a], b); }
  };

  std::vector<std::unique_ptr<Worksheet>> sheets_;
  std::vector<FontSpec> fonts_;
  std::vector<FormatEntry> formats_;
  std::vector<FormatSpec> loadedFormats_; // the <xf>s of a loaded style part, as read
  std::vector<RichText> texts_;
  std::uint32_t sharedTextCount_ = 0; // texts_[0..n) are the loaded shared strings
  std::unordered_set<std::uint32_t, TextHash, TextEqual> textIndex_{0, TextHash{&texts_}, TextEqual{&texts_}};
  std::vector<std::string> pictures_;
  std::string creator_;
  bool creatorChanged_ = false;
  std::size_t loadedFontCount_ = 0;
  bool stylesChanged_ = false;
  // A loaded workbook: its parts as read, and where the kit's parts are.
  std::vector<ZipPart> parts_;
  std::string stylesPart_;
  std::string error_;
};

struct LoadResult {
  std::unique_ptr<Workbook> book;
  std::string error;
};

} // namespace vantrel::platform::workbook
