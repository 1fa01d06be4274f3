/*
 * Edits a working copy of one graph window's series styles through a list of cells, and writes it
 * to the document when applied. The cells in rows_ are rebuilt from working_. An edit goes the
 * other way: the new value is put in a cell first, then OnListClick or OnListCellChanged copies it
 * into the style found by the row's key. The modified flag comes from comparing the working copy
 * with the document's map. The names of the chosen row types are the exception to the copy: they
 * are written to the document at once, and OnCancel puts them back. OnApply also carries shared
 * styles on to the stored rows and the other graph windows.
 */
#include "app/ui/graph/graph_layout_page.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/document/document/document_services.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using platform::GetResourceString;

// The style, colour and format numbers below are both what a style stores and the item data
// BuildLists gives the lists, so a change here has to be made there too.
constexpr int kStyleScatter = 1;
constexpr int kStyleLine = 2;
constexpr int kColourCustom = 1;
constexpr int kFormatCurrency = 2;
// These limits build the drop-down lists and also clamp shown and typed values, so a clamped
// number has an entry in its list.
constexpr int kMinWidth = 1, kMaxWidth = 9;
constexpr int kMinPrecision = 0, kMaxPrecision = 6;
constexpr Colour kPickedColourText = 0x3232C8;
constexpr int kHintNumberDisplayChanged = 12;
constexpr int kRedraw = 0;

// Series the list never shows (the hold-out and limits of the fit), and those listed only
// beside the history.
bool IsUnlisted(int code) { return code == 14 || code == 15 || code == 16; }
// AddRow puts three blanks before the names of these series. The cell's text then differs from the
// style's name, so look a style up by the row's key, not by that text.
bool IsIndented(int code) { return code == 1 || code == 2 || code == 3 || code == 5 || code == 47; }
// Only these series get a check cell for relative scaling; for the others AddRow leaves the cell
// unset, and OnListClick ignores a click on it.
bool HasRelativeScaling(int code) {
  switch (code) {
    case 18:
    case 19:
    case 20:
    case 26:
    case 32:
    case 44:
    case 45:
    case 46:
    case 48:
    case 51:
    case 52:
    case 53:
      return true;
    default:
      return false;
  }
}

// The reference column's text depends on the series code alone, not on the style's name or order.
// Code 18 gives the converted text, for example, while an unlisted code such as 4 falls to the
// system category.
int ReferenceTextId(int code) {
  switch (code) {
    case 17:
      return platform::kIdsWordOverride;
    case 18:
      return platform::kIdsSeriesConverted;
    case 19:
      return platform::kIdsSetExternal;
    case 20:
      return platform::kIdsWordCalculated;
    case 44:
    case 53:
      return platform::kIdsWordExplanatoryVariables;
    case 46:
      return platform::kIdsWordConversionFactors;
    case 48:
      return platform::kIdsExceptionCustom;
    case 49:
      return platform::kIdsSeriesAlternativeForecast;
    default:
      return platform::kIdsRowCategorySystem;
  }
}

// Row categories whose stored display settings follow a shared graph style.
bool TakesSharedStyle(int category) {
  // For a category outside this list, such as 5, ApplyStyleToRow looks up no stored row and leaves
  // the project's display settings alone.
  switch (category) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
    case 11:
      return true;
    default:
      return false;
  }
}

// The row type a style stands for when no row type carries its name: the forecast (code 4)
// the override editor's forecast row, the baseline (12) its baseline row, the statistical
// forecast (11) the project's statistical forecast row; any other code a row of no category,
// which takes nothing from the style.
ExtType FallbackRowType(const CScriptDoc& doc, int code) {
  constexpr int kForecastSeries = 4;
  constexpr int kStatisticalSeries = 11;
  constexpr int kBaselineSeries = 12;
  // This is an array index of a row, not a series code. It merely equals kStatisticalSeries, so
  // the two constants must not be merged.
  constexpr int kBaselineArray = 11;
  const std::vector<ExtType>& overrideRows = doc.ProjectSettings().Rows(kRowOverride).rows;
  if (code == kForecastSeries && !overrideRows.empty()) return overrideRows.back();
  if (code == kBaselineSeries && !overrideRows.empty()) {
    // Without a row of the baseline's array index the first override row stands in; the list is
    // known not to be empty here.
    const auto baseline = std::find_if(overrideRows.begin(), overrideRows.end(),
                                       [](const ExtType& row) { return row.ArrIndex == kBaselineArray; });
    return baseline != overrideRows.end() ? *baseline : overrideRows.front();
  }
  if (code == kStatisticalSeries) {
    if (const ExtType* statistical = doc.ProjectSettings().FixedRow(kRowStatForecast)) return *statistical;
  }
  ExtType none;
  none.backgroundColour = kRowGrey;
  return none;
}

