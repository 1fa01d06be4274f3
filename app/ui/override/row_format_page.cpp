/*
 * Turns the override view's row types into a grid of text, check and combo cells, and reads the
 * edited cells back into row types. FillTypeList merges the document's rows with the edits held in
 * working_ and rebuilds list_. ReadTypeList goes the other way, so the actions that rebuild the
 * list call it first to keep edits that exist only in the cells. UpdateState compares the list
 * read back with the document's rows to set the modified and move states. The set of shown rows is
 * written to the project as soon as the chooser returns, while the other edits wait for OnApply.
 */
#include "app/ui/override/row_format_page.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/document_services.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_columns.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using platform::GetResourceString;

constexpr int kFormatNumber = 0;
// The position of the currency entry in FormatChoices; only rows with this format get a currency
// combo box.
constexpr int kFormatCurrencyCode = 2;
constexpr int kColourDefault = 33429;
constexpr int kColourCustom = 33406;
constexpr int kLevelAll = 33326;
constexpr int kPinDate = 33419;
constexpr int kPinColumn = 33378;
constexpr int kMaxPrecisionChoice = 6;

// The ids follow the order of FormatColumn without its filler: eleven headers for kFName to
// kFShared. A column added to the enumeration needs its id at the same position here and its cell
// at the same position in MakeFormatRow.
const std::vector<int>& FormatHeaders() {
  static const std::vector<int> ids = {33635, 33723, 33445, 33703, 33362, 33557,
                                       33722, 33377, 33518, 33403, 34257};
  return ids;
}
const std::vector<int>& PropertyHeaders() {
  static const std::vector<int> ids = {33635, 33723, 33532, 33516, 33393, 33323, 33441, 33335, 33698, 34540};
  return ids;
}
std::vector<std::string> Texts(std::initializer_list<int> ids) {
  std::vector<std::string> texts;
  for (const int id : ids) texts.push_back(GetResourceString(id));
  return texts;
}
// The position is the row's ColorType, 0 or 1. ReadTypeList finds it again by comparing texts, so
// the cell and the lookup must both take their strings from here.
std::vector<std::string> ColourChoices() {
  return {GetResourceString(kColourDefault), GetResourceString(kColourCustom) + "..."};
}
// The position of a choice is the value kept in the row's Format, so reordering the ids would
// change the meaning of stored rows.
std::vector<std::string> FormatChoices() { return Texts({33653, 33688, 33402}); }
int IndexOf(const std::vector<std::string>& choices, const std::string& text) {
  const auto at = std::find(choices.begin(), choices.end(), text);
  return at == choices.end() ? -1 : static_cast<int>(at - choices.begin());
}
RowFormatCell Check(bool on) { return {{}, on ? 1 : 0, {}, {}, {}}; }
// An index outside the choices, such as -1, leaves the cell's text empty but still gives it the
// combo box.
RowFormatCell Combo(std::vector<std::string> choices, int index) {
  RowFormatCell cell;
  if (index >= 0 && index < static_cast<int>(choices.size()))
    cell.text = choices[static_cast<std::size_t>(index)];
  // The choices are moved only after the chosen text has been copied out of them.
  cell.choices = std::move(choices);
  return cell;
}
RowFormatCell Text(std::string text) { return {std::move(text), -1, {}, {}, {}}; }
// A cell without a check box reads as ticked.
bool Ticked(const RowFormatCell& cell) { return cell.check != 0; }
bool HasPropertyColumns(int kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 13; }
// The built-in system rows and the integer forecast row: their archive cannot be cleared.
bool ArchivesAlways(int kind) { return kind == 1 || kind == 6; }

// The row type label of the list's second column.
std::string KindLabel(const ExtType& row) {
  switch (row.kind) {
    case 2:
      return GetResourceString(33391);
    case 3:
      return GetResourceString(33479);
    case 4:
      return GetResourceString(33366) + " - " + GetResourceString(row.CalcRowScope ? 34586 : 34585);
    case 5:
      return GetResourceString(33361);
    case 13:
      return GetResourceString(34330);
    default:
      return GetResourceString(33784);
  }
}

