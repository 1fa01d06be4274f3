// The graph layout page over a document's series styles: the rows and cells it lists, the
// scatter style forcing points, the format and currency pairing, the custom colour, adding
// and removing rows, Apply spreading shared styles, Cancel, and hostile styles.
#include "app/ui/graph/graph_layout_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/document/document/definitions/document_tables.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/view_registry.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Drives the graph layout page through its rows and cells. Open puts styles into the window's map
// and starts a page on it; a test then sets a cell and reports the change, which alters the page's
// working styles. OnApply writes those to the window's map and passes shared ones on to other
// windows and to the project's row settings. Rows are looked up by series key, because their
// position depends on what the page lists. The last test saves an applied project and reads it
// into a second document.
constexpr int kPromoCode = 19; // an external series

// Available and displayed by default, so a style is offered unless a test says otherwise. Code and
// order together form its key in the map.
CSeriesStyle Style(int code, int order, std::string name) {
  CSeriesStyle style;
  style.type = code;
  style.Order = order;
  style.Name = std::move(name);
  style.Avail = true;
  style.Display = true;
  return style;
}

// Gives the same answer each time, where no value means the user cancelled, and records the colour
// it was opened with.
class FixedColourChooser final : public ColourChooser {
 public:
  explicit FixedColourChooser(std::optional<Colour> answer) : answer_(answer) {}
  std::optional<Colour> ChooseColour(Colour initial) override {
    asked.push_back(initial);
    return answer_;
  }
  std::vector<Colour> asked;

 private:
  std::optional<Colour> answer_;
};

class GraphLayoutPageTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    // The second currency has no description, so it must not be offered.
    doc_->ReplaceCurrencies({{"$", "US Dollar"}, {"X", ""}, {"£", "Pound"}});
    ExtType promo = MakeRowType(kRowExternal);
    promo.name = "Promo";
    // Promo is the last external row, and the Apply tests find it again with back().
    doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(promo);
  }
  // The page of graph window 1 over these styles of map 0.
  CGraphLayoutDlg& Open(const std::vector<CSeriesStyle>& styles, int viewKind = 1) {
    // Window kind 1 uses map 0. The remaining maps are left as they are, so a test can prepare
    // other windows before it calls Open.
    GraphComponentMap& map =
        doc_->Views().GraphComponents()[static_cast<std::size_t>(GraphSeriesStyleSet(viewKind))];
    map.clear();
    // Two styles with the same code and order would share a key, and the later one would win.
    for (const CSeriesStyle& style : styles) map[{style.type, style.Order}] = style;
    page_ = std::make_unique<CGraphLayoutDlg>(*doc_, viewKind);
    page_->OnInitDialog();
    return *page_;
  }
  static std::vector<std::string> Names(const CGraphLayoutDlg& page) {
    std::vector<std::string> names;
    for (const GraphLayoutRow& row : page.Rows()) names.push_back(row.cells[kColumnName].text);
    return names;
  }
  // Returns -1 for a series that is not listed, which the removal test relies on.
  static int RowOf(const CGraphLayoutDlg& page, SeriesKey key) {
    for (std::size_t i = 0; i < page.Rows().size(); ++i)
      if (page.Rows()[i].key == key) return static_cast<int>(i);
    return -1;
  }
  // An unlisted series gives row -1, which becomes a huge index; at() then throws and fails the
  // test instead of reading past the rows.
  static const GraphLayoutCell& Cell(const CGraphLayoutDlg& page, SeriesKey key, int column) {
    return page.Rows()
        .at(static_cast<std::size_t>(RowOf(page, key)))
        .cells.at(static_cast<std::size_t>(column));
  }
  // Writing the text alone does not change a style. The page takes it over when the cell's change
  // is reported, as a real list would do after an edit.
  void Choose(SeriesKey key, int column, const std::string& text) {
    page_->SetCellText(RowOf(*page_, key), column, text);
    page_->OnListCellChanged(RowOf(*page_, key), column);
  }
  const CSeriesStyle& Working(SeriesKey key) const { return page_->Working().at(key); }
  static std::string Text(int id) { return platform::GetResourceString(id); }

  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<CGraphLayoutDlg> page_;
};