// What the applied style does to the row it stands for: a style of an integer forecast row
// switches those forecasts on, an archived row the project does not keep yet joins its rows
// with its archived values, and the stored row takes a shared style's format (or loses its
// shared mark). True when a stored row took the format.
bool ApplyStyleToRow(CScriptDoc& doc, const CSeriesStyle& style, const ExtType& row,
                     SeriesColourWalk& colours) {
  // The switches are only turned on here, never off. OnApply compares them with their earlier
  // values to decide whether integer forecasts have to be computed.
  if (row.kind == kRowIntegerForecast) doc.Options().IntForecasts = 1;
  if (row.kind == kRowIntegerStatForecast) doc.Options().IntStatForecasts = 1;
  AddArchiveLagRow(doc, row); // only an archived row the project does not keep yet
  // Looked up after AddArchiveLagRow, so that a row which has only just joined the project can be
  // found too.
  ExtType* stored = TakesSharedStyle(row.kind) ? doc.ProjectSettings().GetRowSettings(row) : nullptr;
  if (stored == nullptr) return false;
  // The mark is copied before the test below, so clearing it in the style also clears it on the
  // stored row, while that row's colour and format stay as they were.
  stored->Shared = style.Shared;
  if (!style.Shared) return false;
  stored->ColorType = 1;
  stored->backgroundColour = colours.Of(style);
  stored->Precision = style.Precision;
  stored->Format = style.Format;
  stored->CurrencySymbol = style.CurrencySymbol;
  stored->CurrencyDesc = style.CurrencyDesc;
  return true;
}

// The switch of the style that a check column edits; null for the other columns.
bool* CheckedField(CSeriesStyle& style, int column) {
  // OnListCellChanged dereferences the result without a test for four of these columns, so show,
  // 3D, legend and relative scaling must keep their cases.
  switch (column) {
    case kColumnShow:
      return &style.Display;
    case kColumn3D:
      return &style.Use3D;
    case kColumnPoints:
      return &style.ShowPts;
    case kColumnLegend:
      return &style.ShowLegend;
    case kColumnRelativeScaling:
      return &style.AutoScale;
    case kColumnDataLabel:
      return &style.Label;
    case kColumnShared:
      return &style.Shared;
    default:
      return nullptr;
  }
}

// The whole text has to be a number: "3" gives 3, while "", "3 ", "+3" and a number too large for
// an int give nothing, and the caller then keeps the old value.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

GraphLayoutCell TextCell(std::string text) {
  GraphLayoutCell cell;
  cell.kind = GraphLayoutCellKind::Text;
  cell.text = std::move(text);
  return cell;
}

GraphLayoutCell CheckCell(bool checked) {
  GraphLayoutCell cell;
  cell.kind = GraphLayoutCellKind::Check;
  cell.checked = checked;
  return cell;
}

// Strips blanks and tabs at both ends. For "  ab " the first kept position is 2 and the last 3, so
// 3 - 2 + 1 = 2 characters are taken; a text of blanks alone gives an empty one.
std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

// DocumentStyles reads doc_ and set_, so both have to be initialised before working_. The forecast
// history's name is added to the document's row names before they are saved, so OnCancel does not
// take it out again.
CGraphLayoutDlg::CGraphLayoutDlg(CScriptDoc& doc, int viewKind)
    : doc_(doc), viewKind_(viewKind), set_(GraphSeriesStyleSet(viewKind)), working_(DocumentStyles()) {
  BuildLists();
  std::set<std::string>& rowTypes = GetOrInsertViewSlot(doc_.ProjectSettings().views, viewKind_).rowNames;
  rowTypes.insert(GetResourceString(platform::kIdsRowForecastHistory));
  savedRowTypes_ = rowTypes;
}

