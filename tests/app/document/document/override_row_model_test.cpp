/*
 * Checks how the override row table is built from the options, how its rows are labelled, and how
 * the list of default statuses is made from the application settings. The row tests fill a table
 * for row-store mode or for N numbered rows and then compare positions, names and display values.
 * The label tests need a document, because custom names come from its row definitions and reach
 * the label map through a refresh. The status tests build a list, save it to the same settings
 * object and build it again, so the settings carry all the state between the two steps.
 */
#include "app/document/document/override_row_model.h"

#include <gtest/gtest.h>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/colour_text.h"
#include "app/document/document/definitions/default_statuses.h"
#include "app/document/document/override_row_map.h"
#include "platform/locale/locale_info.h"
#include "tests/app/document/document_fixture.h"
#include "tests/platform/locale/scoped_decimal.h"

namespace vantrel::testing {
namespace {

TEST(OverrideRowModel, RowStoreModeGivesFiveRowsWithTheTimeFenceOnInheritedOverrides) {
  _inivalex options;
  options.OverrideMode83 = 1;
  options.OverrideRows = 4; // ignored in row-store mode
  options.Decimals = 2;
  ExtTypeTable table;
  // A row already in the table must not survive the build: the result has five names, not six.
  table.Add(MakeRowType(3));
  BuildOverrideRowTypes(table, options);
  EXPECT_EQ(table.GetCodeList(),
            (std::vector<std::string>{"Statistical Forecast", "Baseline", "Inherited Overrides", "Time Fence",
                                      "Final Forecast"}));
  // The time fence row has ArrIndex 10 in this mode and -1 when there are numbered rows.
  EXPECT_EQ(table.rows[3].ArrIndex, 10);
  EXPECT_EQ(table.rows[0].Display, 0);
  EXPECT_EQ(table.rows[0].Precision, 2);
  EXPECT_EQ(table.rows[4].ArrIndex, 4);
}

TEST(OverrideRowModel, NumberedRowsPutTheForecastRowAtSeven) {
  _inivalex options;
  options.OverrideRows = 3;
  options.OverrideMode = 1;
  ExtTypeTable table;
  BuildOverrideRowTypes(table, options);
  // Three fixed rows, N numbered rows, the time fence and the forecast row make N + 5, here 8. The
  // assertion also protects the indexing below.
  ASSERT_EQ(table.size(), 8u);
  EXPECT_EQ(table.rows[7].name, "Final Forecast");
  // OverrideMode 1 changes the word in the numbered names from Override to Adjustment.
  EXPECT_EQ(table.rows[3].name, "Adjustment 1");
  // Numbered row k is at position k + 2, so number 3 is at position 5.
  EXPECT_EQ(table.rows[5].OverrideRow, 3);
  EXPECT_EQ(table.rows[5].backgroundColour, kRowWhite);
  EXPECT_EQ(table.rows[5].ShowRowTotal, 0);
  EXPECT_EQ(table.rows[6].backgroundColour, kRowGrey) << "the time fence has the kind's colour again";
  EXPECT_EQ(table.rows[6].ArrIndex, -1);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table.rows[i].Order, static_cast<int>(i));
    EXPECT_EQ(table.rows[i].index, static_cast<int>(i));
  }
}

class OverrideLabelTest : public DocumentTest {};

TEST_F(OverrideLabelTest, LabelsByDefaultAndByCustomNameIgnoringCase) {
  auto doc = MakeDocument();
  doc->Options().OverrideRows = 2;
  BuildOverrideRowTypes(doc->ProjectSettings().Rows(kRowOverride), doc->Options());
  // The default labels are worked out from the options and the grid row, so they can be read
  // before any refresh.
  EXPECT_EQ(GetRowLabel(*doc, 2, 4), "Override 1");
  // With two numbered rows the forecast row is grid row 7. Its label differs from its name in the
  // table, Final Forecast, and follows DispOverrideHistory.
  EXPECT_EQ(GetRowLabel(*doc, 2, 7), "Forecast");
  doc->Options().DispOverrideHistory = 1;
  EXPECT_EQ(GetRowLabel(*doc, 2, 7), "History/Forecast");
  EXPECT_TRUE(IsOverrideRow(doc->Options(), 2, 5));
  EXPECT_FALSE(IsOverrideRow(doc->Options(), 2, 6));
  doc->ProjectSettings().Rows(kRowOverride).rows[4].SetName("Promo Lift"); // grid row 5
  RefreshRowTypes(*doc); // as every change of the row definitions does
  const auto labels = BuildOverrideRowLabelMap(*doc);
  EXPECT_EQ(labels.at("OVERRIDE 2"), 5);
  EXPECT_EQ(labels.at("PROMO LIFT"), 5);
  EXPECT_EQ(labels.at("TIME FENCE"), 6);
  EXPECT_FALSE(labels.contains("FORECAST")) << "rows 2 to N + 4 only";
  // The table still has its numbered rows; switching the option alone changes the label and makes
  // the fixed row count 0, although OverrideRows stays 2.
  doc->Options().OverrideMode83 = 1;
  EXPECT_EQ(GetRowLabel(*doc, 2, 5), "Override") << "the one override row of row-store mode";
  EXPECT_EQ(GetFixedOverrideRowCount(doc->Options()), 0);
}