TEST_F(GraphLayoutPageTest, TheListShowsOfferedSeriesWithTheForecastHistoryUnderTheHistory) {
  // Each value of this style is out of range, yet the row must still be listed with usable ones:
  // width 0 shows as 1, precision 17 as 6, and the unknown style and format as line and number.
  // The colour keeps its low 24 bits, 0x123456.
  CSeriesStyle odd = Style(99, 0, "Odd");
  odd.Style = 42; // no such style
  odd.ColorType = 1;
  odd.CustomColor = 0x7F123456; // past 24 bits
  odd.GraphPenWidth = 0;
  odd.Precision = 17;
  odd.Format = 9;
  CSeriesStyle scatter = Style(kGraphSeriesForecast, 0, "Forecast");
  scatter.Style = 1;
  CSeriesStyle hidden = Style(20, 0, "Hidden");
  hidden.Avail = false;
  CGraphLayoutDlg& page =
      Open({Style(0, 0, "History"), Style(1, 0, "Fitted"), scatter, Style(14, 0, "Holdout"),
            Style(47, 0, "Forecast History"), hidden, odd, Style(18, 0, "Converted units")});
  // The holdout is missing although it is available, and the hidden series because it is not.
  // Forecast History moves up from fifth place to stand under the history, indented like the
  // fitted values.
  EXPECT_EQ(Names(page), (std::vector<std::string>{"History", "   Forecast History", "   Fitted", "Forecast",
                                                   "Converted units", "Odd"}));
  ASSERT_EQ(page.ColumnHeadings().size(), 16u);
  EXPECT_EQ(page.ColumnHeadings()[4], "3D");
  EXPECT_EQ(page.ColumnHeadings()[15], "");
  // rfind with position 0 can only match at the start, so this checks the caption's beginning.
  EXPECT_EQ(page.AddRemoveCaption().rfind("\u00B1 ", 0), 0u);

  EXPECT_EQ(Cell(page, {0, 0}, kColumnShared).kind, GraphLayoutCellKind::Empty)
      << "the history is never shared";
  EXPECT_EQ(Cell(page, {1, 0}, kColumnShared).kind, GraphLayoutCellKind::Check);
  EXPECT_EQ(Cell(page, {4, 0}, kColumnPoints).kind, GraphLayoutCellKind::Empty)
      << "scatter always has points";
  EXPECT_EQ(Cell(page, {18, 0}, kColumnRelativeScaling).kind, GraphLayoutCellKind::Check);
  EXPECT_EQ(Cell(page, {99, 0}, kColumnRelativeScaling).kind, GraphLayoutCellKind::Empty);
  EXPECT_EQ(Cell(page, {18, 0}, kColumnReference).text, Text(platform::kIdsSeriesConverted));
  EXPECT_EQ(Cell(page, {99, 0}, kColumnReference).text, Text(platform::kIdsRowCategorySystem))
      << "unknown code";
  EXPECT_EQ(Cell(page, {99, 0}, kColumnStyle).text, Text(platform::kIdsGraphStyleLine)) << "unknown style";
  EXPECT_EQ(Cell(page, {99, 0}, kColumnWidth).text, "1");
  EXPECT_EQ(Cell(page, {99, 0}, kColumnPrecision).text, "6");
  EXPECT_EQ(Cell(page, {99, 0}, kColumnFormat).text, Text(platform::kIdsFormatNumber));
  EXPECT_EQ(Cell(page, {99, 0}, kColumnColour).background, Colour{0x123456});
  // Two of the three currencies have a description, so the third entry is one the page adds
  // itself.
  EXPECT_EQ(page.List(GraphLayoutList::Currency).size(), 3u)
      << "a currency without a description is left out";
  // Showing corrected values for the odd style does not count as an edit.
  EXPECT_FALSE(page.IsModified());
}