// Whether the row offers the forecast-row check box.
bool ShowsForecastBox(const ExtType& row) {
  const bool atLevel = row.shownAtThisLevel != 0;
  if (row.kind == 3) return atLevel;
  if (row.kind == 4) return atLevel || (!row.CalcRowScope && row.HierLevel == -1);
  return false;
}

} // namespace

// The document and the working table are held by reference and must outlive the page.
// savedShownRows_ is a copy taken before the chooser can change the view's set, which is what lets
// OnCancel restore it.
CExtTypePropsDlg::CExtTypePropsDlg(CScriptDoc& doc, ExtTypeTable& working, Mode mode,
                                   std::optional<ExtType> current)
    : doc_(doc),
      working_(working),
      mode_(mode),
      current_(std::move(current)),
      savedShownRows_(GetOrInsertViewSlot(doc.ProjectSettings().views, 3).rowNames),
      quarterly_(doc.Options().ShowOverrideQuarterlyTotal != 0),
      yearly_(doc.Options().ShowOverrideYearlyTotal != 0),
      typesChanged_(doc.Database().Exports().IsPending(PendingExport::ExternalTypes)) {
  // currencyChoices_ and currencySymbols_ run in parallel: entry 0 is the default with an empty
  // symbol, and a currency without a name is skipped in both. ReadTypeList uses the position found
  // in the first as an index into the second.
  currencyChoices_.push_back(GetResourceString(kColourDefault));
  currencySymbols_.emplace_back();
  for (const CurrencyEntry& currency : doc.Currencies()) {
    if (currency.name.empty()) continue;
    currencyChoices_.push_back(currency.symbol + " " + currency.name);
    currencySymbols_.push_back(currency.symbol);
  }
}

void CExtTypePropsDlg::OnInitDialog() {
  headers_.clear();
  for (const int id : mode_ == Mode::Format ? FormatHeaders() : PropertyHeaders())
    headers_.push_back(GetResourceString(id));
  // The empty last header belongs to the filler column, for which both row builders add an empty
  // last cell.
  headers_.emplace_back();
  if (mode_ == Mode::Format) {
    const int periods = doc_.Calendar().periodsPerYear;
    // With 12 periods a year both boxes are enabled, with 4 only the yearly one, with 1 neither,
    // and with 365 again only the yearly one. A total whose box is disabled is switched off below,
    // even if the document's option is on.
    quarterlyEnabled_ = periods >= 5 && periods <= 53;
    yearlyEnabled_ = periods > 1;
    quarterly_ = quarterly_ && quarterlyEnabled_;
    yearly_ = yearly_ && yearlyEnabled_;
  }
  FillTypeList();
  ready_ = true;
  UpdateState();
}

// A disabled box stays off whatever is asked for. Neither setter refreshes the modified state; it
// follows at the next UpdateState.
void CExtTypePropsDlg::SetQuarterly(bool on) { quarterly_ = on && quarterlyEnabled_; }
void CExtTypePropsDlg::SetYearly(bool on) { yearly_ = on && yearlyEnabled_; }

std::string CExtTypePropsDlg::LevelName(int level) const {
  if (level < 0) return GetResourceString(kLevelAll);
  // A level at or beyond the named ones gets a made-up name: with three names, level 3 reads
  // "ItemId3".
  if (level < static_cast<int>(doc_.ReadState().LevelNames().size()))
    return doc_.ReadState().LevelNames()[static_cast<std::size_t>(level)];
  char name[32];
  std::snprintf(name, sizeof name, "ItemId%d", level);
  return name;
}

