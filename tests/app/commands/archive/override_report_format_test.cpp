// The override report's format over the real document read from CSV (history January 2020 to
// December 2021, origin 24264): the controls each mode offers, Set as Default, the origin
// range, Cancel and Apply.
#include "app/commands/archive/override_report_format.h"

#include <gtest/gtest.h>

#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/report_writer_cells.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// A period is year * 12 + month with January as 1, so this is 24252 + 12 = 24264.
constexpr int kOrigin = 2021 * 12 + 12;

class OverrideReportFormatTest : public SqliteProjectTest {
 protected:
  // A skip raised in the base SetUp returns from that call only, so IsSkipped() has to be asked
  // here before the document is read.
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    // These two names become components 7 and 8 of the dialog, after the seven fixed ones.
    doc_->Definition().ReplaceFilterTypes({"Colour", "Size"});
    // Cleared so that IsModified() in the Apply test shows what the dialog did, not what reading
    // the project did.
    doc_->SetModified(false);
  }
  std::unique_ptr<CScriptDoc> doc_;
  // The dialog keeps a reference to this object, and OnSetDefault writes into it.
  OverrideReportFilterOptions defaults_;
};

TEST_F(OverrideReportFormatTest, EachModeOffersItsControls) {
  struct Row {
    int mode;
    bool summaryHeader;
    bool byOrigin;
    OverrideFormatControls offered; // label, filters, summary header, headers only, origins, default
  };
  // Modes 0 to 2 run with the origin filter on and still expect no origin controls. In mode 3 the
  // summary header brings "headers only", and the origin filter then adds the origins. The last
  // flag is true in each row because opening the dialog moves the origins away from the defaults.
  const Row table[] = {
      {0, true, true, {true, false, false, false, false, true}},
      {1, false, true, {false, false, true, false, false, true}},
      {2, true, true, {false, false, true, false, false, true}},
      {3, false, false, {false, true, true, false, false, true}},
      {3, true, false, {false, true, true, true, false, true}},
      {3, true, true, {false, true, true, true, true, true}},
  };
  for (const Row& row : table) {
    OverrideReportFilterOptions project;
    project.OvrRepoLayout = row.mode;
    project.OvrInclHeaderRows = row.summaryHeader ? 1 : 0;
    project.OvrFiltByOrig = row.byOrigin ? 1 : 0;
    // Each row gets its own project options, since the dialog edits them in place and one row's
    // mode would otherwise carry into the next.
    CZELTOverrideFilterDlg dialog(*doc_, project, defaults_);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.Controls(), row.offered)
        << "mode " << row.mode << " " << row.summaryHeader << row.byOrigin;
  }
  // A control not offered keeps its value: mode 1 cannot change the origin filter.
  OverrideReportFilterOptions project;
  project.OvrRepoLayout = 1;
  CZELTOverrideFilterDlg dialog(*doc_, project, defaults_);
  dialog.OnInitDialog();
  // The setter is called directly with no control to block it, so the dialog itself must ignore
  // the value.
  dialog.SetFilterByOrigin(true);
  EXPECT_EQ(project.OvrFiltByOrig, 0);
}

TEST_F(OverrideReportFormatTest, CancelRestoresTheFormatAndOkKeepsTheCurrentOrigin) {
  OverrideReportFilterOptions project;
  project.OvrRepoLayout = 3;
  project.OvrFiltByOrig = 1;
  // 24250 and 24255 lie inside the history, so their change to 24264 on opening cannot come from
  // clamping.
  project.OvrFiltOrigMin = 24250;
  project.OvrFiltOrigMax = 24255;
  // Copied before the dialog exists, so Cancel must also undo the origins that OnInitDialog set.
  const OverrideReportFilterOptions before = project;
  {
    CZELTOverrideFilterDlg dialog(*doc_, project, defaults_);
    dialog.OnInitDialog();
    EXPECT_EQ(project.OvrFiltOrigMin, kOrigin) << "both origins start at the current origin";
    // Both ends fall outside the history of 24241 to 24264, and each is pulled to its nearest end.
    dialog.SetOriginRange(1, 30000);
    EXPECT_EQ(project.OvrFiltOrigMin, 2020 * 12 + 1) << "within the history";
    EXPECT_EQ(project.OvrFiltOrigMax, kOrigin);
    dialog.OnCancel();
    EXPECT_EQ(project, before);
  }
  CZELTOverrideFilterDlg dialog(*doc_, project, defaults_);
  dialog.OnInitDialog();
  dialog.OnOK();
  EXPECT_EQ(project.OvrFiltOrigMin, kOrigin);
  EXPECT_EQ(project.OvrFiltOrigMax, kOrigin);
  EXPECT_EQ(dialog.FromLabel(), GetPeriodLabel(*doc_, kOrigin));
}

TEST_F(OverrideReportFormatTest, SetAsDefaultIsOfferedOnlyWhileTheyDiffer) {
  OverrideReportFilterOptions project;
  CZELTOverrideFilterDlg dialog(*doc_, project, defaults_);
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.Controls().setDefault) << "the origins differ from the default's";
  dialog.OnSetDefault();
  EXPECT_EQ(defaults_, project);
  EXPECT_FALSE(dialog.Controls().setDefault);
  // One changed setting is enough to bring the button back without reopening the dialog.
  dialog.SetMode(2);
  EXPECT_TRUE(dialog.Controls().setDefault);
}

TEST_F(OverrideReportFormatTest, ApplyPutsTheComponentsIntoTheReport) {
  OverrideReportFilterOptions project;
  CZELTOverrideFilterDlg dialog(*doc_, project, defaults_);
  dialog.OnInitDialog();
  // Description, five status columns, Pareto, then the attributes.
  ASSERT_EQ(dialog.Components().size(), 9u);
  EXPECT_EQ(dialog.Components()[7].name, "Colour");
  dialog.SetComponent(0, true);
  dialog.SetComponent(2, true); // status assigned by
  dialog.SetComponent(6, true); // Pareto
  dialog.SetComponent(8, true); // Size
  dialog.OnApply();
  EXPECT_EQ(project.OvrFiltInclDesc, 1);
  EXPECT_EQ(project.OvrFiltInclPareto, 1);
  // Apply writes to two places: description and Pareto go into the project's options, the status
  // columns and attributes into the report's view slot.
  const CViewSlot& report = ReportSlot(*doc_, kViewKindOverrideReport);
  // Component 1 was left unchecked, as was Colour, so a shift by one in the component order would
  // show here.
  EXPECT_EQ(report.inclStatus, 0);
  EXPECT_EQ(report.itemStatusUser, 1);
  EXPECT_EQ(report.attrFilterTypes, (std::set<std::string>{"Size"}));
  EXPECT_TRUE(doc_->IsModified());
  // Opened again, the dialog shows what was applied.
  CZELTOverrideFilterDlg again(*doc_, project, defaults_);
  again.OnInitDialog();
  EXPECT_TRUE(again.Components()[2].checked && again.Components()[8].checked);
  EXPECT_FALSE(again.Components()[7].checked);
}

} // namespace
} // namespace vantrel::testing