// The result is used both to read and to assign the document's map, so it has to stay a reference
// to that map.
GraphComponentMap& CGraphLayoutDlg::DocumentStyles() { return GetSeriesStyleMap(doc_, set_); }

// Meant to run once for each page: the width and precision entries and the currency symbols are
// appended, so a second call would double them.
void CGraphLayoutDlg::BuildLists() {
  const auto text = [](int id) { return GetResourceString(id); };
  lists_[GraphLayoutList::Style] = {{text(platform::kIdsGraphStyleScatter), 1},
                                    {text(platform::kIdsGraphStyleLine), 2},
                                    {text(platform::kIdsGraphStyleBar), 3},
                                    {text(platform::kIdsGraphStyleStackedBar), 5},
                                    {text(platform::kIdsGraphStyleStackedArea), 6}};
  lists_[GraphLayoutList::ColourChoice] = {{text(platform::kIdsWordDefault), 0},
                                           {text(platform::kIdsExceptionCustom) + "\u2026", kColourCustom}};
  for (int width = kMinWidth; width <= kMaxWidth; ++width)
    lists_[GraphLayoutList::Width].push_back({std::to_string(width), width});
  for (int precision = kMinPrecision; precision <= kMaxPrecision; ++precision)
    lists_[GraphLayoutList::Precision].push_back({std::to_string(precision), precision});
  lists_[GraphLayoutList::Format] = {{text(platform::kIdsFormatNumber), 0},
                                     {text(platform::kIdsWordPercent), 1},
                                     {text(platform::kIdsFormatCurrency), kFormatCurrency}};
  std::vector<ui::ListEntry>& currencies = lists_[GraphLayoutList::Currency];
  currencies = {{text(platform::kIdsWordDefault), 0}};
  for (const CurrencyEntry& entry : doc_.Currencies()) {
    if (entry.name.empty()) continue;
    // Positions count only currencies with a name, and position 0 is the default. The currency at
    // position n therefore has its symbol at currencySymbols_[n - 1], which ApplyCurrency relies
    // on.
    const int position = static_cast<int>(currencies.size());
    currencies.push_back({entry.symbol + " " + entry.name, position});
    currencySymbols_.push_back(entry.symbol);
    currencyBySymbol_.emplace(entry.symbol, position);
  }
}

const std::vector<ui::ListEntry>& CGraphLayoutDlg::List(GraphLayoutList list) const {
  return lists_.at(list);
}

namespace {

// The entry of the text; null when the list has none.
const ui::ListEntry* FindEntry(const std::vector<ui::ListEntry>& list, const std::string& text) {
  // The first entry wins when two have the same text. The pointer leads into the list and holds
  // only while the list is unchanged.
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.text == text; });
  return found == list.end() ? nullptr : &*found;
}

// The entry of the value; the fallback's entry for a value the list lacks.
const ui::ListEntry& EntryOfValue(const std::vector<ui::ListEntry>& list, int value, int fallback) {
  // Tries the value, then the fallback, then takes the first entry, so the list must not be empty.
  // A style number of 4 has no entry, for example, and with the fallback 2 the line entry is
  // shown; the stored 4 stays until the cell is edited.
  for (const int data : {value, fallback})
    if (const int found = ui::FindComboItemData(list, data); found >= 0)
      return list[static_cast<std::size_t>(found)];
  return list.front();
}

} // namespace

// The headings are pushed in the order in which AddRow sets its cells, with an empty one at the
// end, so a new column has to be added at the same place in both. ready_ is set last, since clicks
// and item changes are ignored until the list is filled.
void CGraphLayoutDlg::OnInitDialog() {
  addRemoveCaption_ = "\u00B1 " + std::string("Rows");
  headings_.clear();
  for (const int id : {platform::kIdsItemLevelName, platform::kIdsHeadingReference,
                       platform::kIdsGraphColumnShow, platform::kIdsGraphColumnStyle})
    headings_.push_back(GetResourceString(id));
  headings_.push_back("3D");
  for (const int id : {platform::kIdsGraphColumnPoints, platform::kIdsGraphColumnColour,
                       platform::kIdsGraphColumnWidth, platform::kIdsGraphColumnLegend,
                       platform::kIdsGraphColumnRelativeScaling, platform::kIdsGraphColumnDataLabel,
                       platform::kIdsGraphColumnPrecision, platform::kIdsGraphColumnFormat,
                       platform::kIdsGraphColumnCurrencySymbol, platform::kIdsGraphColumnShared})
    headings_.push_back(GetResourceString(id));
  headings_.emplace_back();
  FillComponentList();
  ready_ = true;
}

