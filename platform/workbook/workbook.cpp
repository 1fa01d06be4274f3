/*
 * Keeps a workbook in memory as sheets of sparse rows, while fonts, formats, pictures and texts
 * live in the workbook and are referred to by index. The Write methods check the format and
 * position, get a cell from Put and replace it whole. The single-cell reads go through Find and
 * give a neutral value when the cell is missing or of another type. Fonts must be added before the
 * formats that use them, and pictures before they are placed on a sheet.
 */
#include "platform/workbook/workbook.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "platform/time/ole_date.h"
#include "platform/workbook/xlsx_text.h"
#include "platform/workbook/xml_string_writer.h"

namespace vantrel::platform::workbook {

std::string RichText::PlainText() const {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  return text;
}

std::optional<double> DatePack(int year, int month, int day) {
  // The serial number of the 1900 date system equals the OLE date from March 1900 on; the
  // earlier days differ by the system's phantom 29 February 1900, which we never write.
  const OleDate date(year, month, day);
  // 1899-12-30 has the value 0 and is refused, like all days before it; 1900-03-01 gives 61.
  if (!date.IsValid() || date.Value() < 1.0) return std::nullopt;
  return date.Value();
}

std::optional<std::string> MakeSheetName(std::string_view name) {
  // The whole name is searched, so a forbidden character beyond the cut refuses it too. An empty
  // name has to stop here, since front and back below need a character.
  if (name.empty() || name.find_first_of(":\\/?*[]") != std::string_view::npos) return std::nullopt;
  // Cut after 31 characters (UTF-8 code points, never inside one).
  std::size_t end = 0;
  int characters = 0;
  while (end < name.size() && characters < 31) {
    // One round takes a first byte and the continuation bytes after it, so a two-byte é counts as
    // one character.
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  std::string cut(name.substr(0, end));
  // Tested after the cut, because cutting can leave at the end an apostrophe that stood inside the
  // full name.
  if (cut.front() == '\'' || cut.back() == '\'') return std::nullopt;
  return cut;
}

// ---- Worksheet --------------------------------------------------------------------------

const Worksheet::Cell* Worksheet::Find(int row, int column) const {
  // The cells of a row are sorted by column; the binary search relies on this and Put maintains
  // it.
  const auto found = rows_.find(row);
  if (found == rows_.end()) return nullptr;
  const auto& cells = found->second.cells;
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& cell, int c) { return cell.column < c; });
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

// Returns the cell at the position, creating the row and the cell when missing, or nullptr outside
// the sheet's limits. Use the pointer at once: another Put into the same row may move its cells.
Worksheet::Cell* Worksheet::Put(int row, int column) {
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return nullptr;
  // Cells mostly come row by row: the last row, or a new one after it, is found without a search.
  const std::size_t rowCount = rows_.size();
  const bool last = rowCount > 0 && rows_.rbegin()->first == row;
  // try_emplace gets the place of insertion as a hint. With rows 3 and 8 present, row 5 is hinted
  // at row 8 and row 9 at the end.
  const auto record =
      last ? std::prev(rows_.end())
           : rows_.try_emplace(
                 rowCount == 0 || rows_.rbegin()->first < row ? rows_.end() : rows_.lower_bound(row), row);
  // The hinted try_emplace returns only an iterator, so the size tells whether the row is new.
  const bool added = rows_.size() != rowCount;
  auto& cells = record->second.cells;
  // Rows are mostly as wide as the row before: room for that many cells at once spares the
  // growing steps and the unused room they leave.
  if (added && record != rows_.begin()) cells.reserve(std::prev(record)->second.cells.size());
  Touch();
  if (cells.empty() || cells.back().column < column) {
    cells.push_back(Cell{column});
    return &cells.back();
  }
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& cell, int c) { return cell.column < c; });
  if (it != cells.end() && it->column == column) return &*it;
  return &*cells.insert(it, Cell{column});
}

// -1 is accepted besides the existing formats; GetCellFormat also returns it for a missing cell.
bool Worksheet::CheckFormat(int format) const { return format >= -1 && format < book_->FormatCount(); }