TEST_F(GraphLayoutPageTest, ScatterTurnsPointsOnAndEmptiesThePointsCell) {
  Open({Style(0, 0, "History"), Style(1, 0, "Fitted")});
  Choose({1, 0}, kColumnStyle, Text(platform::kIdsGraphStyleScatter));
  EXPECT_EQ(Working({1, 0}).Style, 1);
  EXPECT_TRUE(Working({1, 0}).ShowPts);
  EXPECT_TRUE(page_->IsModified());
  // The list is filled again before the cell is checked, since the points column depends on the
  // row's new style.
  page_->FillComponentList();
  EXPECT_EQ(Cell(*page_, {1, 0}, kColumnPoints).kind, GraphLayoutCellKind::Empty);
  Choose({1, 0}, kColumnStyle, "no such style");
  EXPECT_EQ(Working({1, 0}).Style, 1) << "an unknown text changes nothing";
}

TEST_F(GraphLayoutPageTest, FormatAndCurrencyGoTogether) {
  CSeriesStyle money = Style(1, 0, "Fitted");
  money.Format = 2;
  money.CurrencySymbol = "£";
  // The description repeats the symbol in front, and the same joined text is what the currency
  // cell shows and accepts.
  money.CurrencyDesc = "£ Pound";
  Open({money});
  EXPECT_EQ(Cell(*page_, {1, 0}, kColumnCurrency).text, "£ Pound");
  // Choosing currency again while a known currency shows keeps it.
  Choose({1, 0}, kColumnFormat, Text(platform::kIdsFormatCurrency));
  EXPECT_EQ(Working({1, 0}).CurrencySymbol, "£");
  EXPECT_EQ(Working({1, 0}).CurrencyDesc, "£ Pound");
  // Back to number: both go, and the currency cell with them.
  Choose({1, 0}, kColumnFormat, Text(platform::kIdsFormatNumber));
  // Symbol and description are cleared together, so no currency is left behind on a plain number.
  EXPECT_EQ(Working({1, 0}).CurrencySymbol, "");
  EXPECT_EQ(Working({1, 0}).CurrencyDesc, "");
  EXPECT_EQ(Cell(*page_, {1, 0}, kColumnCurrency).kind, GraphLayoutCellKind::Empty);
  // Currency from number: the default currency until one is chosen.
  Choose({1, 0}, kColumnFormat, Text(platform::kIdsFormatCurrency));
  EXPECT_EQ(Working({1, 0}).Format, 2);
  // Having been cleared before, the old pound does not return; the cell shows the default.
  EXPECT_EQ(Cell(*page_, {1, 0}, kColumnCurrency).text, Text(platform::kIdsWordDefault));
  Choose({1, 0}, kColumnCurrency, "$ US Dollar");
  EXPECT_EQ(Working({1, 0}).CurrencySymbol, "$");
  EXPECT_EQ(Working({1, 0}).CurrencyDesc, "$ US Dollar");
  Choose({1, 0}, kColumnCurrency, "Z Unknown");
  EXPECT_EQ(Working({1, 0}).CurrencySymbol, "") << "an unknown currency empties both";
}

