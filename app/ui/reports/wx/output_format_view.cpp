/*
 * Carries the output format settings between page_.controls and the wx widgets. The constructor
 * creates the widgets, Fill writes values and enabling flags into them, and Pull reads the values
 * back; both find a widget by its number. List settings are stored as values, not positions:
 * FillChoice turns a value into an index and ChoiceValue turns the index back, so both must see
 * the same entries in the same order. A choice made in a list goes through Change with a step that
 * calls SetModifiedIfReady on the page.
 */
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/reports/wx/output_page_views.h"

namespace vantrel::ui {
namespace {

// Keys by which Fill and Pull find a control. The lists and the prefix box are created with
// wxID_ANY, so these numbers are not their wx window ids.
constexpr int kIdDataMode = 1368;
constexpr int kIdOrientation = 1676;
constexpr int kIdFieldSeparator = 1366;
constexpr int kIdRecordSeparator = 1367;
constexpr int kIdDecimal = 1372;
constexpr int kIdHeadings = 1150;
constexpr int kIdExcludeGroupTotals = 1118;
constexpr int kIdExcludeEndItems = 1119;
constexpr int kIdSingleFile = 1261;
constexpr int kIdRecordBreakUp = 1053;
constexpr int kIdTransactions = 1303;
constexpr int kIdDefaultUnits = 1075;
constexpr int kIdDefaultHierarchy = 1074;
constexpr int kIdQuotes = 1295;
constexpr int kIdPlaceholders = 1167;
constexpr int kIdPrefix = 1693;
// The numbers from 4001 on recur in the other page views for other groups and captions. They are
// unique only within one page, which is why a caption is looked up by dialog id and number
// together.
constexpr int kIdOutputGroup = 4001;
constexpr int kIdContentGroup = 4002;
constexpr int kIdTextGroup = 4003;
// The captions of the lists and the prefix.
constexpr int kIdDataModeCaption = 4004;
constexpr int kIdOrientationCaption = 4005;
constexpr int kIdPrefixCaption = 4006;
constexpr int kIdFieldCaption = 4007;
constexpr int kIdRecordCaption = 4008;
constexpr int kIdDecimalCaption = 4009;
// Shared by the lists and the prefix box, so that their edges line up in the output group.
constexpr int kChoiceWidth = 180;

// Selects the entry that holds value. The items are built again only when their number differs
// from the entries, so a list of unchanged length keeps the strings it has.
void FillChoice(wxChoice& choice, const std::vector<FormatListEntry>& entries, int value) {
  if (choice.GetCount() != entries.size()) {
    choice.Clear();
    for (const FormatListEntry& entry : entries)
      choice.Append(entry.textId != 0 ? StringLabel(entry.textId) : wxString::FromUTF8(entry.text));
  }
  // A value that no entry holds leaves wxNOT_FOUND, which clears the selection; if two entries
  // hold it, the later one is selected.
  int selected = wxNOT_FOUND;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].value == value) selected = static_cast<int>(i);
  choice.SetSelection(selected);
}

// The reverse of FillChoice. With entries of values 0, 2 and 5, selection 1 gives 2; with nothing
// selected (-1), or an index past the entries, old is returned, so an unmatched setting survives a
// Fill and Pull.
int ChoiceValue(const wxChoice& choice, const std::vector<FormatListEntry>& entries, int old) {
  const int selected = choice.GetSelection();
  return selected >= 0 && static_cast<std::size_t>(selected) < entries.size()
             ? entries[static_cast<std::size_t>(selected)].value
             : old;
}

} // namespace

OutputFormatView::OutputFormatView(wxWindow* parent, COutputFormatTab& page)
    : DesignPageView(parent, page, kFormatPageId), page_(page) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  // Makes one captioned list and registers both parts, the caption too, under their own numbers.
  // The dialog's controls belong to their wx parent, so the raw pointers need no delete.
  const auto addChoice = [this](wxSizer& sizer, int captionId, int id) {
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    // The caption column takes the spare width, which pushes the lists of a group to a common
    // right edge.
    grid->AddGrowableCol(0);
    auto* caption = new wxStaticText(Host(), wxID_ANY, DialogLabel(DialogId(), captionId));
    Remember(captionId, caption);
    auto* choice = new wxChoice(Host(), wxID_ANY, wxDefaultPosition, wxSize(kChoiceWidth, -1));
    Remember(id, choice);
    // The handler runs long after addChoice has returned, so it captures only this and none of the
    // local pointers.
    choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Change([this] { page_.SetModifiedIfReady(); }); });
    grid->Add(caption, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(choice, 0);
    sizer.Add(grid, 0, wxEXPAND | wxALL, 4);
  };
  wxSizer& output = AddGroup(*left, kIdOutputGroup);
  addChoice(output, kIdDataModeCaption, kIdDataMode);
  addChoice(output, kIdOrientationCaption, kIdOrientation);
  auto* prefixLine = new wxBoxSizer(wxHORIZONTAL);
  auto* prefixCaption = new wxStaticText(Host(), wxID_ANY, DialogLabel(kFormatPageId, kIdPrefixCaption));
  Remember(kIdPrefixCaption, prefixCaption);
  auto* prefix = new wxTextCtrl(Host(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kChoiceWidth, -1));
  Remember(kIdPrefix, prefix);
  prefixLine->Add(prefixCaption, 1, wxALIGN_CENTRE_VERTICAL);
  prefixLine->Add(prefix, 0);
  output.Add(prefixLine, 0, wxEXPAND | wxALL, 4);
  for (const int id : {kIdSingleFile, kIdRecordBreakUp, kIdTransactions}) AddCheck(output, id);
  auto* right = new wxBoxSizer(wxVERTICAL);
  wxSizer& content = AddGroup(*right, kIdContentGroup);
  for (const int id :
       {kIdHeadings, kIdExcludeGroupTotals, kIdExcludeEndItems, kIdDefaultUnits, kIdDefaultHierarchy})
    AddCheck(content, id);
  wxSizer& text = AddGroup(*right, kIdTextGroup);
  addChoice(text, kIdFieldCaption, kIdFieldSeparator);
  addChoice(text, kIdRecordCaption, kIdRecordSeparator);
  addChoice(text, kIdDecimalCaption, kIdDecimal);
  for (const int id : {kIdQuotes, kIdPlaceholders}) AddCheck(text, id);
  body->Add(left, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(right, 0, wxEXPAND);
  Finish(*body);
}

