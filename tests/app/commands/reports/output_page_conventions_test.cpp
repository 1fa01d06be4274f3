// The check rows and the sheet conventions of the output design pages: a column switched off
// and on keeps its width, the edit box shows decimals or widths by the mode and keeps typed
// numbers within the spin's range, Cancel puts back the document's options and the
// application defaults, Set as Default writes only the defaults, and an apply carries the
// report window's column settings over once, on the last page whose controls exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/document/reports/report_column_flags.h"
#include "tests/app/commands/reports/output_pages_fixture.h"

namespace vantrel::testing {
namespace {

TEST(OutputPagesCheckRowTest, UncheckingAndCheckingAgainKeepTheWidthAndTheDecimals) {
  std::int32_t option = 12;
  std::int32_t working = 0;
  std::int32_t precision = 3;
  std::int32_t precisionCopy = 0;
  CheckRow row(1, option, working, &precision, &precisionCopy);
  EXPECT_TRUE(row.IsChecked());
  EXPECT_EQ(working, 12);
  EXPECT_EQ(precisionCopy, 3);
  row.WriteControls(true);
  row.controls.checked = false;
  row.ReadControls(true);
  row.WriteBack();
  EXPECT_EQ(option, -13) << "off keeps the width as its complement";
  EXPECT_EQ(precision, 3);
  row.controls.checked = true;
  row.ReadControls(true);
  row.WriteBack();
  EXPECT_EQ(option, 12);
  EXPECT_EQ(precision, 3);
}

TEST(OutputPagesCheckRowTest, TheEditShowsDecimalsOrWidthsByTheMode) {
  std::int32_t option = ~12;
  std::int32_t working = 0;
  std::int32_t precision = 3;
  std::int32_t precisionCopy = 0;
  std::int32_t plain = 8;
  std::int32_t plainWorking = 0;
  CheckRow withDecimals(1, option, working, &precision, &precisionCopy);
  CheckRow withoutDecimals(2, plain, plainWorking, nullptr, nullptr);
  withDecimals.WriteControls(true);
  withoutDecimals.WriteControls(true);
  EXPECT_EQ(withDecimals.controls, (CheckRowControls{false, 3, true, true, false, 14}));
  EXPECT_EQ(withoutDecimals.controls, (CheckRowControls{true, 0, false, true, true, 14}));
  withDecimals.WriteControls(false);
  withoutDecimals.WriteControls(false);
  EXPECT_EQ(withDecimals.controls, (CheckRowControls{false, 12, true, true, false, 256}));
  EXPECT_EQ(withoutDecimals.controls, (CheckRowControls{true, 8, true, true, true, 256}));
  // A width typed into a row that is off is not taken; one typed into a row that is on is.
  withDecimals.TypeEdit("30", kOutputPageEditReading);
  withDecimals.ReadControls(false);
  withDecimals.WriteBack();
  EXPECT_EQ(option, ~12);
  withoutDecimals.TypeEdit("30", kOutputPageEditReading);
  withoutDecimals.ReadControls(false);
  withoutDecimals.WriteBack();
  EXPECT_EQ(plain, 30);
}

TEST(OutputPagesCheckRowTest, TypedNumbersStayWithinTheSpinAndBadTextsAreIgnored) {
  struct Case {
    bool precisionMode;
    std::string typed;
    int shown;
  };
  const Case cases[] = {{false, "300", 256}, {true, "20", 14}, {false, "-5", 0}, {false, "", 7},
                        {false, "abc", 7},   {false, "7x", 7}, {true, "4", 4}};
  for (const Case& c : cases) {
    std::int32_t option = 7;
    std::int32_t working = 0;
    std::int32_t precision = 7;
    std::int32_t precisionCopy = 0;
    CheckRow row(1, option, working, &precision, &precisionCopy);
    row.WriteControls(c.precisionMode);
    row.TypeEdit(c.typed, kOutputPageEditReading);
    EXPECT_EQ(row.controls.edit, c.shown) << "typed '" << c.typed << "'";
  }
  // An old record's width beyond the spin shows as the largest the spin offers.
  std::int32_t wide = 1000;
  std::int32_t working = 0;
  CheckRow row(1, wide, working, nullptr, nullptr);
  row.WriteControls(false);
  EXPECT_EQ(row.controls.edit, 256);
}

// The output pages and the desktop's property pages share the check row and differ only in
// how an edit's text that is empty or no number reads: the output pages keep the number the
// box showed (7 here), the property pages read the leading number, else 0. Both keep the
// result within the spin's range (0..256 for widths).
TEST(CheckRowEditReadingTest, EmptyAndUnreadableTextsByTheReadingOfEachKindOfPage) {
  struct Case {
    std::string typed;
    int outputPage;   // EditTextReading::KeepShownNumber
    int propertyPage; // EditTextReading::LeadingNumberOrZero
  };
  const Case cases[] = {{"", 7, 0},   {"abc", 7, 0},     {"7x", 7, 7}, {" 12", 7, 12},         {"12", 12, 12},
                        {"-5", 0, 0}, {"300", 256, 256}, {"+4", 7, 4}, {"99999999999", 7, 256}};
  for (const Case& c : cases) {
    for (const EditTextReading reading :
         {EditTextReading::KeepShownNumber, EditTextReading::LeadingNumberOrZero}) {
      const bool output = reading == EditTextReading::KeepShownNumber;
      std::int32_t option = 7;
      std::int32_t working = 0;
      CheckRow row(1, option, working, nullptr, nullptr);
      row.WriteControls(false);
      row.TypeEdit(c.typed, reading);
      EXPECT_EQ(row.controls.edit, output ? c.outputPage : c.propertyPage)
          << "typed '" << c.typed << "' on the " << (output ? "output" : "property") << " page";
      row.ReadControls(false);
      row.WriteBack();
      EXPECT_EQ(option, row.controls.edit) << "a checked row stores the number it reads, still checked";
    }
  }
  EXPECT_EQ(kOutputPageEditReading, EditTextReading::KeepShownNumber);
}

TEST(OutputPagesColumnRemapTest, SettingsFollowTheirColumnsAndPeriodColumnsShift) {
  ViewColumnSettings a;
  ViewColumnSettings b;
  ViewColumnSettings c;
  ViewColumnSettings d;
  ViewColumnSettings z;
  a.precision = 1, b.precision = 2, c.precision = 3, d.precision = 4, z.precision = 9;
  const std::map<int, ViewColumnSettings> saved = {{0, z}, {1, a}, {2, b}, {3, c}, {4, d}};
  // Before: logical columns 0, 2 and 3 shown as table columns 1, 2 and 3; column 4 is the
  // first period. After: 0, 1 and 3 shown as 1, 2 and 3, so column 2's entry (logical 2) goes
  // and logical 3 stays at 3.
  const auto same = RemapColumnState(saved, {1, 0, 1, 1}, {1, 1, 0, 1});
  ASSERT_EQ(same.size(), 4u);
  EXPECT_EQ(same.at(0).precision, 9);
  EXPECT_EQ(same.at(1).precision, 1);
  EXPECT_EQ(same.at(3).precision, 3);
  EXPECT_EQ(same.at(4).precision, 4);
  // Every column shown: logical 2 moves to 3, 3 to 4 and the period column to 5.
  const auto more = RemapColumnState(saved, {1, 0, 1, 1}, {1, 1, 1, 1});
  ASSERT_EQ(more.size(), 5u);
  EXPECT_EQ(more.at(1).precision, 1);
  EXPECT_EQ(more.at(3).precision, 2);
  EXPECT_EQ(more.at(4).precision, 3);
  EXPECT_EQ(more.at(5).precision, 4);
}

class OutputPagesSheetTest : public OutputPagesTest {};

TEST_F(OutputPagesSheetTest, CancelPutsBackTheDocumentAndTheDefaultsAsOfTheLastApply) {
  OutputDesignSheet sheet(*doc_, false);
  ASSERT_TRUE(sheet.Activate(3));
  auto& format = sheet.PageAs<COutputFormatTab>(3);
  format.controls.dataMode = kDataModeXlsx;
  format.SetModifiedIfReady();
  format.OnSetAsDefault();
  EXPECT_EQ(doc_->Options().ReportDataMode, kDataModeXlsx) << "the format page writes at once";
  EXPECT_EQ(Defaults().ReportDataMode, kDataModeXlsx);
  sheet.Cancel();
  EXPECT_EQ(doc_->Options().ReportDataMode, kDataModeCsv);
  EXPECT_EQ(Defaults().ReportDataMode, kDataModeCsv);

  OutputDesignSheet again(*doc_, false);
  ASSERT_TRUE(again.Activate(3));
  auto& page = again.PageAs<COutputFormatTab>(3);
  page.controls.dataMode = kDataModeXlsx;
  page.SetModifiedIfReady();
  ASSERT_TRUE(again.Apply());
  page.controls.dataMode = kDataModeTxt;
  page.SetModifiedIfReady();
  again.Cancel();
  EXPECT_EQ(doc_->Options().ReportDataMode, kDataModeXlsx) << "the applied state stays";
}

TEST_F(OutputPagesSheetTest, SetAsDefaultWritesTheApplicationDefaultsOnly) {
  OutputDesignSheet sheet(*doc_, false);
  auto& layout = sheet.PageAs<COutputLayoutTab>(0);
  EXPECT_FALSE(layout.SetAsDefaultEnabled());
  layout.controls.rowTotals = true;
  layout.FindRow(1222)->controls.checked = true; // Pareto list
  layout.SetModifiedIfReady();
  EXPECT_TRUE(layout.Modified());
  EXPECT_TRUE(layout.SetAsDefaultEnabled());
  layout.OnSetAsDefault();
  EXPECT_FALSE(layout.SetAsDefaultEnabled());
  EXPECT_EQ(Defaults().NumericOutputSettings.InclItemTotal, 1);
  EXPECT_EQ(Defaults().NumericOutputSettings.ParetoList, 10) << "on with the width it had";
  EXPECT_EQ(Numeric().InclItemTotal, 0);
  EXPECT_EQ(Numeric().ParetoList, -11);
  EXPECT_EQ(Defaults().ItemReportSettings.InclItemTotal, 0) << "the other layout is left alone";
}

// The precision and width radios: what was typed in one mode is kept when the other is shown,
// and both reach the document at apply.
TEST_F(OutputPagesSheetTest, SwitchingTheModeKeepsWhatWasTypedInEach) {
  Numeric().ColsForecast = 12;
  Numeric().PrecisionForecast = 3;
  OutputDesignSheet sheet(*doc_, false);
  ASSERT_TRUE(sheet.Activate(1));
  auto& include = sheet.PageAs<COutputIncludeTab>(1);
  CheckRow& forecast = *include.FindRow(1229);
  EXPECT_EQ(forecast.controls.edit, 3);
  forecast.TypeEdit("5", kOutputPageEditReading);
  ASSERT_TRUE(include.SwitchPrecisionMode(false));
  EXPECT_FALSE(sheet.Shared().precisionMode);
  EXPECT_EQ(forecast.controls.edit, 12) << "widths shown";
  EXPECT_EQ(forecast.controls.spinMax, kWidthSpinMax);
  forecast.TypeEdit("20", kOutputPageEditReading);
  ASSERT_TRUE(include.SwitchPrecisionMode(true));
  EXPECT_EQ(forecast.controls.edit, 5) << "the decimals typed before";
  EXPECT_EQ(forecast.controls.spinMax, kPrecisionSpinMax);
  ASSERT_TRUE(sheet.Apply());
  EXPECT_EQ(Numeric().ColsForecast, 20);
  EXPECT_EQ(Numeric().PrecisionForecast, 5);
}

// The display list names its fixed entries by their strings and each attribute after the
// filters string, whatever the attribute is called.
TEST_F(OutputPagesSheetTest, TheDisplayListNamesAttributesAfterTheFiltersString) {
  OutputDesignSheet sheet(*doc_, false);
  const auto& list = sheet.PageAs<COutputLayoutTab>(0).controls.list;
  std::vector<std::string> texts;
  for (const LayoutListEntry& entry : list) texts.push_back(entry.Text());
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(texts.front(), "Status");
  EXPECT_EQ(texts.at(5), "Filters - Colour");
  EXPECT_EQ(texts.at(6), "Filters - status") << "an attribute named like a fixed entry";
}

class OutputPagesRemapTest : public OutputPagesTest {
 protected:
  void SetUp() override {
    OutputPagesTest::SetUp();
    // One item column (the name, table column 1) before the period columns (2 on).
    Numeric().ColsName = 10;
    ViewColumnSettings name;
    ViewColumnSettings period;
    name.precision = 1;
    period.precision = 2;
    NumericSlot().columns = {{1, name}, {2, period}};
  }
  int PrecisionAt(int column) {
    const auto found = NumericSlot().columns.find(column);
    return found == NumericSlot().columns.end() ? -1 : found->second.precision;
  }
};

TEST_F(OutputPagesRemapTest, TheLastCreatedPageCarriesTheColumnSettingsOverOnce) {
  for (const bool includeCreated : {false, true}) {
    SCOPED_TRACE(includeCreated ? "layout and time-series pages" : "layout page only");
    SetUp();
    OutputDesignSheet sheet(*doc_, false);
    auto& layout = sheet.PageAs<COutputLayoutTab>(0);
    layout.FindRow(1222)->controls.checked = true; // the Pareto list column after the name
    layout.SetModifiedIfReady();
    if (includeCreated) {
      ASSERT_TRUE(sheet.Activate(1));
    }
    ASSERT_TRUE(sheet.Apply());
    EXPECT_EQ(Numeric().ParetoList, 10);
    EXPECT_EQ(PrecisionAt(1), 1);
    EXPECT_EQ(PrecisionAt(2), -1);
    EXPECT_EQ(PrecisionAt(3), 2) << "the first period column moved one to the right";
    EXPECT_EQ(doc_->IsModified(), !includeCreated)
        << "the layout page marks the document when it is the last";
  }
}

TEST_F(OutputPagesRemapTest, AnApplyWithoutChangesNeitherRemapsNorMarksTheDocument) {
  OutputDesignSheet sheet(*doc_, false);
  ASSERT_TRUE(sheet.Apply());
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_EQ(PrecisionAt(1), 1);
  EXPECT_EQ(PrecisionAt(2), 2);
}

} // namespace
} // namespace vantrel::testing