TEST_F(GraphLayoutPageTest, CustomColourAsksForTheColourOfThatRow) {
  Open({Style(0, 0, "History"), Style(1, 0, "Fitted")});
  Choose({1, 0}, kColumnColour, Text(platform::kIdsExceptionCustom) + "\u2026");
  // Choosing the entry only switches the row to a custom colour and notes that a colour is wanted.
  // The dialog is a separate step, OnPickCustomColor.
  EXPECT_EQ(Working({1, 0}).ColorType, 1);
  // Taking the request also removes it, so the colour is asked for once per choice.
  const std::optional<int> row = page_->TakeColourPick();
  ASSERT_EQ(row, RowOf(*page_, {1, 0}));
  EXPECT_FALSE(page_->TakeColourPick()) << "asked once";
  FixedColourChooser cancelled(std::nullopt);
  page_->OnPickCustomColor(*row, cancelled);
  // Cancelling the dialog leaves the colour as it was, and the next dialog therefore opens with
  // the default.
  EXPECT_EQ(Working({1, 0}).CustomColor, kGraphSeriesDefaultColour);
  FixedColourChooser chooser(Colour{0xFF204060});
  page_->OnPickCustomColor(*row, chooser);
  EXPECT_EQ(chooser.asked, std::vector<Colour>{kGraphSeriesDefaultColour});
  // The chooser answered 0xFF204060; the top byte is dropped before the colour is stored.
  EXPECT_EQ(Working({1, 0}).CustomColor, Colour{0x204060}) << "kept within 24 bits";
  EXPECT_EQ(Cell(*page_, {1, 0}, kColumnColour).background, Colour{0x204060});
  EXPECT_EQ(Cell(*page_, {1, 0}, kColumnColour).textColour, Colour{0x3232C8});
}

TEST_F(GraphLayoutPageTest, RemovedRowsKeepTheirStylesAndComeBackShown) {
  CSeriesStyle promo = Style(kPromoCode, 0, "Promo");
  promo.Precision = 3;
  // Not displayed at first, so that the check further down proves that choosing the row again
  // turns it on.
  promo.Display = false;
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 1).rowNames = {"Promo"};
  Open({Style(0, 0, "History"), promo});
  // A reference to the slot's own set, so each comparison below sees its current content. Opening
  // the page has already added the forecast history to it.
  std::set<std::string>& rows = GetOrInsertViewSlot(doc_->ProjectSettings().views, 1).rowNames;
  EXPECT_EQ(rows, (std::set<std::string>{Text(platform::kIdsRowForecastHistory), "Promo"}));

  // An empty set is a real answer, meaning no rows at all, unlike the missing value used below for
  // a cancelled dialog.
  dialogs_->rowTypesAnswer = std::set<std::string>{};
  ASSERT_TRUE(page_->OnAddRemoveRows());
  EXPECT_EQ(RowOf(*page_, {kPromoCode, 0}), -1);
  // The style stays in the working map and only loses its availability, which is how precision 3
  // can come back with the row.
  EXPECT_FALSE(Working({kPromoCode, 0}).Avail);

  // Back with the mapped history, which has no style yet.
  const std::string mapped = Text(platform::kIdsRowMappedHistory);
  dialogs_->rowTypesAnswer = std::set<std::string>{"Promo", mapped};
  ASSERT_TRUE(page_->OnAddRemoveRows());
  EXPECT_TRUE(Working({kPromoCode, 0}).Avail);
  EXPECT_TRUE(Working({kPromoCode, 0}).Display) << "newly chosen rows are shown";
  EXPECT_EQ(Working({kPromoCode, 0}).Precision, 3);
  // A chosen row without a style gets a new one under code 50, order 0, named after the row.
  ASSERT_TRUE(page_->Working().contains({50, 0}));
  EXPECT_EQ(Working({50, 0}).Name, mapped);
  EXPECT_EQ(rows, (std::set<std::string>{"Promo", mapped}));

  dialogs_->rowTypesAnswer = std::nullopt;
  EXPECT_FALSE(page_->OnAddRemoveRows());
  EXPECT_EQ(rows, (std::set<std::string>{"Promo", mapped})) << "a cancelled choice changes nothing";

  page_->OnCancel();
  // Cancel returns to the set as it stood once the page was open, including the forecast history
  // and not just the "Promo" stored before.
  EXPECT_EQ(rows, (std::set<std::string>{Text(platform::kIdsRowForecastHistory), "Promo"}));
}