void OutputFormatView::Fill() {
  const FormatPageControls& shown = page_.controls;
  // The lists and the values below are parallel arrays: entry i of one belongs to entry i of the
  // other. A new list needs a line in both, at the same place, or a value is searched among the
  // wrong entries.
  const std::pair<int, const std::vector<FormatListEntry>*> lists[] = {
      {kIdDataMode, &shown.dataModes},
      {kIdOrientation, &shown.orientations},
      {kIdFieldSeparator, &shown.fieldSeparators},
      {kIdRecordSeparator, &shown.recordSeparators},
      {kIdDecimal, &shown.decimals}};
  const int values[] = {shown.dataMode, shown.orientation, shown.fieldSeparator, shown.recordSeparator,
                        shown.decimal};
  for (std::size_t i = 0; i < std::size(lists); ++i)
    if (auto* choice = Find<wxChoice>(lists[i].first)) FillChoice(*choice, *lists[i].second, values[i]);
  SetCheck(kIdHeadings, shown.headings);
  SetCheck(kIdExcludeGroupTotals, shown.excludeGroupTotals);
  SetCheck(kIdExcludeEndItems, shown.excludeEndItems);
  SetCheck(kIdSingleFile, shown.singleFile);
  SetCheck(kIdRecordBreakUp, shown.recordBreakUp);
  SetCheck(kIdTransactions, shown.transactions);
  SetCheck(kIdDefaultUnits, shown.defaultUnits);
  SetCheck(kIdDefaultHierarchy, shown.defaultHierarchy);
  SetCheck(kIdQuotes, shown.quotes);
  SetCheck(kIdPlaceholders, shown.placeholders);
  // The text is replaced only when it differs, which leaves the caret alone while the user types.
  // ChangeValue sends no text event, so filling the box does not count as an edit.
  if (auto* prefix = Find<wxTextCtrl>(kIdPrefix);
      prefix != nullptr && prefix->GetValue().utf8_string() != shown.prefix)
    prefix->ChangeValue(wxString::FromUTF8(shown.prefix));
  const FormatPageEnabling& on = shown.enabling;
  EnableControl(kIdPrefix, on.prefix);
  EnableControl(kIdOrientation, on.orientation);
  EnableControl(kIdHeadings, on.headings);
  EnableControl(kIdSingleFile, on.singleFile);
  EnableControl(kIdRecordBreakUp, on.recordBreakUp);
  EnableControl(kIdTransactions, on.transactions);
  // One flag can govern several controls: the decimal list follows the field separator's flag, and
  // the quotes and placeholders checks follow the record separator's.
  EnableControl(kIdFieldSeparator, on.fieldSeparator);
  EnableControl(kIdDecimal, on.fieldSeparator);
  for (const int id : {kIdRecordSeparator, kIdQuotes, kIdPlaceholders}) EnableControl(id, on.recordSeparator);
  EnableControl(kIdExcludeGroupTotals, on.excludeGroupTotals);
}

// Reads controls whether or not they are enabled, so a greyed control still hands back what it
// shows. The entry lists and the enabling flags are left as they are.
void OutputFormatView::Pull() {
  FormatPageControls& read = page_.controls;
  // A list that was not created keeps its old value, just as one without a selection does.
  const auto value = [this](int id, const std::vector<FormatListEntry>& entries, int old) {
    const auto* choice = Find<wxChoice>(id);
    return choice != nullptr ? ChoiceValue(*choice, entries, old) : old;
  };
  read.dataMode = value(kIdDataMode, read.dataModes, read.dataMode);
  read.orientation = value(kIdOrientation, read.orientations, read.orientation);
  read.fieldSeparator = value(kIdFieldSeparator, read.fieldSeparators, read.fieldSeparator);
  read.recordSeparator = value(kIdRecordSeparator, read.recordSeparators, read.recordSeparator);
  read.decimal = value(kIdDecimal, read.decimals, read.decimal);
  read.headings = Checked(kIdHeadings);
  read.excludeGroupTotals = Checked(kIdExcludeGroupTotals);
  read.excludeEndItems = Checked(kIdExcludeEndItems);
  read.singleFile = Checked(kIdSingleFile);
  read.recordBreakUp = Checked(kIdRecordBreakUp);
  read.transactions = Checked(kIdTransactions);
  read.defaultUnits = Checked(kIdDefaultUnits);
  read.defaultHierarchy = Checked(kIdDefaultHierarchy);
  read.quotes = Checked(kIdQuotes);
  read.placeholders = Checked(kIdPlaceholders);
  // The prefix is held as UTF-8, the form in which Fill compares it; without the box the stored
  // prefix stays.
  if (const auto* prefix = Find<wxTextCtrl>(kIdPrefix)) read.prefix = prefix->GetValue().utf8_string();
}

} // namespace vantrel::ui