// Choice 0 stands for level -1, so a level's position is the level plus one. With three levels
// there are four choices, and level 2 is at position 3. levelMap_ leads from the text back to the
// level when the list is read.
void CExtTypePropsDlg::BuildLevelChoices() {
  levelChoices_.clear();
  levelMap_.clear();
  const int levels = GetLevelCount(doc_);
  for (int level = -1; level < levels; ++level) {
    levelChoices_.push_back(LevelName(level));
    levelMap_.emplace(levelChoices_.back(), level);
  }
}

RowFormatListRow CExtTypePropsDlg::MakeFormatRow(const ExtType& row) const {
  const bool blank = row.kind == 5;
  RowFormatListRow line;
  auto& cells = line.cells;
  cells.push_back(Text(row.GetDisplayName()));
  cells.push_back(Text(KindLabel(row)));
  // Kind 9 has no box, and a cell without one reads as ticked, so ReadTypeList gives such a row a
  // Display of at least 1.
  cells.push_back(row.kind == 9 ? Text({}) : Check(row.Display > 0));
  std::vector<std::string> precisions;
  for (int i = 0; i <= kMaxPrecisionChoice; ++i) precisions.push_back(std::to_string(i));
  // The choices are "0" to "6", so the value is also its position; a stored precision outside that
  // range is shown as 0.
  const int precision = row.Precision >= 0 && row.Precision <= kMaxPrecisionChoice ? row.Precision : 0;
  cells.push_back(blank ? Text({}) : Combo(precisions, precision));
  cells.push_back(blank ? Text({}) : Check(row.Bold));
  cells.push_back(blank ? Text({}) : Check(row.Italic));
  cells.push_back(blank ? Text({}) : Check(row.RedNegative));
  RowFormatCell colour = Combo(ColourChoices(), row.ColorType != 0 ? 1 : 0);
  colour.background = row.GetBackColor();
  cells.push_back(colour);
  cells.push_back(blank ? Text({}) : Combo(FormatChoices(), std::clamp(row.Format, 0, 2)));
  if (row.Format == kFormatCurrencyCode) {
    int chosen = 0;
    // The description is matched against the "symbol name" text built in the constructor, for
    // example "$ Dollar". One that no longer matches an entry gives -1, which max turns into 0,
    // the default.
    if (!row.CurrencySymbol.empty()) chosen = std::max(IndexOf(currencyChoices_, row.CurrencyDesc), 0);
    cells.push_back(Combo(currencyChoices_, chosen));
  } else {
    cells.push_back(Text({}));
  }
  cells.push_back(blank ? Text({}) : Check(row.Shared));
  cells.push_back(Text({}));
  return line;
}

RowFormatListRow CExtTypePropsDlg::MakePropertiesRow(const ExtType& row) const {
  RowFormatListRow line;
  auto& cells = line.cells;
  cells.push_back(Text(row.GetDisplayName()));
  cells.push_back(Text(KindLabel(row)));
  if (row.kind == 4 && !row.CalcRowScope) {
    // The clamp keeps a level the hierarchy does not have within the choices: with three levels,
    // HierLevel 5 gives 6, which is cut to position 3.
    cells.push_back(
        Combo(levelChoices_, std::clamp(row.HierLevel + 1, 0, static_cast<int>(levelChoices_.size()) - 1)));
  } else {
    RowFormatCell level = Text(LevelName(row.HierLevel));
    level.textColour = 0xC0C0C0;
    cells.push_back(level);
  }
  const bool filled = HasPropertyColumns(row.kind);
  // Rows at level -1 and rows of kind 2 get no aggregation or distribution box; ReadTypeList
  // clears both fields for the same rows.
  const bool aggregates = row.HierLevel != -1 && row.kind != 2;
  cells.push_back(filled && ShowsForecastBox(row) ? Check(row.ForecastEquivalent != 0) : Text({}));
  cells.push_back(filled && row.kind == 3 ? Check(row.Converts) : Text({}));
  cells.push_back(filled && aggregates ? Check(row.Aggregable != 0) : Text({}));
  cells.push_back(filled && aggregates && row.shownAtThisLevel == 0 ? Check(row.Disaggregate) : Text({}));
  // Archive is offered on the system rows whose archive cannot be cleared too, so that they
  // show that they archive.
  cells.push_back(filled || ArchivesAlways(row.kind) ? Check(row.Export != 0) : Text({}));
  cells.push_back(filled && row.kind == 4 ? Combo(Texts({kPinDate, kPinColumn}), row.PinToDate ? 0 : 1)
                                          : Text({}));
  cells.push_back(row.kind == 5 ? Text({}) : Check(row.ShowRowTotal != 0));
  cells.push_back(Text({}));
  return line;
}