// Finds the entry by the stored description, which ApplyCurrency takes from the entry's text. A
// style without a symbol, or with a description no longer in the list, shows the default at 0.
int CGraphLayoutDlg::CurrencyPosition(const CSeriesStyle& style) const {
  if (style.CurrencySymbol.empty()) return 0;
  const ui::ListEntry* entry = FindEntry(lists_.at(GraphLayoutList::Currency), style.CurrencyDesc);
  return entry == nullptr ? 0 : entry->data;
}

// Builds the cells from the style without changing it. Cells that do not apply are left unset, and
// the handlers tell them by their kind: points for a scatter style, relative scaling for most
// series, the currency for other formats and the shared mark for the history.
void CGraphLayoutDlg::AddRow(const CSeriesStyle& style, Colour colour) {
  GraphLayoutRow row;
  row.key = {style.type, style.Order};
  auto& cells = row.cells;
  const auto combo = [this](GraphLayoutList list, int value, int fallback) {
    GraphLayoutCell cell;
    cell.kind = GraphLayoutCellKind::Combo;
    cell.list = list;
    cell.text = EntryOfValue(lists_.at(list), value, fallback).text;
    return cell;
  };
  cells[kColumnName] = TextCell(IsIndented(style.type) ? "   " + style.Name : style.Name);
  cells[kColumnReference] = TextCell(GetResourceString(ReferenceTextId(style.type)));
  cells[kColumnShow] = CheckCell(style.Display);
  cells[kColumnStyle] = combo(GraphLayoutList::Style, style.Style, kStyleLine);
  cells[kColumn3D] = CheckCell(style.Use3D);
  if (style.Style != kStyleScatter) cells[kColumnPoints] = CheckCell(style.ShowPts);
  cells[kColumnColour] = combo(GraphLayoutList::ColourChoice, style.ColorType, 0);
  cells[kColumnColour].background = colour;
  // Clamped for display only: a stored width of 0 is shown as 1, and one of 12 as 9, while the
  // style keeps its number until the cell is edited.
  cells[kColumnWidth] =
      combo(GraphLayoutList::Width, std::clamp(style.GraphPenWidth, kMinWidth, kMaxWidth), kMinWidth);
  cells[kColumnLegend] = CheckCell(style.ShowLegend);
  if (HasRelativeScaling(style.type)) cells[kColumnRelativeScaling] = CheckCell(style.AutoScale);
  cells[kColumnDataLabel] = CheckCell(style.Label);
  cells[kColumnPrecision] = combo(GraphLayoutList::Precision,
                                  std::clamp(style.Precision, kMinPrecision, kMaxPrecision), kMinPrecision);
  cells[kColumnFormat] = combo(GraphLayoutList::Format, style.Format, 0);
  if (style.Format == kFormatCurrency)
    cells[kColumnCurrency] = combo(GraphLayoutList::Currency, CurrencyPosition(style), 0);
  if (style.type != kGraphSeriesHistory) cells[kColumnShared] = CheckCell(style.Shared);
  rows_.push_back(std::move(row));
}

// Rebuilds the rows from working_ in key order, which drops whatever was set on the cells alone
// and can shift row positions. Cell references and row numbers from before the call must not be
// used after it.
void CGraphLayoutDlg::FillComponentList() {
  rows_.clear();
  SeriesColourWalk colours;
  const auto forecastHistory = working_.find({kGraphSeriesForecastHistory, 0});
  for (const auto& [key, style] : working_) {
    // The forecast history is passed over here because it is listed right under the history
    // instead. It is therefore not listed at all when the history is not available.
    if (!style.Avail || IsUnlisted(key.first) || key.first == kGraphSeriesForecastHistory) continue;
    AddRow(style, colours.Of(style));
    if (key.first == kGraphSeriesHistory && forecastHistory != working_.end() &&
        forecastHistory->second.Avail)
      AddRow(forecastHistory->second, forecastHistory->second.GetColor());
  }
}