// Computes the column bounds on demand and keeps them while boundsKnown_ is set. As cells are
// sorted, the ends of each row are enough: rows spanning 2..5 and 0..3 give 0 and 5. Without cells
// both stay -1.
void Worksheet::ComputeBounds() const {
  if (boundsKnown_) return;
  firstColumn_ = -1;
  lastColumn_ = -1;
  for (const auto& [row, record] : rows_) {
    if (record.cells.empty()) continue;
    const int first = record.cells.front().column;
    const int last = record.cells.back().column;
    if (firstColumn_ < 0 || first < firstColumn_) firstColumn_ = first;
    lastColumn_ = std::max(lastColumn_, last);
  }
  boundsKnown_ = true;
}

// A row may exist without cells, so such rows are passed over; -1 means that no row has a cell.
int Worksheet::FirstRow() const {
  for (const auto& [row, record] : rows_)
    if (!record.cells.empty()) return row;
  return -1;
}

int Worksheet::LastRow() const {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
    if (!it->second.cells.empty()) return it->first;
  return -1;
}

int Worksheet::FirstColumn() const {
  ComputeBounds();
  return firstColumn_;
}

int Worksheet::LastColumn() const {
  ComputeBounds();
  return lastColumn_;
}

CellType Worksheet::GetCellType(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell != nullptr ? cell->type : CellType::Empty;
}

// 0.0 is also the result for a missing cell or another type; GetCellType tells these apart.
double Worksheet::ReadNumber(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell != nullptr && cell->type == CellType::Number ? cell->number : 0.0;
}

const RichText* Worksheet::ReadRichText(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell != nullptr && cell->type == CellType::String ? &book_->Text(cell->text) : nullptr;
}

std::string Worksheet::ReadText(int row, int column) const {
  const RichText* text = ReadRichText(row, column);
  return text != nullptr ? text->PlainText() : std::string();
}

bool Worksheet::ReadBoolean(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell != nullptr && cell->type == CellType::Boolean && cell->number != 0.0;
}

std::string Worksheet::ReadFormula(int row, int column) const {
  const Cell* cell = Find(row, column);
  if (cell == nullptr || cell->formula < 0) return {};
  return formulas_.at(static_cast<std::size_t>(cell->formula));
}

// ReadFormula gives the stored XML element; parsing it turns escaped characters back into plain
// ones. A cell without a formula and an element that does not parse both give an empty string.
std::string Worksheet::ReadFormulaText(int row, int column) const {
  const std::string element = ReadFormula(row, column);
  pugi::xml_document document;
  if (element.empty() || !document.load_buffer(element.data(), element.size())) return {};
  return document.first_child().text().get();
}

int Worksheet::GetCellFormat(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell != nullptr ? cell->format : -1;
}

// Looks the row up once instead of once per cell. number is filled for Number cells only, so a
// true Boolean shows 0.0 here and is read with ReadBoolean.
std::vector<Worksheet::CellEntry> Worksheet::RowCells(int row) const {
  std::vector<CellEntry> entries;
  const auto found = rows_.find(row);
  if (found == rows_.end()) return entries;
  entries.reserve(found->second.cells.size());
  for (const Cell& cell : found->second.cells) {
    CellEntry& entry = entries.emplace_back();
    entry.column = cell.column;
    entry.type = cell.type;
    entry.number = cell.type == CellType::Number ? cell.number : 0.0;
    entry.text = cell.type == CellType::String ? &book_->Text(cell.text) : nullptr;
    entry.written = cell.type == CellType::Error ? &book_->Text(cell.text) : nullptr;
    entry.formula = cell.formula >= 0;
    entry.format = cell.format;
  }
  return entries;
}

// Keeps the content of an existing cell. A cell that is still Empty, such as one Put has just
// made, becomes Blank.
bool Worksheet::SetCellFormat(int row, int column, int format) {
  if (!CheckFormat(format)) return false;
  Cell* cell = Put(row, column);
  if (cell == nullptr) return false;
  if (cell->type == CellType::Empty) cell->type = CellType::Blank;
  cell->format = format;
  return true;
}