// The document decides which rows appear, and working_ supplies the fields of those that match.
// working_ is then replaced, so an edited row the view no longer returns is dropped along with its
// edits.
void CExtTypePropsDlg::FillTypeList() {
  BuildLevelChoices();
  ExtTypeTable rows = GetOverrideViewRowTypes(doc_, true);
  // Blank rows, renamed in list order when the list is read, pair up by their order.
  std::vector<const ExtType*> blanks;
  for (const ExtType& edited : working_.rows)
    if (edited.kind == kRowBlank) blanks.push_back(&edited);
  std::size_t blank = 0;
  for (ExtType& row : rows.rows) {
    if (row.kind == kRowBlank) {
      if (blank < blanks.size()) row = *blanks[blank++];
      continue;
    }
    // Name and kind must both match, so a row that shares only its name with an edited one keeps
    // the document's fields.
    for (const ExtType& edited : working_.rows)
      if (edited.name == row.name && edited.kind == row.kind) row = edited;
  }
  rows.Sort();
  // Rows just added by the chooser start out displayed, while a Display above 1 is kept. The set
  // is used once and cleared, so a later refill does not tick a row the planner has unticked
  // since.
  for (ExtType& row : rows.rows)
    if (addedRows_.contains(row.name)) row.Display = std::max(row.Display, 1);
  addedRows_.clear();
  working_ = rows;
  const bool wasReady = ready_;
  ready_ = false;
  list_.clear();
  for (std::size_t i = 0; i < working_.rows.size(); ++i) {
    const ExtType& row = working_.rows[i];
    list_.push_back(mode_ == Mode::Format ? MakeFormatRow(row) : MakePropertiesRow(row));
    // The index ties the list row to working_. It travels with the row in SwapRows, so GetRowType
    // still finds the right type between a swap and the next refill.
    list_.back().data = static_cast<int>(i);
  }
  // current_ is never cleared, so a refill selects it again whenever it is in the list. Callers
  // that want another row selected set selected_ after this call.
  if (current_ && current_->kind != 0) {
    for (std::size_t i = 0; i < working_.rows.size(); ++i)
      if (working_.rows[i].name == current_->name && working_.rows[i].kind == current_->kind) {
        selected_ = static_cast<int>(i);
        break;
      }
  }
  if (selected_ >= static_cast<int>(list_.size())) selected_ = -1;
  ready_ = wasReady;
}

ExtType CExtTypePropsDlg::GetRowType(int row) const {
  if (row < 0 || row >= static_cast<int>(list_.size())) return {};
  const int data = list_[static_cast<std::size_t>(row)].data;
  if (data < 0 || data >= static_cast<int>(working_.rows.size())) return {};
  return working_.rows[static_cast<std::size_t>(data)];
}