bool CGraphLayoutDlg::ValidCell(int row, int column) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) && column >= 0 && column < kGraphLayoutColumns;
}

// Goes by the key kept in the row, because hidden and unlisted styles make row positions differ
// from positions in the map. Null for a row out of range or a key no longer in working_.
CSeriesStyle* CGraphLayoutDlg::StyleOfRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  const auto found = working_.find(rows_[static_cast<std::size_t>(row)].key);
  return found == working_.end() ? nullptr : &found->second;
}

// Changes the cell only. The style follows when OnListClick or OnListCellChanged is called for the
// same cell, so the cell has to be set first.
void CGraphLayoutDlg::SetCellCheck(int row, int column, bool checked) {
  if (ValidCell(row, column))
    rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)].checked = checked;
}

void CGraphLayoutDlg::SetCellText(int row, int column, const std::string& text) {
  if (ValidCell(row, column))
    rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)].text = text;
}

// Hands the waiting row over once; a second call gives nothing until a custom colour is chosen
// again.
std::optional<int> CGraphLayoutDlg::TakeColourPick() { return std::exchange(colourPick_, std::nullopt); }

// Takes over the cell's check state as it stands rather than toggling it, so the new state must
// already be in the cell. This is the only way by which the points, data label and shared switches
// reach the style.
void CGraphLayoutDlg::OnListClick(int row, int column) {
  if (!ready_ || !ValidCell(row, column)) return;
  CSeriesStyle* style = StyleOfRow(row);
  if (style == nullptr) return;
  const GraphLayoutCell& cell = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
  if (cell.kind != GraphLayoutCellKind::Check) return;
  bool* field = CheckedField(*style, column);
  if (field == nullptr) return;
  *field = cell.checked;
  UpdateModified();
}

// Sets symbol and description together, so that CurrencyPosition can find the entry again. The
// entry at position 3 takes currencySymbols_[2]; the default, an empty text or an unknown one
// clears both.
void CGraphLayoutDlg::ApplyCurrency(CSeriesStyle& style, const std::string& text) const {
  const ui::ListEntry* entry = FindEntry(lists_.at(GraphLayoutList::Currency), text);
  if (entry != nullptr && entry->data > 0) {
    style.CurrencySymbol = currencySymbols_[static_cast<std::size_t>(entry->data - 1)];
    style.CurrencyDesc = text;
  } else {
    style.CurrencySymbol.clear();
    style.CurrencyDesc.clear();
  }
}

// Copies an edited cell into its style. A text that is not in the column's list, or is not a
// number, leaves the style as it was. Unlike OnListClick it does not wait for ready_.
void CGraphLayoutDlg::OnListCellChanged(int row, int column) {
  if (!ValidCell(row, column)) return;
  CSeriesStyle* style = StyleOfRow(row);
  if (style == nullptr) return;
  const GraphLayoutCell& cell = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
  const auto lookUp = [&](GraphLayoutList list) { return FindEntry(lists_.at(list), cell.text); };
  switch (column) {
    case kColumnStyle:
      if (const ui::ListEntry* entry = lookUp(GraphLayoutList::Style)) {
        style->Style = entry->data;
        // A scatter series has no points cell in AddRow, so its points are switched on here.
        if (entry->data == kStyleScatter) style->ShowPts = true;
      }
      break;
    case kColumnShow:
    case kColumn3D:
    case kColumnLegend:
    case kColumnRelativeScaling:
      *CheckedField(*style, column) = cell.checked;
      break;
    case kColumnColour:
      if (const ui::ListEntry* entry = lookUp(GraphLayoutList::ColourChoice)) {
        style->ColorType = entry->data;
        // Only the row is noted here; the colour itself is chosen in OnPickCustomColor. As this is
        // a position in rows_, it should be taken before the list is filled again.
        if (entry->data == kColourCustom) colourPick_ = row;
      }
      break;
    case kColumnWidth:
      if (const auto width = ParseInt(cell.text))
        style->GraphPenWidth = std::clamp(*width, kMinWidth, kMaxWidth);
      break;
    case kColumnPrecision:
      if (const auto precision = ParseInt(cell.text))
        style->Precision = std::clamp(*precision, kMinPrecision, kMaxPrecision);
      break;
    case kColumnFormat:
      if (const ui::ListEntry* entry = lookUp(GraphLayoutList::Format)) {
        style->Format = entry->data;
        // Copied, not referenced, because the refill below destroys the rows. A row that had no
        // currency cell gives an empty text, so a change from number to currency starts with the
        // default currency.
        const std::string currency =
            rows_[static_cast<std::size_t>(row)].cells[kColumnCurrency].kind == GraphLayoutCellKind::Combo
                ? rows_[static_cast<std::size_t>(row)].cells[kColumnCurrency].text
                : std::string();
        ApplyCurrency(*style, entry->data == kFormatCurrency ? currency : std::string());
        // From here on the cell reference is no longer valid, so nothing after this call may read
        // it.
        FillComponentList(); // the currency cell comes or goes
      }
      break;
    case kColumnCurrency:
      ApplyCurrency(*style, style->Format == kFormatCurrency ? cell.text : std::string());
      break;
    default:
      return;
  }
  UpdateModified();
}