TEST_F(GraphLayoutPageTest, ApplySpreadsSharedStylesToTheOtherWindowsAndTheRowSettings) {
  // The trailing blank is deliberate: the style must still find the row type named "Promo".
  CSeriesStyle promo = Style(kPromoCode, 0, "Promo ");
  promo.Shared = true;
  promo.Precision = 2;
  promo.Format = 2;
  promo.CurrencySymbol = "$";
  promo.CurrencyDesc = "$ US Dollar";
  promo.ColorType = 1;
  promo.CustomColor = 0x00AA00;
  CSeriesStyle fitted = Style(1, 0, "Fitted");
  // Windows with maps 1 and 3 have the series and should receive the shared style. Map 2 holds
  // another series only, and must not gain this one.
  doc_->Views().GraphComponents()[1][{kPromoCode, 0}] = Style(kPromoCode, 0, "Promo");
  doc_->Views().GraphComponents()[3][{kPromoCode, 0}] = Style(kPromoCode, 0, "Promo");
  doc_->Views().GraphComponents()[2][{1, 0}] = fitted;
  CViewSlot& report = GetOrInsertViewSlot(doc_->ProjectSettings().views, 0);
  // The report window counts as open and visible here, so that the update sent to it can be
  // checked below.
  report.open = report.frameExists = report.frameVisible = true;
  // A style drawing the integer forecast row turns the integer (adjusted) forecasts on.
  const CSeriesStyle integer = Style(21, 0, Text(platform::kIdsRowIntegerForecast));
  // Both switches start at 0. Only the one for the adjusted forecasts may change, because no style
  // draws the integer statistical row.
  doc_->Options().IntForecasts = doc_->Options().IntStatForecasts = 0;
  Open({Style(0, 0, "History"), fitted, promo, integer});

  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(doc_->Options().IntForecasts, 1);
  EXPECT_EQ(doc_->Options().IntStatForecasts, 0);
  EXPECT_EQ(doc_->Views().GraphComponents()[0], page_->Working());
  EXPECT_EQ(doc_->Views().GraphComponents()[1].at({kPromoCode, 0}), promo);
  EXPECT_EQ(doc_->Views().GraphComponents()[3].at({kPromoCode, 0}), promo);
  EXPECT_FALSE(doc_->Views().GraphComponents()[2].contains({kPromoCode, 0}))
      << "a window without the series stays so";
  const ExtType& stored = doc_->ProjectSettings().Rows(kRowExternal).rows.back();
  EXPECT_EQ(stored.ColorType, 1);
  EXPECT_EQ(stored.backgroundColour, Colour{0x00AA00});
  EXPECT_EQ(stored.Precision, 2);
  EXPECT_EQ(stored.Format, 2);
  EXPECT_EQ(stored.CurrencySymbol, "$");
  EXPECT_TRUE(stored.Shared);
  bool toldNumbers = false;
  // Other updates may be recorded too, so the loop looks for one that matches rather than for an
  // exact list.
  for (const auto& [kind, hint] : frame_->viewUpdates) toldNumbers = toldNumbers || (kind == 0 && hint == 12);
  EXPECT_TRUE(toldNumbers) << "the number display changed";
  EXPECT_EQ(frame_->layoutSelectorRefreshes, 1);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(page_->IsModified());

  // No longer shared: the stored flag goes, the other windows keep their copy.
  page_->SetCellCheck(RowOf(*page_, {kPromoCode, 0}), kColumnShared, false);
  page_->OnListClick(RowOf(*page_, {kPromoCode, 0}), kColumnShared);
  EXPECT_TRUE(page_->IsModified());
  ASSERT_TRUE(page_->OnApply());
  EXPECT_FALSE(doc_->ProjectSettings().Rows(kRowExternal).rows.back().Shared);
  // Taking the flag away is not passed on: window maps that received the style keep it, still
  // marked as shared.
  EXPECT_TRUE(doc_->Views().GraphComponents()[1].at({kPromoCode, 0}).Shared);
}