void CExtTypePropsDlg::ReadTypeList(ExtTypeTable& target) const {
  // The rows are gathered in a local table because the target is often working_ itself, which the
  // loop still searches by name. Writing to the target directly would destroy the rows being
  // looked up.
  ExtTypeTable read;
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const std::vector<RowFormatCell>& cells = list_[i].cells;
    ExtType row;
    // Fields the page has no column for survive because the row starts as a copy of its working_
    // entry. An empty name marks a blank row, which is made anew from the table read so far.
    const std::string& name = cells[kFName].text;
    if (!name.empty()) {
      if (const ExtType* found = working_.FindByNameNoCase(name)) row = *found;
    } else {
      row = read.MakeBlankType();
    }
    row.Order = static_cast<int>(i);
    if (mode_ == Mode::Format) {
      // A ticked row keeps a Display above 1: 3 stays 3, 0 becomes 1, and an unticked row becomes
      // 0.
      row.Display = Ticked(cells[kFDisplay]) ? std::max(row.Display, 1) : 0;
      if (!cells[kFPrecision].text.empty()) row.Precision = std::atoi(cells[kFPrecision].text.c_str());
      row.Bold = Ticked(cells[kFBold]);
      row.Italic = Ticked(cells[kFItalic]);
      row.RedNegative = Ticked(cells[kFRed]);
      const int colour = IndexOf(ColourChoices(), cells[kFColour].text);
      if (colour == 1) {
        row.ColorType = 1;
        row.backgroundColour = cells[kFColour].background.value_or(row.GetBackColor());
      } else if (colour == 0) {
        row.ColorType = 0;
      }
      // An empty format cell gives -1, which max turns into the plain number format.
      row.Format = std::max(IndexOf(FormatChoices(), cells[kFFormat].text), kFormatNumber);
      const int currency = IndexOf(currencyChoices_, cells[kFCurrency].text);
      // Position 0 is the default currency and -1 means no match; both clear the symbol and the
      // description, as does any other format.
      if (row.Format == kFormatCurrencyCode && currency >= 1) {
        row.CurrencySymbol = currencySymbols_[static_cast<std::size_t>(currency)];
        row.CurrencyDesc = cells[kFCurrency].text;
      } else {
        row.CurrencySymbol.clear();
        row.CurrencyDesc.clear();
      }
      row.Shared = Ticked(cells[kFShared]);
    } else {
      if (row.kind == 4) {
        const auto level = levelMap_.find(cells[kPLevel].text);
        if (level != levelMap_.end()) {
          row.HierLevel = row.OrigHierLevel = level->second;
          // The new level decides whether the row sits at the shown level, and with it whether it
          // may be a forecast row. This must come before the check box is read below, which
          // overrides the cleared value when the cell has a box.
          row.shownAtThisLevel = level->second == doc_.HierarchyEditing().ShownLevel() ? 1 : 0;
          if (row.shownAtThisLevel == 0 && (row.CalcRowScope || level->second != -1))
            row.ForecastEquivalent = 0;
        }
      }
      if ((row.kind == 3 || row.kind == 4) && cells[kPForecast].check >= 0)
        row.ForecastEquivalent = cells[kPForecast].check;
      if (row.kind == 2 || row.kind == 3 || row.kind == 4) {
        row.Converts = row.kind == 3 && Ticked(cells[kPConversion]);
        if (row.HierLevel == -1 || row.kind == 2) {
          row.Aggregable = 0;
          row.Disaggregate = false;
        } else {
          row.Aggregable = Ticked(cells[kPAggregate]) ? 1 : 0;
          row.Disaggregate = Ticked(cells[kPDistribute]);
        }
        if (row.kind == 4) row.PinToDate = EqualsNoCase(cells[kPPinTo].text, GetResourceString(kPinDate));
      }
      // The same kinds that get an archive box in MakePropertiesRow; without this test the others
      // would read as ticked and have Export set.
      if (HasPropertyColumns(row.kind) || ArchivesAlways(row.kind))
        row.Export = Ticked(cells[kPArchive]) ? 1 : 0;
      row.ShowRowTotal = Ticked(cells[kPTotals]) ? 1 : 0;
    }
    read.Add(row);
  }
  target = read;
}