void CGraphLayoutDlg::OnListItemChanged() {
  if (ready_) UpdateModified();
}

// A chooser closed without a colour changes nothing, so the style keeps its earlier custom colour.
// The row number must still fit the current rows_.
void CGraphLayoutDlg::OnPickCustomColor(int row, ColourChooser& chooser) {
  CSeriesStyle* style = StyleOfRow(row);
  if (style == nullptr) return;
  const std::optional<Colour> chosen = chooser.ChooseColour(style->CustomColor);
  if (!chosen) return;
  // Keeps the low 24 bits only: 0x01FF8040 becomes 0xFF8040.
  style->CustomColor = *chosen & 0xFFFFFF;
  GraphLayoutCell& cell = rows_[static_cast<std::size_t>(row)].cells[kColumnColour];
  // The cell is recoloured in place without a refill. AddRow sets no text colour, so the mark of a
  // picked colour lasts until the list is next filled.
  cell.background = style->GetColor();
  cell.textColour = kPickedColourText;
  UpdateModified();
}

// Writes the chosen names to the document at once but keeps the matching style changes in working_
// until OnApply. Styles whose names are not among the offered rows are left alone. Returns false,
// with nothing changed, when the dialog gives no choice.
bool CGraphLayoutDlg::OnAddRemoveRows() {
  const std::vector<ExtType> offered = GetAllRowTypes(doc_).rows;
  std::set<std::string>& rowTypes = GetOrInsertViewSlot(doc_.ProjectSettings().views, viewKind_).rowNames;
  // A copy, since the set it comes from is overwritten below and the loop still needs to know
  // which rows are new.
  const std::set<std::string> before = rowTypes;
  const std::optional<std::set<std::string>> chosen =
      doc_.Services().dialogs->ChooseRowTypes(offered, before);
  if (!chosen) return false;
  rowTypes = *chosen;
  for (const ExtType& row : offered) {
    const bool selected = chosen->contains(row.name);
    CSeriesStyle* style = FindSeriesStyleByName(working_, row.name);
    if (selected && style != nullptr) {
      style->Avail = true;
      // Only a newly added row is switched to shown; one that was chosen before keeps its show
      // switch, even if it is off.
      if (!before.contains(row.name)) style->Display = true;
    } else if (selected) {
      CSeriesStyle made = row.MakeSeriesStyle();
      made.Avail = made.Display = true;
      // A row type with a negative series type gets no style, although its name stays among the
      // chosen ones.
      if (made.type >= 0) {
        made.Order = NextSeriesOrder(working_, made.type);
        working_.emplace(SeriesKey{made.type, made.Order}, std::move(made));
      }
    } else if (style != nullptr) {
      style->Avail = false; // kept, unlisted, so adding it back restores it
    }
  }
  FillComponentList();
  doc_.UpdateView(GraphViewKindOfSet(set_), kRedraw);
  UpdateModified();
  return true;
}