// The new Cell replaces the old one completely, so nothing of the former content survives, and a
// format of -1 replaces the old format too.
bool Worksheet::WriteNumber(int row, int column, double value, int format) {
  if (!CheckFormat(format)) return false;
  Cell* cell = Put(row, column);
  if (cell == nullptr) return false;
  *cell = Cell{column, CellType::Number, format, value};
  return true;
}

bool Worksheet::WriteText(int row, int column, std::string_view text, int format) {
  RichText rich;
  rich.runs.push_back(TextRun{std::string(text), -1, {}});
  return WriteRichText(row, column, rich, format);
}

bool Worksheet::WriteRichText(int row, int column, const RichText& text, int format) {
  if (!CheckFormat(format)) return false;
  for (const TextRun& run : text.runs)
    if (run.font < -1 || run.font >= book_->FontCount()) return false;
  // Checked before InternText, so a refused write leaves no text in the pool. Put makes the same
  // test and therefore cannot return nullptr below.
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return false;
  const std::uint32_t index = book_->InternText(text);
  Cell* cell = Put(row, column);
  *cell = Cell{column, CellType::String, format};
  cell->text = index;
  return true;
}

bool Worksheet::WriteBlank(int row, int column, int format) {
  if (!CheckFormat(format)) return false;
  Cell* cell = Put(row, column);
  if (cell == nullptr) return false;
  *cell = Cell{column, CellType::Blank, format};
  return true;
}

bool Worksheet::WriteBoolean(int row, int column, bool value, int format) {
  if (!CheckFormat(format)) return false;
  Cell* cell = Put(row, column);
  if (cell == nullptr) return false;
  *cell = Cell{column, CellType::Boolean, format, value ? 1.0 : 0.0};
  return true;
}

// Both end columns are included. The negated range test also refuses a NaN width, for which every
// comparison is false.
bool Worksheet::SetColumnWidth(int firstColumn, int lastColumn, double width) {
  if (book_->IsTemplate() || firstColumn < 0 || lastColumn >= kMaxColumns || firstColumn > lastColumn ||
      !(width >= 0.0 && width <= 255.0))
    return false;
  for (int c = firstColumn; c <= lastColumn; ++c) columnWidths_[c] = width;
  changed_ = true;
  return true;
}

double Worksheet::ColumnWidth(int column) const {
  const auto found = columnWidths_.find(column);
  return found != columnWidths_.end() ? found->second : 0.0;
}

bool Worksheet::SetRowHeight(int row, double height) {
  if (row < 0 || row >= kMaxRows || !(height >= 0.0 && height <= 409.0)) return false;
  rowHeights_[row] = height;
  changed_ = true;
  return true;
}

double Worksheet::RowHeight(int row) const {
  const auto found = rowHeights_.find(row);
  return found != rowHeights_.end() ? found->second : 0.0;
}

// A sheet holds one picture, so a second call replaces the first. picture is an index returned by
// AddPicture or AddPictureBytes.
bool Worksheet::PlacePicture(int row, int column, int picture, int width, int height) {
  if (book_->IsTemplate() || row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns ||
      picture < 0 || picture >= static_cast<int>(book_->pictures_.size()) || width <= 0 || height <= 0)
    return false;
  picture_ = Picture{row, column, picture, width, height};
  changed_ = true;
  return true;
}

// ---- Workbook ---------------------------------------------------------------------------

Workbook::Workbook() {
  // Index 0 exists in both lists from the start, so a format can use font 0 before any AddFont.
  fonts_.push_back(FontSpec{});
  formats_.push_back(FormatEntry{});
}

Workbook::~Workbook() = default;

// The workbook owns the sheet. The pointer survives later AddSheet calls, because each sheet is
// its own allocation.
Worksheet* Workbook::GetSheet(int index) {
  return index >= 0 && index < SheetCount() ? sheets_[static_cast<std::size_t>(index)].get() : nullptr;
}

const Worksheet* Workbook::GetSheet(int index) const {
  return index >= 0 && index < SheetCount() ? sheets_[static_cast<std::size_t>(index)].get() : nullptr;
}