using testing_support::ScopedDecimal;

TEST(DefaultStatuses, BuiltInStatusesWithTheSequenceColours) {
  CAppSettings settings;
  const StatusTypeList list = BuildDefaultStatuses(settings);
  ASSERT_EQ(list.types.size(), 5u);
  // A colour holds red in the lowest byte, then green, then blue: 54 + 69 * 256 + 79 * 65536 is
  // RGB(54, 69, 79).
  const Colour colours[] = {54 + 69 * 256 + 79 * 65536, 191 + 79 * 256 + 20 * 65536,
                            0 + 112 * 256 + 192 * 65536, 0 + 176 * 256 + 80 * 65536,
                            25 + 107 * 256 + 36 * 65536};
  for (int i = 0; i < 5; ++i) {
    // Ids count from 1 and orders from 0, so the status at position 2 has id 3 and order 2.
    EXPECT_EQ(list.types[i].id, i + 1);
    EXPECT_EQ(list.types[i].order, i);
    EXPECT_EQ(list.types[i].backgroundColour, colours[i]);
    EXPECT_EQ(list.types[i].textColour, colours[i]);
  }
  EXPECT_EQ(list.types[0].flags, kStatusDefaultType | kStatusSystemType);
  EXPECT_EQ(list.types[4].flags, kStatusPermanent);
  EXPECT_EQ(list.types[2].name, "In Progress");
}

TEST(DefaultStatuses, ASixthColourTurnsTheHueOfTheFifth) {
  // RGB(25, 107, 36) on the 0-240 scale: L = (132 x 240 + 255) / 510 = 62 and
  // S = (82 x 240 + 66) / 132 = 149; the turn keeps both (up to rounding) and moves the hue.
  const ColorList sequence = StatusColorSequence();
  const HlsColour fifth = ColourToHls(sequence.GetColor(4));
  EXPECT_EQ(fifth.luminance, 62);
  EXPECT_EQ(fifth.saturation, 149);
  const HlsColour sixth = ColourToHls(sequence.GetColor(5));
  EXPECT_NEAR(sixth.luminance, 62, 1);
  EXPECT_NEAR(sixth.saturation, 149, 5); // rounded through 8-bit red, green and blue
  EXPECT_NE(sixth.hue, fifth.hue);
  // Each position past the fifth is computed from the one before it, and the mask removes the top
  // byte so that the values compare as plain colours.
  EXPECT_EQ(sequence.GetColor(6), RotateHueGolden(sequence.GetColor(5)) & 0x00FFFFFFu)
      << "one turn per position";
  EXPECT_EQ(sequence.GetColor(5) & 0xFF000000u, 0u);
  EXPECT_EQ(ColorList{}.GetColor(3), 0u);
}

TEST(DefaultStatuses, SaveAndBuildAgainKeepsTheList) {
  ScopedDecimal decimal(",");
  CAppSettings settings;
  StatusTypeList list = BuildDefaultStatuses(settings);
  list.types.erase(list.types.begin() + 2); // without In Progress
  StatusType own;
  // The equals sign survives saving, while the line break comes back as a space.
  own.name = "Escalated=now\nplease";
  // Order 9 differs from the position, 4, which shows that the saved order is read back and not
  // counted anew.
  own.order = 9;
  own.flags = kStatusPermanent;
  own.backgroundColour = 0x010203;
  list.types.push_back(own);
  SaveDefaultStatuses(settings, list);
  // The three numbers are separated by semicolons while the decimal sign is a comma.
  EXPECT_EQ(settings.StatusColor.at(0), "RGB(54;69;79)");
  const StatusTypeList again = BuildDefaultStatuses(settings);
  // Four built-in statuses and the added one make five. A build that merged the defaults in again
  // would give six.
  ASSERT_EQ(again.types.size(), 5u);
  EXPECT_EQ(again.types[2].name, "Reviewed (this period)") << "In Progress does not come back";
  EXPECT_EQ(again.types[4].name, "Escalated=now please");
  EXPECT_EQ(again.types[4].order, 9);
  EXPECT_EQ(again.types[4].backgroundColour, 0x010203u);
  EXPECT_EQ(again.types[4].flags, kStatusPermanent);
  EXPECT_EQ(again.types[0].order, 0);
}

TEST(DefaultStatuses, DamagedSavedEntriesGiveTheDefaults) {
  CAppSettings settings;
  for (int i = 0; i < 300; ++i) settings.StatusName[i] = "Name " + std::to_string(i);
  // Damage is handled field by field: a bad colour falls back to the sequence colour of its
  // position, a bad order to the position itself and a bad flag to 0, while the saved names are
  // kept.
  settings.StatusColor[0] = "999;-1;abc";
  settings.StatusOrder[1] = "abc";
  settings.StatusPerm[2] = "x";
  const StatusTypeList list = BuildDefaultStatuses(settings);
  ASSERT_EQ(list.types.size(), 10u) << "positions 0 to 9";
  EXPECT_EQ(list.types[0].backgroundColour, StatusColorSequence().GetColor(0));
  EXPECT_EQ(list.types[1].order, 1);
  EXPECT_EQ(list.types[2].name, "Name 2");
  EXPECT_EQ(list.types[2].flags, 0);
}

} // namespace
} // namespace vantrel::testing
