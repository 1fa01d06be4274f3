// The four output design pages over a document of fakes: the layout list keyed by kind and
// place, the time-series page's "one stays" rule, range limits, labels and inverted ranges,
// the model-property width and the locked numeric output, and the format page's enabling
// table, the forced Ruz settings, the exclusive switches, the values the lists do not offer
// and the output connection text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/row_kinds.h"
#include "tests/app/commands/reports/output_pages_fixture.h"
#include "tests/app/document/forecast_test_support.h"

namespace vantrel::testing {
namespace {

// Attributes have no fixed string, so each is written as -1. This lets a test compare the order of
// the whole list, fixed entries and attributes together, in one step.
std::vector<int> TextIds(const std::vector<LayoutListEntry>& list) {
  std::vector<int> ids;
  for (const LayoutListEntry& entry : list) ids.push_back(entry.IsAttribute() ? -1 : entry.textId);
  return ids;
}

class OutputPagesLayoutTest : public OutputPagesTest {};

// The fixture's two attributes fill places 5 and 6, after the five status entries. The item report
// adds 33435 right after them and 33810 at the end.
TEST_F(OutputPagesLayoutTest, TheListHoldsStatusesAttributesAndTheReportsOwnEntries) {
  OutputDesignSheet numeric(*doc_, false);
  EXPECT_EQ(TextIds(numeric.PageAs<COutputLayoutTab>(0).controls.list),
            (std::vector<int>{33774, 37250, 37251, 37252, 37253, -1, -1, 37214, 37213}));
  OutputDesignSheet item(*doc_, true);
  EXPECT_EQ(TextIds(item.PageAs<COutputLayoutTab>(0).controls.list),
            (std::vector<int>{33774, 37250, 37251, 37252, 37253, -1, -1, 33435, 37214, 37213, 33810}));
  // Without attributes the entries behind them close up: 37214 moves from place 7 to place 5. Code
  // that looks up an entry must therefore not count on a fixed place behind the attributes.
  doc_->Definition().ReplaceFilterTypes({});
  OutputDesignSheet bare(*doc_, false);
  EXPECT_EQ(TextIds(bare.PageAs<COutputLayoutTab>(0).controls.list),
            (std::vector<int>{33774, 37250, 37251, 37252, 37253, 37214, 37213}));
}

TEST_F(OutputPagesLayoutTest, TenThousandAttributesAreListedAndChosenByPlace) {
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back("A" + std::to_string(i));
  doc_->Definition().ReplaceFilterTypes(std::move(names));
  OutputDesignSheet sheet(*doc_, false);
  auto& layout = sheet.PageAs<COutputLayoutTab>(0);
  // Five status entries, 10000 attributes and the two closing entries make 10007. Attribute 9999
  // is thus at place 5 + 9999, and its own index does not include the five entries before it.
  ASSERT_EQ(layout.controls.list.size(), 10007u);
  LayoutListEntry& last = layout.controls.list.at(5 + 9999);
  EXPECT_EQ(last.attribute, 9999);
  last.checked = true;
  layout.SetModifiedIfReady();
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(NumericSlot().attrFilterTypes, (std::set<std::string>{"A9999"}));
}

TEST_F(OutputPagesLayoutTest, AnAttributeNamedLikeAFixedEntryStaysAnAttribute) {
  // These two fields are not in the numeric output's list. One starts on and the other off, so an
  // apply that wrote fields it does not show would be noticed in either direction.
  Numeric().ColsDescription = 10;
  Numeric().ColsUnits = -11;
  OutputDesignSheet sheet(*doc_, false);
  auto& layout = sheet.PageAs<COutputLayoutTab>(0);
  // Place 6 holds the second attribute, behind five fixed entries and "Colour". It is checked
  // along with the fixed status column, and each must reach its own store: the attribute goes to
  // the view's set of names, the column to ItemStatus, which turns from -11 to 10.
  LayoutListEntry& status = layout.controls.list.at(6);
  ASSERT_EQ(status.attributeName, "status");
  status.checked = true;
  layout.controls.list.at(0).checked = true; // the fixed status column
  layout.SetModifiedIfReady();
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(NumericSlot().attrFilterTypes, (std::set<std::string>{"status"}));
  EXPECT_EQ(Numeric().ItemStatus, 10);
  EXPECT_EQ(Numeric().ItemStatusUser, -11);
  EXPECT_EQ(Numeric().ColsDescription, 10) << "the numeric output's list has no description";
  EXPECT_EQ(Numeric().ColsUnits, -11);
}

class OutputPagesIncludeTest : public OutputPagesTest {
 protected:
  // Uses EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a
  // function that returns a reference. The page belongs to the sheet, so the reference is good
  // while the sheet lives.
  static COutputIncludeTab& Open(OutputDesignSheet& sheet) {
    EXPECT_TRUE(sheet.Activate(1));
    return sheet.PageAs<COutputIncludeTab>(1);
  }
};

TEST_F(OutputPagesIncludeTest, OffsetsZeroAndMinusOneBothNameTheOrigin) {
  OutputDesignSheet sheet(*doc_, false);
  const auto& page = Open(sheet);
  // Origin 2022-Q2; negative offsets count one less.
  EXPECT_EQ(page.OffsetLabel(0), "2022-Q2");
  // Quarters are counted as year * 4 + quarter, which makes the origin 2022 * 4 + 2 = 8090.
  // Offsets from 0 up are added as they are, while negative ones are added plus one: -1 gives 8090
  // again and -2 gives 8089, which is 2022-Q1.
  EXPECT_EQ(page.OffsetLabel(-1), "2022-Q2");
  EXPECT_EQ(page.OffsetLabel(-2), "2022-Q1");
  EXPECT_EQ(page.OffsetLabel(1), "2022-Q3");
  EXPECT_EQ(page.OffsetLabel(4), "2023-Q2");
  // History from 2020-Q1 (8081) to the origin (8090): nine quarters back; horizon 4.
  EXPECT_EQ(page.controls.beginMin, -9);
  // The two ranges are shifted by one against each other, -9 to 3 for the begin and -8 to 4 for
  // the end, so each spin can reach its limit with room for the other.
  EXPECT_EQ(page.controls.beginMax, 3);
  EXPECT_EQ(page.controls.endMin, -8);
  EXPECT_EQ(page.controls.endMax, 4);
  EXPECT_EQ(page.controls.begin, 1) << "no custom range: the forecast periods";
  EXPECT_EQ(page.controls.end, 4);
  EXPECT_EQ(page.controls.beginLabel, "2022-Q3");
  EXPECT_EQ(page.controls.endLabel, "2023-Q2");
}

TEST_F(OutputPagesIncludeTest, AnInvertedRangeIsRefusedWhicheverOffsetMoved) {
  // With the name column on, the rule that the name or the attributes stay is already met, so the
  // beeps counted below come from the range.
  Numeric().ColsName = 10;
  Numeric().DateRangeUse = 1;
  doc_->Options().NumericOutputColumns.DateOffsetBegin = -3;
  doc_->Options().NumericOutputColumns.DateOffsetEnd = 2;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  ASSERT_EQ(page.controls.begin, -3);
  // A begin of 3 lies behind the end of 2, so the page puts back -3 and beeps. Next, an end of -5
  // lies before -3 and goes back to 2 with a second beep. The offset that moved is the one
  // restored; the other is left as it was.
  page.controls.begin = 3;
  page.OnDateRangeChanged();
  EXPECT_EQ(page.controls.begin, -3);
  EXPECT_EQ(page.Beeps(), 1);
  page.controls.end = -5;
  page.OnDateRangeChanged();
  EXPECT_EQ(page.controls.end, 2) << "the end goes back too";
  EXPECT_EQ(page.Beeps(), 2);
  page.controls.begin = -40; // below the spin: the first historic quarter
  page.OnDateRangeChanged();
  // A value outside the spin is pulled to the nearest limit instead of being put back to -3.
  // Offset -9 is quarter 8090 - 9 + 1 = 8082, which is 2020-Q2.
  EXPECT_EQ(page.controls.begin, -9);
  EXPECT_EQ(page.controls.beginLabel, "2020-Q2");
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(doc_->Options().NumericOutputColumns.DateOffsetBegin, -9);
  EXPECT_EQ(doc_->Options().NumericOutputColumns.DateOffsetEnd, 2);
}

// A stored pair in the wrong order has no earlier valid pair to return to, so the page swaps it on
// opening: 3 and -2 become -2 and 3, and both lie within their spins.
TEST_F(OutputPagesIncludeTest, ARangeStoredTheWrongWayRoundShowsTheRightWay) {
  Numeric().DateRangeUse = 1;
  doc_->Options().NumericOutputColumns.DateOffsetBegin = 3;
  doc_->Options().NumericOutputColumns.DateOffsetEnd = -2;
  OutputDesignSheet sheet(*doc_, false);
  const auto& page = Open(sheet);
  EXPECT_EQ(page.controls.begin, -2);
  EXPECT_EQ(page.controls.end, 3);
}

TEST_F(OutputPagesIncludeTest, TheItemNameOrTheAttributesAlwaysStay) {
  Numeric().ColsName = 10;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  // Rows 1198 and 1038 guard each other: switching off the one that is still on brings the other
  // back with a beep. The row the user switched off stays off.
  page.FindRow(1198)->controls.checked = false; // the name off while the attributes are off
  page.SetModifiedIfReady();
  EXPECT_TRUE(page.FindRow(1038)->IsChecked()) << "the attributes come back";
  EXPECT_FALSE(page.FindRow(1198)->IsChecked());
  page.FindRow(1038)->controls.checked = false; // now the attributes off
  page.SetModifiedIfReady();
  EXPECT_TRUE(page.FindRow(1198)->IsChecked()) << "the name comes back";
  EXPECT_EQ(page.Beeps(), 2);
  page.OnSelectAll();
  page.OnSelectAll(); // every row off: one of the two stays
  // After everything is switched off, the test leaves open which of the two rows remains and asks
  // just that one does.
  EXPECT_TRUE(page.FindRow(1038)->IsChecked() || page.FindRow(1198)->IsChecked());
}

TEST_F(OutputPagesIncludeTest, AnUnknownEpochShowsNoRadioAndStoresBoth) {
  Numeric().SeasIndexesEpoch = 7;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  EXPECT_EQ(page.controls.epoch, 0);
  // The page is notified although no radio was picked, and the apply then replaces the unknown 7
  // with kEpochBoth.
  page.SetModifiedIfReady();
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(Numeric().SeasIndexesEpoch, kEpochBoth);
}

TEST_F(OutputPagesIncludeTest, AdditionalRowsAreChosenInTheRowTypeDialog) {
  NumericSlot().rowNames = {"Budget"};
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  // Reads the tooltips afresh on each call, because the text follows the number of rows chosen.
  // The fallback text makes a missing tip readable in a failure.
  const auto tipOf3340 = [&page] {
    for (const ControlTooltip& tip : page.Tooltips())
      if (tip.controlId == 3340) return tip.text;
    return std::string("no tip");
  };
  EXPECT_EQ(tipOf3340(), "One additional row chosen");
  // No answer has been given to the fake dialog yet, which counts as a cancel: the page stays
  // unmodified. The dialog must still have been opened with the view's stored rows as its starting
  // choice.
  EXPECT_FALSE(page.OnAdditionalRows()) << "cancelled";
  EXPECT_EQ(dialogs_->startingRowTypes, (std::set<std::string>{"Budget"}));
  EXPECT_FALSE(page.Modified());
  dialogs_->rowTypesAnswer = std::set<std::string>{"Budget", "Plan"};
  EXPECT_TRUE(page.OnAdditionalRows());
  EXPECT_TRUE(page.Modified());
  EXPECT_EQ(page.AdditionalRowsTipId(), 36752);
  EXPECT_EQ(tipOf3340(), "2 additional rows chosen");
  EXPECT_TRUE(page.controls.extTypeEnabled);
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(NumericSlot().rowNames, (std::set<std::string>{"Budget", "Plan"}));
}

TEST_F(OutputPagesIncludeTest, TheFirstIntegerForecastRowComputesTheIntegerForecastsOnce) {
  const ExtType* integer = doc_->ProjectSettings().FixedRow(kRowKindIntegerForecast);
  ASSERT_NE(integer, nullptr);
  auto steps = std::make_shared<RecordingSteps>();
  // The recording steps have to be in the pipeline before the first apply, as that is the one
  // expected to compute.
  doc_->Pipeline().UseForecastSteps(RecordingSeams(steps));
  dialogs_->rowTypesAnswer = std::set<std::string>{integer->name};
  // Both rounds choose the same row on a new sheet. The first apply switches IntForecasts on and
  // runs the final integer step; the second finds them in place, so the count stays at 1 instead
  // of reaching 2.
  for (int round = 0; round < 2; ++round) {
    OutputDesignSheet sheet(*doc_, false);
    ASSERT_TRUE(Open(sheet).OnAdditionalRows());
    ASSERT_TRUE(sheet.Apply());
  }
  EXPECT_EQ(doc_->Options().IntForecasts, 1);
  EXPECT_EQ(std::count(steps->calls.begin(), steps->calls.end(), "integer final"), 1);
}

TEST_F(OutputPagesIncludeTest, TheRecordTypeNeedsBrokenUpRecordsAndASeries) {
  struct Case {
    int breakUp;
    int forecast;
    bool enabled;
  };
  // Both conditions are needed: records broken up and a series shown. The fixture hides the other
  // columns, so the forecast decides about the series, and its -11 in the last case means off with
  // width 10.
  for (const Case c : {Case{0, 10, false}, Case{1, 10, true}, Case{1, -11, false}}) {
    doc_->Options().RecordBreakUp = c.breakUp;
    Numeric().ColsForecast = c.forecast;
    OutputDesignSheet sheet(*doc_, false);
    EXPECT_EQ(Open(sheet).controls.recordTypeEnabled, c.enabled) << c.breakUp << " " << c.forecast;
  }
}

class OutputPagesStatisticsTest : public OutputPagesTest {
 protected:
  static COutputWSSTab& Open(OutputDesignSheet& sheet) {
    EXPECT_TRUE(sheet.Activate(2));
    return sheet.PageAs<COutputWSSTab>(2);
  }
  // Finds an entry by the option field it stands for, not by its place, since the length of the
  // list changes with the debug keys. A missing entry throws, which ends the test as failed
  // instead of handing back a reference to nothing.
  static ModelPropertyEntry& Entry(COutputWSSTab& page, std::int32_t ReportOptions::*field) {
    for (ModelPropertyEntry& entry : page.controls.properties)
      if (entry.field.layout == field) return entry;
    throw std::logic_error("no such entry");
  }
};

TEST_F(OutputPagesStatisticsTest, CheckedModelPropertiesShareTheWidth) {
  Numeric().ColsModelSpec = 12;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  // The model specification is the one property that is on, so its width of 12 is shown as the
  // shared one.
  EXPECT_EQ(page.controls.propertyWidth, 12);
  Entry(page, &ReportOptions::ColsModelFamily).checked = true;
  page.controls.propertyWidth = 7;
  page.SetModifiedIfReady();
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(Numeric().ColsModelSpec, 7);
  EXPECT_EQ(Numeric().ColsModelFamily, 7);
  // The shared width also goes to the properties that are off, stored as the complement: ~7 is -8.
  // The hidden width of 10 from the fixture is lost.
  EXPECT_EQ(Numeric().ColsModelTrended, -8) << "off with the shared width";
}

TEST_F(OutputPagesStatisticsTest, ColumnsTheListDoesNotOfferKeepTheirValues) {
  OutputColumnOptions& columns = doc_->Options().NumericOutputColumns;
  // These three columns are on with different widths and are missing from the list of eleven. If
  // the shared width of 6 were written to fields the list does not offer, each of them would
  // change.
  columns.ItemNum = 5;
  columns.ColsOOSCritBest = 9;
  columns.ColsProjectCollab = 4;
  {
    OutputDesignSheet sheet(*doc_, false);
    auto& page = Open(sheet);
    EXPECT_EQ(page.controls.properties.size(), 11u);
    page.controls.propertyWidth = 6;
    page.SetModifiedIfReady();
    ASSERT_TRUE(sheet.Apply());
  }
  EXPECT_EQ(columns.ItemNum, 5);
  EXPECT_EQ(columns.ColsOOSCritBest, 9);
  EXPECT_EQ(columns.ColsProjectCollab, 4);
  EXPECT_EQ(columns.IRQ, -7) << "offered always: off with the shared width";
  // The keys are set before the new sheet is made, whose list then has 19 entries instead of 11.
  SetDebugKeys(true);
  OutputDesignSheet debug(*doc_, false);
  EXPECT_EQ(Open(debug).controls.properties.size(), 19u);
}

TEST_F(OutputPagesStatisticsTest, TheTransactionsLayoutAndTableOutputsLockTheNumericOutput) {
  struct Case {
    bool itemReport;
    int transactions;
    int dataMode;
    bool locked;
  };
  // Either condition alone locks the numeric output: the transactions layout with csv, or the ODBC
  // or table mode without it. SQLite does not lock. The last case has both conditions at once, yet
  // the item report stays open to changes.
  const Case cases[] = {{false, 1, kDataModeCsv, true},   {false, 0, kDataModeOdbc, true},
                        {false, 0, kDataModeTable, true}, {false, 0, kDataModeSqlite, false},
                        {false, 0, kDataModeCsv, false},  {true, 1, kDataModeOdbc, false}};
  for (const Case& c : cases) {
    doc_->Options().UseXactionLayout = c.transactions;
    doc_->Options().ReportDataMode = c.dataMode;
    OutputDesignSheet sheet(*doc_, c.itemReport);
    auto& page = Open(sheet);
    SCOPED_TRACE(::testing::Message() << c.itemReport << " " << c.transactions << " " << c.dataMode);
    EXPECT_EQ(page.Locked(), c.locked);
    EXPECT_EQ(page.FindRow(1766)->controls.enabled, !c.locked);
    EXPECT_EQ(page.controls.listEnabled, !c.locked);
  }
}

class OutputPagesFormatTest : public OutputPagesTest {
 protected:
  static COutputFormatTab& Open(OutputDesignSheet& sheet) {
    EXPECT_TRUE(sheet.Activate(3));
    return sheet.PageAs<COutputFormatTab>(3);
  }
};

// The enabling follows from three plain values, so this test needs no document and no sheet.
TEST(OutputPagesFormatEnablingTest, TheDataModeAndTheTransactionsLayoutEnableTheControls) {
  struct Case {
    int mode;
    bool transactions;
    bool defaultHierarchy;
    FormatPageEnabling expected; // prefix, orientation, headings, single file, break-up,
                                 // transactions, field separator, record separator, group totals
  };
  // The switches stand in the order given above, so a new member in the middle of the struct would
  // shift every row. The transactions layout takes the orientation and the break-up away from mode
  // 11, and the default hierarchy takes the group totals away in the row of mode 17.
  const Case cases[] = {
      {1, false, false, {true, true, true, true, true, true, true, true, true}},
      {2, false, false, {true, false, true, true, false, false, true, false, true}},
      {5, false, false, {false, false, false, false, false, false, false, false, true}},
      {10, false, false, {true, false, false, false, false, false, false, false, true}},
      {11, false, false, {true, true, true, true, true, true, true, true, true}},
      {11, true, false, {true, false, true, true, false, true, true, true, true}},
      {13, false, false, {false, false, false, true, false, false, false, false, true}},
      {17, false, true, {true, true, true, true, true, true, false, false, false}},
      {18, false, false, {true, true, true, true, true, true, false, false, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatEnablingFor(c.mode, c.transactions, c.defaultHierarchy), c.expected)
        << "mode " << c.mode << (c.transactions ? " with transactions" : "");
}

TEST_F(OutputPagesFormatTest, RuzForcesQuotesPlaceholdersAndTheSemicolon) {
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  page.controls.dataMode = kDataModeRuz;
  // The format page writes to the document at once, so the options are checked without an apply.
  // The fixture's record separator was 8, which makes the forced 59 a real change. The control has
  // to show it too, as it is disabled and the user could not correct it.
  page.SetModifiedIfReady();
  EXPECT_EQ(doc_->Options().UseQuotes, 1);
  EXPECT_EQ(doc_->Options().InclPlaceholder, 1);
  EXPECT_EQ(doc_->Options().RecordDelimiter, 59);
  EXPECT_EQ(page.controls.recordSeparator, 59);
  EXPECT_FALSE(page.controls.enabling.orientation);
  EXPECT_FALSE(page.controls.enabling.recordSeparator);
}

TEST_F(OutputPagesFormatTest, TheBoxJustCheckedWinsOverTheExclusiveOne) {
  for (const bool groupTotalsFirst : {true, false}) {
    doc_->Options().ExcludeGrpTotalsOut = groupTotalsFirst ? 1 : 0;
    doc_->Options().ExcludeSingularItems = groupTotalsFirst ? 0 : 1;
    OutputDesignSheet sheet(*doc_, false);
    auto& page = Open(sheet);
    // Both boxes are checked at once, and the state before decides: the box that was off is the
    // new choice and wins. With group totals stored as 1, the end items become 1 and the group
    // totals 0; the second round is the mirror image.
    page.controls.excludeGroupTotals = page.controls.excludeEndItems = true;
    page.SetModifiedIfReady();
    EXPECT_EQ(doc_->Options().ExcludeGrpTotalsOut, groupTotalsFirst ? 0 : 1);
    EXPECT_EQ(doc_->Options().ExcludeSingularItems, groupTotalsFirst ? 1 : 0);
    EXPECT_NE(page.controls.excludeGroupTotals, page.controls.excludeEndItems);
  }
}

TEST_F(OutputPagesFormatTest, ARecordWithBothExclusiveSwitchesKeepsOneAtTheFirstChange) {
  doc_->Options().ExcludeGrpTotalsOut = doc_->Options().ExcludeSingularItems = 1;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  page.controls.headings = !page.controls.headings;
  page.SetModifiedIfReady();
  // Neither switch is newer here, as both were stored as 1 and the change was to the headings. The
  // sum of 1 asks that one of them remains without saying which.
  EXPECT_EQ(doc_->Options().ExcludeGrpTotalsOut + doc_->Options().ExcludeSingularItems, 1);
}

TEST_F(OutputPagesFormatTest, ADataModeTheListDoesNotOfferIsKept) {
  doc_->Options().ReportDataMode = kDataModeJson;
  {
    OutputDesignSheet sheet(*doc_, false);
    auto& page = Open(sheet);
    // A mode that is not in the list shows as -1, which means no choice. The page must not store
    // that -1 when another control changes, or the project would lose its mode.
    EXPECT_EQ(page.controls.dataMode, -1) << "json is offered with the debug keys only";
    page.controls.headings = !page.controls.headings;
    page.SetModifiedIfReady();
    ASSERT_TRUE(sheet.Apply());
  }
  EXPECT_EQ(doc_->Options().ReportDataMode, kDataModeJson);
  doc_->Options().ReportDataMode = 999; // an unknown mode from an old project file
  {
    OutputDesignSheet sheet(*doc_, false);
    // Notifies the page without any edit: even then an unknown mode must pass through the apply
    // untouched.
    Open(sheet).SetModifiedIfReady();
    ASSERT_TRUE(sheet.Apply());
  }
  EXPECT_EQ(doc_->Options().ReportDataMode, 999);
  SetDebugKeys(true);
  doc_->Options().ReportDataMode = kDataModeJson;
  OutputDesignSheet debug(*doc_, false);
  EXPECT_EQ(Open(debug).controls.dataMode, kDataModeJson);
}

TEST_F(OutputPagesFormatTest, TheConnectionTextStaysWhileTheModeWritesADatabase) {
  doc_->Options().ReportDataMode = kDataModeSqlite;
  doc_->Options().ODBCConnectOut = "/data/out.db";
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  page.controls.headings = !page.controls.headings;
  page.SetModifiedIfReady();
  EXPECT_EQ(doc_->Options().ODBCConnectOut, "/data/out.db") << "another change on the page";
  // Moving from one database mode to another keeps the text. The csv step comes last because it
  // empties the text, and nothing after it could show that the text is kept.
  page.controls.dataMode = kDataModeOdbc;
  page.SetModifiedIfReady();
  EXPECT_EQ(doc_->Options().ODBCConnectOut, "/data/out.db");
  page.controls.dataMode = kDataModeCsv;
  page.SetModifiedIfReady();
  EXPECT_EQ(doc_->Options().ODBCConnectOut, "");
}

TEST_F(OutputPagesFormatTest, ASeparatorEqualToTheDecimalSymbolIsRefused) {
  doc_->Options().ReportDataMode = kDataModeTxt;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  page.controls.fieldSeparator = 44;
  page.controls.decimal = 44;
  page.SetModifiedIfReady();
  // The clash is reported when the page is to be left, not while the values are typed: both the
  // apply and the move to another page are refused until it is gone.
  EXPECT_FALSE(sheet.Apply());
  EXPECT_FALSE(sheet.Activate(0));
  const auto asked = prompt_->Messages();
  // Asserted before back() is called, which is undefined on an empty list.
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.back().text.find("decimal symbol"), std::string::npos);
  page.controls.dataMode = kDataModeCsv; // the csv writer does not use them
  page.SetModifiedIfReady();
  EXPECT_TRUE(sheet.Apply());
}

TEST_F(OutputPagesFormatTest, OnlyFixedWidthTextKeepsTheWidthMode) {
  doc_->Options().ReportDataMode = kDataModeTxt;
  doc_->Options().FieldDelimiter = 87;
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  // The mode belongs to the state the pages share, so a change on the format page reaches the
  // number boxes of the others. With separator 87 the width mode survives an unrelated change;
  // with separator 9 the page returns it to decimals.
  sheet.Shared().precisionMode = false;
  page.controls.headings = !page.controls.headings;
  page.SetModifiedIfReady();
  EXPECT_FALSE(sheet.Shared().precisionMode);
  page.controls.fieldSeparator = 9;
  page.SetModifiedIfReady();
  EXPECT_TRUE(sheet.Shared().precisionMode);
}

TEST_F(OutputPagesFormatTest, SetAsDefaultIsOfferedWhileAValueDiffersFromTheDefaults) {
  OutputDesignSheet sheet(*doc_, false);
  auto& page = Open(sheet);
  // The fixture gives the document and the defaults the same values, so there is nothing to store
  // at first. A new prefix makes them differ, and storing it makes them equal again, which
  // switches the button off.
  EXPECT_FALSE(page.SetAsDefaultEnabled());
  page.controls.prefix = "FC";
  page.SetModifiedIfReady();
  EXPECT_TRUE(page.SetAsDefaultEnabled());
  page.OnSetAsDefault();
  EXPECT_FALSE(page.SetAsDefaultEnabled());
  EXPECT_EQ(Defaults().ForecastPrefix, "FC");
}

} // namespace
} // namespace vantrel::testing