namespace {
// Folds ASCII letters only: Data equals DATA, but é and É stay different.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    return lower(x) == lower(y);
  });
}
} // namespace

Worksheet* Workbook::AddSheet(std::string_view name) {
  if (IsTemplate()) return nullptr;
  const std::optional<std::string> valid = MakeSheetName(name);
  if (!valid) return nullptr;
  // The comparison uses the cut name, so two long names that agree in their first 31 characters
  // clash.
  for (const auto& sheet : sheets_)
    if (SameNameIgnoringCase(sheet->Name(), *valid)) return nullptr;
  sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, *valid)));
  return sheets_.back().get();
}

int Workbook::AddFont(const FontSpec& font) {
  fonts_.push_back(font);
  stylesChanged_ = true;
  return FontCount() - 1;
}

int Workbook::AddFormat(const FormatSpec& format) {
  // The font must already exist; an unknown index gives -1 and adds nothing.
  if (format.font < 0 || format.font >= FontCount()) return -1;
  formats_.push_back(FormatEntry{format, -1, true});
  stylesChanged_ = true;
  return FormatCount() - 1;
}

// Cells hold a format's index, so a change reaches every cell that uses it. To alter the look of
// some cells only, change a copy from CloneFormat and assign that. Setting an equal spec succeeds
// without marking a change.
bool Workbook::SetFormat(int format, const FormatSpec& spec) {
  if (format < 0 || format >= FormatCount() || spec.font < 0 || spec.font >= FontCount()) return false;
  FormatEntry& entry = formats_[static_cast<std::size_t>(format)];
  if (entry.spec == spec) return true;
  entry.spec = spec;
  entry.changed = true;
  stylesChanged_ = true;
  return true;
}

int Workbook::CloneFormat(int format) {
  if (format < 0 || format >= FormatCount()) return -1;
  FormatEntry copy = formats_[static_cast<std::size_t>(format)];
  formats_.push_back(copy);
  stylesChanged_ = true;
  return FormatCount() - 1;
}

int Workbook::AddPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return -1;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return AddPictureBytes(std::move(bytes));
}

// Takes PNG data only, recognised by its 8-byte signature, and returns the index for PlacePicture.
// Other data, fewer than 24 bytes or a template give -1.
int Workbook::AddPictureBytes(std::string bytes) {
  static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
  if (IsTemplate() || bytes.size() < 24 || std::string_view(bytes).substr(0, 8) != kPngSignature) return -1;
  pictures_.push_back(std::move(bytes));
  return static_cast<int>(pictures_.size()) - 1;
}

void Workbook::SetCreator(std::string creator) {
  creator_ = std::move(creator);
  creatorChanged_ = true;
}

// Must agree with TextEqual: only fields compared there are mixed in, so equal texts get equal
// hashes. A field added to one has to be considered in the other.
std::size_t Workbook::TextHash::operator()(const RichText& text) const {
  std::size_t hash = text.runs.size();
  const auto mix = [&hash](std::size_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  };
  for (const TextRun& run : text.runs) {
    mix(std::hash<std::string_view>{}(run.text));
    mix(static_cast<std::size_t>(run.font));
    if (!run.rawProperties.empty()) mix(std::hash<std::string_view>{}(run.rawProperties));
  }
  return hash;
}

bool Workbook::TextEqual::Same(const RichText& a, const RichText& b) {
  return std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(),
                    [](const TextRun& x, const TextRun& y) {
                      return x.font == y.font && x.text == y.text && x.rawProperties == y.rawProperties;
                    });
}

std::uint32_t Workbook::InternText(RichText text) {
  // One pool entry per distinct text and run look, so repeated texts cost nothing.
  if (const auto found = textIndex_.find(text); found != textIndex_.end()) return *found;
  const auto index = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(std::move(text));
  // The set holds indexes, not texts, so the text must already be in texts_ when its index is
  // inserted and hashed.
  textIndex_.insert(index);
  return index;
}

} // namespace vantrel::platform::workbook