// While ready_ is false OnListClick and OnListItemChanged do nothing, so notifications raised by
// the refill are not taken for edits.
bool CGraphLayoutDlg::OnSetActive() {
  ready_ = false;
  FillComponentList();
  ready_ = true;
  return true;
}

// Compares the complete maps instead of noting that an edit took place, so setting a value back to
// what the document holds makes the page unmodified again.
void CGraphLayoutDlg::UpdateModified() { modified_ = !SeriesStyleMapsEqual(working_, DocumentStyles()); }

// Writes the working copy to the document first, then brings stored rows, other graphs and integer
// forecasts in line with it, and refreshes views only after the data is complete.
bool CGraphLayoutDlg::OnApply() {
  // Both switches are read before the loop because ApplyStyleToRow can turn them on. The forecasts
  // are computed below only on a change from off to on.
  const bool intStatBefore = doc_.Options().IntStatForecasts != 0;
  const bool intAdjustedBefore = doc_.Options().IntForecasts != 0;
  std::vector<ExtType> rowTypes = GetRowTypesByCategory(doc_, viewKind_, kRowTreeAll).rows;
  for (ExtType& row : rowTypes) {
    // These row types are copies, so the stored display settings are brought into them; changes to
    // the project's own rows in the loop below do not disturb the search.
    if (const ExtType* stored = doc_.ProjectSettings().GetRowSettings(row)) row.CopyDisplayProps(*stored);
  }
  DocumentStyles() = working_;
  int rowsChanged = 0;
  int stylesCopied = 0;
  SeriesColourWalk colours;
  for (const auto& [key, style] : working_) {
    // Rows are matched by name without regard to case and without outer blanks, so " Sales" finds
    // "sales". A style that matches none is handled by its series code.
    const std::string name = TrimBlanks(style.Name);
    const auto named = std::find_if(rowTypes.begin(), rowTypes.end(), [&](const ExtType& type) {
      return platform::EqualsNoCase(type.name, name);
    });
    if (ApplyStyleToRow(doc_, style, named != rowTypes.end() ? *named : FallbackRowType(doc_, key.first),
                        colours))
      ++rowsChanged;
    if (!style.Shared) continue;
    for (int other = 0; other < kGraphWindowCount; ++other) {
      if (other == set_) continue;
      GraphComponentMap& map = GetSeriesStyleMap(doc_, other);
      // A shared style replaces the other graph's style of the same type and order in full, its
      // show switch included. A graph without that key does not gain the series.
      if (const auto there = map.find(key); there != map.end()) {
        there->second = style;
        ++stylesCopied;
      }
    }
  }
  // The flag tells the two computations apart: true for the statistical forecasts, false for the
  // others. Each runs once at most, however many styles switched it on.
  if (!intStatBefore && doc_.Options().IntStatForecasts != 0)
    doc_.Forecasting().Reconciliation().ComputeIntegerForecasts(true);
  if (!intAdjustedBefore && doc_.Options().IntForecasts != 0)
    doc_.Forecasting().Reconciliation().ComputeIntegerForecasts(false);
  doc_.UpdateView(GraphViewKindOfSet(set_), kRedraw);
  modified_ = false;
  if (rowsChanged > 0) doc_.UpdateViews(doc_.GetVisibleViewKinds(), kHintNumberDisplayChanged);
  // This graph was already redrawn above, so the other windows are redrawn only when a shared
  // style really reached one of them.
  if (stylesCopied > 0) {
    doc_.Services().views->InvalidateGraphViews();
    for (int set = 0; set < kGraphWindowCount; ++set) doc_.UpdateView(GraphViewKindOfSet(set), kRedraw);
    doc_.Services().frame->RefreshLayoutSelector();
  }
  doc_.SetModified(true);
  return true;
}

// Only the row names need restoring, to the set the constructor saved, because the style edits
// live in working_ and reach the document through OnApply alone.
void CGraphLayoutDlg::OnCancel() {
  GetOrInsertViewSlot(doc_.ProjectSettings().views, viewKind_).rowNames = savedRowTypes_;
}

} // namespace vantrel