// Reads the list into a scratch table, so working_ stays as it is. The reference is sorted by
// order because the rows read back are in list order. typesChanged_ is only ever set here and not
// cleared when the list returns to its first state, so OnApply passes it on even then.
void CExtTypePropsDlg::UpdateState() {
  ExtTypeTable read;
  ReadTypeList(read);
  ExtTypeTable reference = GetOverrideViewRowTypes(doc_, true);
  reference.Sort();
  reference.SortByOrder();
  modified_ = read.rows != reference.rows ||
              GetOrInsertViewSlot(doc_.ProjectSettings().views, 3).rowNames != savedShownRows_ ||
              (mode_ == Mode::Format && (quarterly_ != (doc_.Options().ShowOverrideQuarterlyTotal != 0) ||
                                         yearly_ != (doc_.Options().ShowOverrideYearlyTotal != 0)));
  if (modified_) typesChanged_ = true;
  // The rows counted by builtIn stay fixed at the top. With builtIn 4 and eight rows, row 4 can
  // move down but not up, since it would take a fixed row's place; row 7 can move up but not down.
  const int builtIn = static_cast<int>(GetOverrideRowTypesForView(doc_, 3).size());
  const int last = static_cast<int>(list_.size()) - 1;
  moveUp_ = selected_ >= 0 && selected_ > builtIn;
  moveDown_ = selected_ >= builtIn && selected_ >= 0 && selected_ < last;
}

void CExtTypePropsDlg::Select(int row) {
  selected_ = row >= 0 && row < static_cast<int>(list_.size()) ? row : -1;
  UpdateState();
}

void CExtTypePropsDlg::Beep() const { doc_.Services().frame->PlayAsteriskSound(); }

void CExtTypePropsDlg::OnClickList(int row, int column, bool checked) {
  if (!ready_ || row < 0 || row >= static_cast<int>(list_.size())) return;
  RowFormatCell& cell = list_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
  if (cell.check < 0) return;
  cell.check = checked ? 1 : 0;
  if (mode_ == Mode::Properties) {
    // The row type comes from working_, not from the cells, so the tests see the kind unaffected
    // by the click just stored.
    const ExtType type = GetRowType(row);
    bool undo = false;
    if (ArchivesAlways(type.kind)) {
      undo = !checked && (column == kPForecast || column == kPAggregate || column == kPArchive);
    } else if (type.kind == 2) {
      undo = (checked && column == kPForecast) || (!checked && column == kPAggregate);
    } else if (type.kind != 5 && column == kPForecast && !checked) {
      // A row that some item uses as its baseline source must stay a forecast row, so unticking it
      // is refused. Names are compared without regard to case.
      std::map<ItemPath, std::string> sources;
      if (const CItemHierarchy* tree = doc_.MainItems().GetHierarchy())
        tree->CollectBaselineSourceNames(sources);
      undo = std::any_of(sources.begin(), sources.end(),
                         [&type](const auto& source) { return EqualsNoCase(source.second, type.name); });
    }
    if (undo) {
      cell.check = checked ? 0 : 1;
      Beep();
    }
  }
  UpdateState();
}

void CExtTypePropsDlg::OnComboSelection(int row, int column, const std::string& text) {
  if (!ready_ || row < 0 || row >= static_cast<int>(list_.size())) return;
  RowFormatCell& cell = list_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
  // A text that is not among the cell's choices is ignored, which also covers cells without a
  // combo box.
  if (IndexOf(cell.choices, text) < 0) return;
  cell.text = text;
  pickRow_ = -1;
  const bool refill =
      (mode_ == Mode::Properties && column == kPLevel) || (mode_ == Mode::Format && column == kFFormat);
  // A new level changes which check boxes the row has, and a new format whether it has a currency
  // combo box, so the cells are built again. The refill clears list_, which leaves the cell
  // reference above dangling: it must not be used after this point.
  if (refill) {
    const int selected = selected_;
    ReadTypeList(working_);
    FillTypeList();
    selected_ = selected;
  } else if (mode_ == Mode::Format && column == kFColour) {
    ReadTypeList(working_);
    if (IndexOf(ColourChoices(), text) == 1) pickRow_ = row;
  }
  UpdateState();
}