TEST_F(GraphLayoutPageTest, ApplyGivesUnnamedForecastStylesTheirRowsAndKeepsNewArchivedRows) {
  // The override rows have to exist before Apply, which otherwise would have no forecast or
  // baseline row to format.
  BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
  doc_->Calendar().periodsPerYear = 12;
  doc_->Calendar().lastYear = 2021;
  doc_->Calendar().lastPeriod = 12;
  // The calendar's last period, December 2021, is 24264. An offset of -2 leads to 24262, October
  // 2021, one of the two archived origins set below.
  constexpr int kOrigin = 2021 * 12 + 12;
  database_->connected = true;
  database_->archivedOriginSet = {kOrigin - 2, kOrigin};
  ExtType previous = MakeRowType(kRowPreviousForecast);
  previous.ArrIndex = 4;
  previous.OriginOffset = -2;
  // The label is computed by the row type itself, as Apply recognises the archived forecast by
  // this name.
  const std::string previousName = previous.GetOffsetLabel();
  // Shared styles whose names no row type carries, and one of the archived forecast two
  // periods back, which the project does not keep yet.
  const auto shared = [](int code, const std::string& name, int precision) {
    // Each style gets its own precision, so a value found in a row tells which style put it there.
    CSeriesStyle style = Style(code, 0, name);
    style.Shared = true;
    style.Precision = precision;
    return style;
  };
  const CSeriesStyle forecast = shared(4, "Adjusted", 3);
  const CSeriesStyle baseline = shared(12, "Base", 4);
  const CSeriesStyle statistical = shared(11, "Stat", 5);
  const CSeriesStyle archived = shared(25, previousName, 1);
  const CSeriesStyle other = shared(kPromoCode, "Nothing of that name", 6);
  // Starting without archived rows shows that the one found later was made by Apply.
  ASSERT_TRUE(doc_->ProjectSettings().Rows(kRowPreviousForecast).rows.empty());
  // Remembered in order to show that precision 6, from a style no row is named after, does not
  // reach the external row.
  const int promoPrecision = doc_->ProjectSettings().Rows(kRowExternal).rows.back().Precision;
  Open({forecast, baseline, statistical, archived, other});

  ASSERT_TRUE(page_->OnApply());
  const std::vector<ExtType>& overrideRows = doc_->ProjectSettings().Rows(kRowOverride).rows;
  EXPECT_EQ(overrideRows.back().Precision, 3)
      << "the forecast style formats the override editor's forecast row";
  EXPECT_TRUE(overrideRows.back().Shared);
  EXPECT_EQ(overrideRows[1].Precision, 4) << "the baseline row";
  EXPECT_EQ(overrideRows[0].Precision, doc_->Options().Decimals)
      << "the statistical row of the set keeps its own";
  // The statistical style formats the fixed row instead of row 0 of the override set, which keeps
  // the project's decimals.
  EXPECT_EQ(doc_->ProjectSettings().FixedRow(kRowStatForecast)->Precision, 5);
  const std::vector<ExtType>& kept = doc_->ProjectSettings().Rows(kRowPreviousForecast).rows;
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].name, previousName);
  EXPECT_EQ(kept[0].Precision, 1);
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowExternal).rows.back().Precision, promoPrecision)
      << "no row carries that name";

  // A second Apply finds the kept archived row by its name and adds no other.
  ASSERT_TRUE(page_->OnApply());
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowPreviousForecast).rows.size(), 1u);
}

