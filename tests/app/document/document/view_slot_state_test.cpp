// A view record's column switches and copies: kinds 8 and 9 read the options' signs, every
// other kind its own fields; copies keep the switches as shown; the state assignment keeps
// the target's own window.
#include "app/document/document/view_state/view_slot_state.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// The six switches, 1 to 6, as IsViewSlotColumnOn reads them.
std::vector<bool> Switches(const CViewSlot& slot, const _inivalex& options) {
  std::vector<bool> on;
  for (int column = 1; column <= 6; ++column) on.push_back(IsViewSlotColumnOn(slot, options, column));
  return on;
}

void SetOwnSwitches(CViewSlot& slot, std::vector<int> values) {
  slot.inclStatus = values[0];
  slot.itemStatusUser = values[1];
  slot.itemStatusDate = values[2];
  slot.itemStatusViewer = values[3];
  slot.itemStatusViewDate = values[4];
  slot.inclComments = values[5];
}

void SetOptionSwitches(ReportOptions& section, std::vector<int> values) {
  section.ItemStatus = values[0];
  section.ItemStatusUser = values[1];
  section.ItemStatusDate = values[2];
  section.ItemStatusViewer = values[3];
  section.ItemStatusViewDate = values[4];
  section.ItemComments = values[5];
}

constexpr int kOutlierReport = 5;

class ViewSlotStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The options: on at 0 and 2, off at -1 and at ~3 (off, keeping 3).
    SetOptionSwitches(options.NumericOutputSettings, {0, -1, ~3, 2, -1, 0});
    SetOptionSwitches(options.ItemReportSettings, {-1, 0, 0, -1, 5, -1});
  }
  CViewSlot Slot(int kind) {
    CViewSlot slot;
    slot.kind = kind;
    SetOwnSwitches(slot, {0, 1, 1, 0, 1, 0});
    return slot;
  }
  _inivalex options;
};

TEST_F(ViewSlotStateTest, KindsEightAndNineReadTheOptionsSignsAndTheOthersTheirOwnFields) {
  EXPECT_EQ(Switches(Slot(kViewKindNumericOutput), options),
            (std::vector<bool>{true, false, false, true, false, true}));
  EXPECT_EQ(Switches(Slot(kViewKindItemReport), options),
            (std::vector<bool>{false, true, true, false, true, false}));
  for (const int kind : {0, 4, 5, 28}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Switches(Slot(kind), options), (std::vector<bool>{false, true, true, false, true, false}));
  }
  // Numbers outside 1 to 6 name no column.
  for (const int column : {0, 7, -1}) EXPECT_FALSE(IsViewSlotColumnOn(Slot(4), options, column));
  EXPECT_TRUE(IsViewSlotColumnOn(Slot(8), options, ViewColumnSwitch::Comments));
}

TEST_F(ViewSlotStateTest, ACopyOfKindEightOrNineKeepsTheSwitchesTheOptionsHadWhenItWasMade) {
  CViewSlot numeric = Slot(kViewKindNumericOutput);
  numeric.rowItems = {{1, 4}};
  const CViewSlot copy = CopyViewSlot(numeric, options);
  EXPECT_EQ(copy.rowItems, numeric.rowItems);
  EXPECT_EQ((std::vector<int>{copy.inclStatus, copy.itemStatusUser, copy.itemStatusDate,
                              copy.itemStatusViewer, copy.itemStatusViewDate, copy.inclComments}),
            (std::vector<int>{1, 0, 0, 1, 0, 1}));
  // Read as another kind's record would be, the copy tells what the options said then.
  SetOptionSwitches(options.NumericOutputSettings, {-1, -1, -1, -1, -1, -1});
  CViewSlot asPlain = copy;
  asPlain.kind = 4;
  EXPECT_EQ(Switches(asPlain, options), (std::vector<bool>{true, false, false, true, false, true}));
  // Another kind's copy is the record itself.
  const CViewSlot outlier = Slot(kOutlierReport);
  EXPECT_EQ(CopyViewSlot(outlier, options).itemStatusUser, 1);
  EXPECT_EQ(CopyViewSlot(outlier, options).inclStatus, 0);
}

TEST_F(ViewSlotStateTest, TheStateAssignmentKeepsTheTargetsKindWindowAndTitle) {
  CViewSlot target = Slot(kOutlierReport);
  target.frameExists = true;
  target.frameVisible = true;
  target.frameId = 7;
  target.runTimeClass = "ChildFrame";
  target.title = "My outliers";
  target.columnWidths = {{"Name", 80}};
  target.outputWidths = {{2, 12}};
  CViewSlot other = Slot(kOutlierReport);
  other.kind = kViewKindNumericOutput; // a record of another kind: its switches as it shows them
  other.open = true;
  other.contentVariant = 13;
  other.decimals = 3;
  other.columns[1].sorted = true;
  other.rowNames = {"Forecast"};
  other.attrFilterTypes = {"Region"};
  other.frameId = 9;
  other.title = "Theirs";
  other.columnWidths = {{"Name", 20}};

  AssignViewSlotState(target, other, options);
  EXPECT_EQ(target.kind, kOutlierReport);
  EXPECT_EQ(target.frameId, 7);
  EXPECT_TRUE(target.frameExists);
  EXPECT_EQ(target.runTimeClass, "ChildFrame");
  EXPECT_EQ(target.title, "My outliers");
  EXPECT_EQ(target.columnWidths, (std::map<std::string, int>{{"Name", 80}}));
  EXPECT_EQ(target.outputWidths, (std::map<int, int>{{2, 12}}));
  EXPECT_TRUE(target.open);
  EXPECT_EQ(target.contentVariant, 13);
  EXPECT_EQ(target.decimals, 3);
  EXPECT_TRUE(target.columns.at(1).sorted);
  EXPECT_EQ(target.rowNames, (std::set<std::string>{"Forecast"}));
  EXPECT_EQ(target.attrFilterTypes, (std::set<std::string>{"Region"}));
  EXPECT_EQ(Switches(target, options), (std::vector<bool>{true, false, false, true, false, true}));

  const CViewSlot before = target;
  AssignViewSlotState(target, target, options);
  EXPECT_EQ(target.title, before.title);
  EXPECT_EQ(target.frameId, before.frameId);
}

} // namespace
} // namespace vantrel