void CExtTypePropsDlg::OnPickColour(int row, std::optional<Colour> chosen) {
  pickRow_ = -1;
  // On Cancel the cell keeps the custom choice with the background it already had.
  if (!chosen || row < 0 || row >= static_cast<int>(list_.size())) return;
  RowFormatCell& cell = list_[static_cast<std::size_t>(row)].cells[kFColour];
  cell.background = *chosen & 0xFFFFFF;
  cell.textColour = 0x3232C8;
  UpdateState();
}

void CExtTypePropsDlg::SwapRows(int a, int b) {
  std::swap(list_[static_cast<std::size_t>(a)], list_[static_cast<std::size_t>(b)]);
}

// The order is essential: ReadTypeList numbers the rows by their list position after the swap, the
// sort puts working_ in that order, and the refill rebuilds the list. The selection is set last
// because the refill may move it to current_.
void CExtTypePropsDlg::MoveSelectedTo(int to) {
  SwapRows(selected_, to);
  ReadTypeList(working_);
  working_.SortByOrder();
  FillTypeList();
  selected_ = to;
  UpdateState();
}

void CExtTypePropsDlg::OnMoveUp() {
  if (moveUp_) MoveSelectedTo(selected_ - 1);
}

void CExtTypePropsDlg::OnMoveDown() {
  if (moveDown_) MoveSelectedTo(selected_ + 1);
}

bool CExtTypePropsDlg::OnAddRemove() {
  std::vector<ExtType> candidates = GetRowTypesByCategory(doc_, 3, kRowTreeAll).rows;
  std::erase_if(candidates, [](const ExtType& row) { return row.kind == 0; });
  std::set<std::string>& shown = GetOrInsertViewSlot(doc_.ProjectSettings().views, 3).rowNames;
  const std::optional<std::set<std::string>> chosen =
      doc_.Services().dialogs->ChooseRowTypes(candidates, shown);
  if (!chosen) return false;
  // Compared with the old set, before it is overwritten: with A and B shown and B and C chosen,
  // only C counts as added, and the refill makes it displayed.
  addedRows_.clear();
  for (const std::string& name : *chosen)
    if (!shown.contains(name)) addedRows_.insert(name);
  const bool changed = *chosen != shown;
  // The cells are read back before the refill, which knows only the edits working_ holds.
  ReadTypeList(working_);
  shown = *chosen;
  FillTypeList();
  UpdateState();
  return changed;
}

RowFormatApplied CExtTypePropsDlg::OnApply() {
  ReadTypeList(working_);
  RowFormatApply apply;
  apply.formatPage = mode_ == Mode::Format;
  apply.quarterlyTotals = quarterly_;
  apply.yearlyTotals = yearly_;
  apply.savedShownRows = savedShownRows_;
  apply.typesChanged = typesChanged_;
  const RowFormatApplied done = ApplyRowFormat(doc_, working_, apply);
  // The set is taken back from the apply record, so a later Cancel returns to the rows as
  // ApplyRowFormat left them there.
  savedShownRows_ = apply.savedShownRows;
  ready_ = true;
  UpdateState();
  return done;
}

void CExtTypePropsDlg::OnCancel() {
  std::set<std::string>& shown = GetOrInsertViewSlot(doc_.ProjectSettings().views, 3).rowNames;
  const std::set<std::string> current = shown;
  // Only the format page puts the rows back. The comparison uses the copy taken before, since
  // shown is a reference and already equals the saved set by then.
  if (mode_ == Mode::Format) shown = savedShownRows_;
  if (current != savedShownRows_) doc_.UpdateOpenViews();
}

} // namespace vantrel::ui