// All styles share one code and differ in order, 0 to 9999, so rows and orders agree and the last
// row is index 9999.
TEST_F(GraphLayoutPageTest, TenThousandStylesAreListedAndAnotherOneGetsTheNextOrder) {
  std::vector<CSeriesStyle> styles;
  for (int order = 0; order < 10000; ++order)
    styles.push_back(Style(kPromoCode, order, "S" + std::to_string(order)));
  CGraphLayoutDlg& page = Open(styles);
  EXPECT_EQ(page.Rows().size(), 10000u);
  // Default colours may carry bits above the 24 that a cell shows, so they are masked before
  // comparing.
  EXPECT_EQ(page.Rows()[9999].cells[kColumnColour].background,
            GetDefaultSeriesColour(kPromoCode, 9999) & 0xFFFFFF)
      << "the colour walk steps as the default colours do";
  EXPECT_EQ(page.Rows()[1].cells[kColumnColour].background, GetDefaultSeriesColour(kPromoCode, 1) & 0xFFFFFF);
  // The next order follows the highest one in use, 9999, and a code without any styles starts at
  // 0.
  EXPECT_EQ(NextSeriesOrder(page.Working(), kPromoCode), 10000);
  EXPECT_EQ(NextSeriesOrder(page.Working(), 50), 0);
  page.SetCellCheck(9999, kColumnShow, false);
  // As with texts, the tick has to be reported by a click before the style follows it.
  page.OnListClick(9999, kColumnShow);
  EXPECT_FALSE(Working({kPromoCode, 9999}).Display);
  page.OnListClick(10000, kColumnShow); // past the last row: nothing
  // Rows outside the list, on either side, are ignored instead of being used as an index.
  page.OnListCellChanged(-1, kColumnStyle);
  EXPECT_TRUE(page.IsModified());
}

// Adds nothing to its base. A suite needs its own fixture class, and this test works on a project
// in a database instead of the plain document used above.
class GraphLayoutPageProjectTest : public SqliteProjectTest {};

TEST_F(GraphLayoutPageProjectTest, AppliedStylesAreSavedInTheProjectAndReadBack) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const SeriesKey fitted{kGraphSeriesFitted, 0};
  // Map 0 belongs to the window being edited, and map 2 holds the same fitted series for window 3,
  // which the shared style should reach.
  doc->Views().GraphComponents()[0][{kGraphSeriesHistory, 0}] = Style(kGraphSeriesHistory, 0, "History");
  doc->Views().GraphComponents()[0][fitted] = Style(kGraphSeriesFitted, 0, "Fitted");
  doc->Views().GraphComponents()[2][fitted] = Style(kGraphSeriesFitted, 0, "Fitted");
  CGraphLayoutDlg page(*doc, 1);
  page.OnInitDialog();
  int row = -1;
  for (std::size_t i = 0; i < page.Rows().size(); ++i)
    if (page.Rows()[i].key == fitted) row = static_cast<int>(i);
  // Stops here if the series is not listed, before -1 is used as a row.
  ASSERT_GE(row, 0);
  page.SetCellText(row, kColumnPrecision, "4");
  page.OnListCellChanged(row, kColumnPrecision);
  // Sharing is switched on after the precision was changed, and one Apply carries both to the
  // other window.
  page.SetCellCheck(row, kColumnShared, true);
  page.OnListClick(row, kColumnShared);
  ASSERT_TRUE(page.OnApply());

  const std::string path = (projects_ / "Plan.VTProj").string();
  // On failure the document's messages are printed, since the bare false would not tell why saving
  // failed.
  ASSERT_TRUE(OnSaveDocument(*doc, path)) << ::testing::PrintToString(MessageTexts(*doc));
  // A second document is used, so the values checked below can only have come from the saved
  // project.
  auto reopened = MakeSqliteDocument();
  ASSERT_TRUE(OnOpenDocument(*reopened, path)) << ::testing::PrintToString(MessageTexts(*reopened));
  EXPECT_EQ(reopened->Views().GraphComponents()[0].at(fitted).Precision, 4);
  EXPECT_TRUE(reopened->Views().GraphComponents()[0].at(fitted).Shared);
  // Checked before at(), which would throw if window 3 had lost the series.
  ASSERT_TRUE(reopened->Views().GraphComponents()[2].contains(fitted));
  EXPECT_EQ(reopened->Views().GraphComponents()[2].at(fitted).Precision, 4)
      << "the shared style reached window 3";
}

} // namespace
} // namespace vantrel::testing
