// The project management dialog's presenter over real child project files: the consistency
// and connection rules, the control states and the geometry as tables, rows that stay with
// their entries, child passwords and the time-stamp checks of listed files.
#include "app/commands/collaboration/super_project_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/core/utilities/project_password.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// Two records from this helper differ only in their path, which the consistency check ignores. The
// level count and the origin are filled in so that a case can change one value, such as 2 levels
// to 3, and be sure that this alone made the difference.
ChildProjectRecord Child(const std::string& path) {
  ChildProjectRecord child;
  child.Path = path;
  child.LevelCount = 2;
  child.Settings.LastOriginY1 = 2021;
  child.Settings.LastOriginP1 = 12;
  child.Settings.LastOriginPpy = 12;
  child.Settings.LastOriginPpc = 12;
  return child;
}

// The map's keys are absolute periods, year * 12 + month, so 24253 is 2021 * 12 + 1, January 2021.
ExtType CalculatedRow(const std::string& name, std::map<int, std::string> formulas) {
  ExtType row;
  row.SetKind(kRowCalculated);
  row.SetName(name);
  for (const auto& [period, text] : formulas) row.Entry(period).text = text;
  return row;
}

// Each case starts from two equal children and changes the second. Two results are checked
// together: whether the pair matches, and the text naming a calculated row whose formulas clash,
// which stays empty for any other mismatch.
TEST(ProjectManagementConsistency, MismatchesAndConflictsTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, and it is handed the second
    // child alone. The NaN case has to change both children, so it stands after the table.
    void (*change)(ChildProjectRecord&);
    bool consistent;
    std::string conflict;
  };
  const Case cases[] = {
      {"equal", [](ChildProjectRecord&) {}, true, ""},
      {"override mode", [](ChildProjectRecord& c) { c.Options.OverrideMode = 1; }, false, ""},
      {"levels", [](ChildProjectRecord& c) { c.LevelCount = 3; }, false, ""},
      {"origin", [](ChildProjectRecord& c) { c.Settings.LastOriginP1 = 11; }, false, ""},
      // The data mode may differ.
      {"data mode", [](ChildProjectRecord& c) { c.Options.DataMode = 13; }, true, ""},
      // A negative zero is another bit pattern than zero.
      {"threshold sign", [](ChildProjectRecord& c) { c.Options.Outliers.SigmaThreshold = -0.0; }, false, ""},
      {"threshold last bit",
       [](ChildProjectRecord& c) { c.Options.Outliers.SigmaThreshold = std::nextafter(0.0, 1.0); }, false,
       ""},
      {"row formulas differ",
       [](ChildProjectRecord& c) {
         // The new list replaces the whole row, so the formula at 24254 is gone from the second
         // child as well. The reported conflict is still January 2021, the period where both
         // children have a formula and the two differ.
         c.RowDefinitions = {CalculatedRow("Margin", {{24253, "{A}*2"}})};
       },
       false, "Margin 2021-Jan"},
      {"row formulas differ only in case",
       [](ChildProjectRecord& c) {
         // Both the row name and the formula text differ in case here, and neither counts. The
         // second child also lacks the {B} that the first has at 24254: a period defined on one
         // side only is no conflict.
         c.RowDefinitions = {CalculatedRow("MARGIN", {{24253, "{a}*1"}})};
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so that one case's change cannot leak into the next.
    std::vector<ChildProjectRecord> children{Child("/a.VTProj"), Child("/b.VTProj")};
    children[0].RowDefinitions = {CalculatedRow("Margin", {{24253, "{A}*1"}, {24254, "{B}"}})};
    // Both children get the same row before the change, so the "equal" case also proves that
    // identical row definitions pass.
    children[1].RowDefinitions = children[0].RowDefinitions;
    c.change(children[1]);
    // Starts with text in it to prove that the check clears the output itself. Without this, a
    // mismatch such as "levels", which has no row to name, could hand back the text of an earlier
    // call.
    std::string conflict = "left over";
    EXPECT_EQ(AreChildrenConsistent(children, app::PeriodLabelStyle(), conflict), c.consistent);
    EXPECT_EQ(conflict, c.conflict);
  }
  // Percentiles that are NaN never match, not even each other.
  std::vector<ChildProjectRecord> children{Child("/a.VTProj"), Child("/b.VTProj")};
  // A NaN is unequal to itself in an ordinary comparison, so two children with the same NaN are
  // refused. The outlier threshold above is stricter in another way: there 0.0 and -0.0, which
  // compare equal as numbers, count as different.
  children[0].Options.LowerPercentile = nan;
  children[1].Options.LowerPercentile = nan;
  std::string conflict;
  EXPECT_FALSE(AreChildrenConsistent(children, app::PeriodLabelStyle(), conflict));
}

// A connect string counts only in mode 13 and only when it is not empty. {13, ""} and {5, "DSN=a"}
// therefore both count as having no connection and go together with {0, ""}.
TEST(ProjectManagementConsistency, OneOdbcConnectionTable) {
  struct Side {
    int mode;
    const char* connect;
  };
  // Connect strings are compared exactly, so "DSN=a" and "DSN=A" are two connections. One child
  // with a connection beside one without is refused too: all must share it or none may have one.
  const std::tuple<Side, Side, bool> cases[] = {
      {{0, ""}, {0, ""}, true},
      {{13, "DSN=a"}, {13, "DSN=a"}, true},
      {{13, "DSN=a"}, {13, "DSN=A"}, false},
      {{13, "DSN=a"}, {0, ""}, false},
      {{13, ""}, {0, ""}, true},
      {{5, "DSN=a"}, {0, ""}, true},
  };
  for (const auto& [a, b, single] : cases) {
    std::vector<ChildProjectRecord> children{Child("/a.VTProj"), Child("/b.VTProj")};
    children[0].Options.DataMode = a.mode;
    children[0].ODBCConnect = a.connect;
    children[1].Options.DataMode = b.mode;
    children[1].ODBCConnect = b.connect;
    EXPECT_EQ(HasSingleOdbcConnection(children), single) << a.connect << " / " << b.connect;
  }
}

TEST(ProjectManagementLayout, SmallWindowIsRaisedAndControlsPlaced) {
  // A check box of 100 x 20 and buttons of 80 x 25 in a window asked to be 400 x 200.
  const ProjMgmtLayout layout = ComputeProjMgmtLayout({0, 0, 400, 200}, {100, 20}, {80, 25});
  // The window asked for is 400 x 200, and both sides are raised to the minimum. The positions
  // below are worked out from the raised size, not from the one asked for.
  EXPECT_EQ(layout.window.right, 650);
  EXPECT_EQ(layout.window.bottom, 295);
  const std::map<int, PmPlacement>& at = layout.controls;
  // The list starts 18 right of and 33 below the window's corner. Its width is 650 - 100 - 42 - 18
  // = 490, where 100 is the check box width, and its height is 295 - 0 - 81 = 214.
  EXPECT_EQ(at.at(kPmList), (PmPlacement{18, 33, 490, 214}));
  // Main boxes at x 520, erase-first boxes at 535; y worked out by hand from p = 58.
  const std::pair<int, int> rows[] = {
      {kPmImportSet, 58},        {kPmImportScript, 83},     {kPmImportHelpers, 108},
      {kPmEraseHelpers, 133},    {kPmImportMods, 158},      {kPmEraseMods, 183},
      {kPmImportExtData, 208},   {kPmEraseExtData, 233},    {kPmImportOverrides, 258},
      {kPmEraseOverrides, 283},  {kPmImportCgf, 308},       {kPmEraseCgf, 333},
      {kPmImportBaselines, 358}, {kPmEraseBaselines, 383},  {kPmImportArchForecasts, 408},
      {kPmImportBookmarks, 433}, {kPmImportMappedHist, 458}};
  // The boxes follow each other every 25 units, their height of 20 plus a gap of 5, so the
  // seventeenth is at 58 + 16 * 25 = 458. The order of the table is the order on screen.
  for (const auto& [id, y] : rows) {
    const bool erase = id == kPmEraseHelpers || id == kPmEraseMods || id == kPmEraseExtData ||
                       id == kPmEraseOverrides || id == kPmEraseCgf || id == kPmEraseBaselines;
    EXPECT_EQ(at.at(id), (PmPlacement{erase ? 535 : 520, y, 100, 20})) << id;
  }
  // Neighbouring buttons are 92 apart, their width of 80 plus 12. Between Remove and OK there are
  // 12 more, which sets the two list buttons apart from the closing ones: 110 + 92 + 12 = 214.
  const std::pair<int, int> buttons[] = {
      {kPmAdd, 18}, {kPmRemove, 110}, {kPmOk, 214}, {kPmCancel, 306}, {kPmHelp, 398}};
  for (const auto& [id, x] : buttons) EXPECT_EQ(at.at(id), (PmPlacement{x, 259, 80, 25})) << id;
  // A larger window keeps its size; the list follows it from its own left and top edges.
  const ProjMgmtLayout large = ComputeProjMgmtLayout({10, 20, 900, 500}, {100, 20}, {80, 25});
  EXPECT_EQ(large.window.right, 900);
  // With the left edge at 10 and the top at 20 the list starts at 28 and 53. It measures 730 x
  // 399, from the same sums as in the small window.
  EXPECT_EQ(large.controls.at(kPmList), (PmPlacement{28, 53, 900 - 100 - 42 - 28, 500 - 20 - 81}));
}

// The control states are computed from the switches and a state value alone, so the rules are
// checked without a dialog or a document.
TEST(ProjectManagementControls, EnablingRulesTable) {
  // The default value already has the import and erase-first switches set, so nothing needs to be
  // assigned for the "all" cases.
  ImportSwitches all;
  ImportSwitches none;
  // Each switch is cleared by address. A new switch that starts set and counts as something to
  // import must join this list, or the "nothing to import" case would no longer find OK disabled.
  for (int* field : {&none.bImportSet, &none.bImportScript, &none.bReadData, &none.ImportMods,
                     &none.bEraseMods, &none.bForecast, &none.bImportHelpers, &none.bEraseHelpers,
                     &none.bImportArchForecasts, &none.bImportOverrides, &none.bImportUnnamed,
                     &none.bImportMappedHist, &none.bImportExtData, &none.bEraseExtData, &none.bImportCGF,
                     &none.bEraseCGF, &none.bImportBaselines, &none.bEraseBaselines, &none.bImportBookmarks})
    *field = 0;
  ImportSwitches helpersOff = all;
  helpersOff.bImportHelpers = 0;
  struct Case {
    const char* what;
    ImportSwitches options;
    ProjMgmtState state;
    // Holds only the controls that a case is about. A control left out here is not checked for
    // that case.
    std::map<int, bool> enabled;
  };
  // The second state value is the project state. Overrides and bookmarks are offered at 0 and at 3
  // but not at 2, where data are read and no forecast is made. The last value is the number of
  // loaded children: at 0, OK stays off even with every switch set.
  const Case cases[] = {
      {"fresh",
       all,
       {true, 0, false, false, 1},
       {{kPmImportSet, true},
        {kPmImportHelpers, true},
        {kPmEraseHelpers, true},
        {kPmImportOverrides, true},
        {kPmImportBookmarks, true},
        {kPmRemove, false},
        {kPmOk, true}}},
      {"data read, no forecast",
       all,
       {false, 2, true, true, 1},
       {{kPmImportSet, false},
        {kPmImportScript, true},
        {kPmImportHelpers, true},
        {kPmImportOverrides, false},
        {kPmEraseOverrides, false},
        {kPmImportBookmarks, false},
        {kPmRemove, true}}},
      {"forecast made",
       all,
       {false, 3, true, false, 1},
       {{kPmImportOverrides, true}, {kPmEraseOverrides, true}, {kPmImportBookmarks, true}}},
      {"script only, no items",
       all,
       {false, 1, false, false, 1},
       {{kPmImportHelpers, false}, {kPmEraseHelpers, false}, {kPmImportCgf, false}, {kPmImportScript, true}}},
      {"erase box follows its import box",
       helpersOff,
       {true, 0, false, false, 1},
       {{kPmImportHelpers, true}, {kPmEraseHelpers, false}, {kPmEraseMods, true}}},
      {"no child loaded", all, {true, 0, false, false, 0}, {{kPmOk, false}}},
      {"nothing to import", none, {true, 0, false, false, 1}, {{kPmOk, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::map<int, ControlState> controls = ComputeProjMgmtControls(c.options, c.state);
    for (const auto& [id, enabled] : c.enabled) EXPECT_EQ(controls.at(id).enabled, enabled) << id;
    // The mapped-history box stays hidden in each case, whatever its switch says, so it is tested
    // for being shown and not for being enabled.
    EXPECT_FALSE(controls.at(kPmImportMappedHist).shown);
    EXPECT_TRUE(controls.at(kPmImportCgf).shown);
  }
}

// The dialog works directly on the children, options and listed entries held here, so a test can
// look at them right after a tick or a removal, without pressing OK. A dialog made in a test must
// not outlive them.
class ProjectManagementDialog : public DocumentTest {
 protected:
  // A child project with one history source of its own in the input folder.
  std::string WriteChild(const std::string& name, bool withPassword = false) {
    auto child = MakeDocument();
    const std::string csv = (input_ / (name + ".csv")).string();
    // One line is enough, since these tests look at rows, records and settings and do not read
    // sales from the file.
    std::ofstream(csv) << "x\n";
    child->ProjectSettings().dataSources.AddFile(1, false, csv);
    // The hash goes into the child's definition file, so the dialog meets the protection when it
    // reads the file. The lowest allowed iteration count keeps the hashing quick.
    if (withPassword)
      child->ProjectSettings().passwordHash =
          app::ProjectPassword::FromPlainText("Secret1", platform::kMinPasswordHashIterations);
    const std::string path = (projects_ / (name + ".VTProj")).string();
    EXPECT_TRUE(WriteProjectDefinition(*child, path, false));
    return path;
  }
  // The document under test, made after the children were written (each document made
  // takes over the fixture's prompt and dialogs).
  CScriptDoc& Doc() {
    if (!doc_) doc_ = MakeDocument();
    return *doc_;
  }
  // The texts of the boxes shown and of the message list.
  std::vector<std::string> Shown() const {
    // Boxes come first and list messages after them, whatever order they appeared in. The last
    // text is therefore the newest list message whenever the list has one.
    std::vector<std::string> texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts.push_back(message.text);
    // Asks for doc_ and not Doc(), so that looking at the texts does not create a document.
    if (doc_) {
      for (const MessageEntry& entry : doc_->Messages().Entries()) texts.push_back(entry.text);
    }
    return texts;
  }
  std::unique_ptr<CScriptDoc> doc_;
  std::vector<ChildProjectRecord> children_;
  ImportSwitches options_;
  std::vector<ListedProj> listed_;
};

TEST_F(ProjectManagementDialog, RowsStayWithTheirEntriesAfterAnUnreadableOne) {
  const std::string a = WriteChild("A");
  const std::string broken = (projects_ / "Broken.VTProj").string();
  std::ofstream(broken) << "not a project";
  const std::string c = WriteChild("C");
  listed_ = {ListedEntry(a, 0), ListedEntry(broken, 0), ListedEntry(c, 0)};
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  // A file that cannot be read still gets a row, so the planner can see it and remove it.
  ASSERT_EQ(dialog.Rows().size(), 3u);
  EXPECT_EQ(dialog.Rows()[0].texts[0], "A");
  EXPECT_FALSE(dialog.Rows()[1].error.empty());
  // Ticking the third row loads C, not the entry of another position.
  const int cId = dialog.Rows()[2].entryId;
  // The id was taken while C stood at index 2. It still finds C at the end of the test, when the
  // removal of the broken entry has moved it to index 1.
  EXPECT_TRUE(dialog.OnItemChanged(cId, true));
  ASSERT_EQ(children_.size(), 1u);
  EXPECT_EQ(children_[0].Path, c);
  // The unreadable row cannot be ticked.
  EXPECT_FALSE(dialog.OnItemChanged(dialog.Rows()[1].entryId, true));
  EXPECT_EQ(children_.size(), 1u);
  // Removing the unreadable row removes its entry only.
  dialog.OnRemoveProject({dialog.Rows()[1].entryId});
  ASSERT_EQ(listed_.size(), 2u);
  EXPECT_EQ(listed_[0].Path, a);
  EXPECT_EQ(listed_[1].Path, c);
  // C stays loaded although an entry before it has gone: records are tied to their entries, not to
  // list positions.
  EXPECT_EQ(children_.size(), 1u);
  // Unticking C takes its record out.
  EXPECT_TRUE(dialog.OnItemChanged(cId, false));
  EXPECT_TRUE(children_.empty());
}

TEST_F(ProjectManagementDialog, AddingListsEachFileOnceAndNeverTheProjectItself) {
  const std::string a = WriteChild("A");
  const std::string super = WriteChild("Super");
  // The project's own file really exists, so it is left out for being the project itself and not
  // for being missing.
  Doc().Location().SetProjectFilePath(super);
  // The folder must exist for the path through "sub/.." to lead to A.VTProj on every system.
  std::filesystem::create_directories(projects_ / "sub");
  const std::string viaSub = (projects_ / "sub" / ".." / "A.VTProj").string();
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  // The result counts only files that do not exist. Of the four paths that is None.VTProj; the
  // second spelling of A and the project's own file are passed over without being counted.
  const int missing = dialog.OnAddProject(
      {a, viaSub, doc_->Location().ProjectFilePath(), (projects_ / "None.VTProj").string()});
  EXPECT_EQ(missing, 1);
  ASSERT_EQ(listed_.size(), 1u);
  EXPECT_EQ(listed_[0].Path, a);
  EXPECT_EQ(dialog.Rows().size(), 1u);
  EXPECT_FALSE(dialog.Rows()[0].ticked) << "new rows start unticked";
}

TEST_F(ProjectManagementDialog, AProtectedChildNeedsItsPassword) {
  const std::string locked = WriteChild("Locked", true);
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  // A wrong password: the child gets no row and nothing is listed.
  dialogs_->typedPassword = "wrong";
  dialog.OnAddProject({locked});
  EXPECT_TRUE(listed_.empty());
  // The right one lists it; ticking needs no second entry of the password.
  dialogs_->typedPassword = "Secret1";
  dialog.OnAddProject({locked});
  ASSERT_EQ(listed_.size(), 1u);
  // The number of password questions so far is noted before ticking. The typed password is then
  // taken away, so the tick has to succeed on what was accepted when the file was added.
  const std::size_t asked = dialogs_->passwordLabels.size();
  dialogs_->typedPassword.reset();
  EXPECT_TRUE(dialog.OnItemChanged(dialog.Rows()[0].entryId, true));
  EXPECT_EQ(dialogs_->passwordLabels.size(), asked);
  dialog.OnOK();
  ASSERT_EQ(children_.size(), 1u);
  // The acceptance travels with the child's record, which is what the caller holds after OK.
  EXPECT_TRUE(children_[0].Settings.passwordAccepted);
}

TEST_F(ProjectManagementDialog, InconsistentChildIsRefusedWithTheMessage) {
  const std::string a = WriteChild("A");
  // Built by hand because WriteChild leaves the options at their defaults, and this child needs
  // another override mode.
  auto other = MakeDocument();
  const std::string csv = (input_ / "B.csv").string();
  std::ofstream(csv) << "x\n";
  other->ProjectSettings().dataSources.AddFile(1, false, csv);
  other->Options().OverrideMode = 1;
  const std::string b = (projects_ / "B.VTProj").string();
  ASSERT_TRUE(WriteProjectDefinition(*other, b, false));
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  dialog.OnAddProject({a, b});
  ASSERT_EQ(dialog.Rows().size(), 2u);
  // The first ticked child has nothing to be compared with, so it is accepted and sets the measure
  // for the next one.
  EXPECT_TRUE(dialog.OnItemChanged(dialog.Rows()[0].entryId, true));
  EXPECT_FALSE(dialog.OnItemChanged(dialog.Rows()[1].entryId, true));
  EXPECT_FALSE(dialog.Rows()[1].ticked);
  // The refused child's record is not left among the loaded ones, so A can still be used alone.
  ASSERT_EQ(children_.size(), 1u);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "Error - the settings of the selected projects are inconsistent");
}

TEST_F(ProjectManagementDialog, CancelAsksOnlyAfterAChange) {
  const std::string a = WriteChild("A");
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  // Starts as true so that the false below must have been written by OnCancel.
  bool applied = true;
  EXPECT_TRUE(dialog.OnCancel(applied));
  EXPECT_FALSE(applied);
  EXPECT_TRUE(prompt_->Messages().empty());
  dialog.OnAddProject({a});
  // The answer has to be queued before the call, because the question is put and answered inside
  // OnCancel.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_FALSE(dialog.OnCancel(applied)) << "Cancel keeps the dialog open";
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  // The return value says whether the dialog may close, and the argument says whether the changes
  // are to be kept. No would also return true, but with applied false.
  EXPECT_TRUE(dialog.OnCancel(applied));
  EXPECT_TRUE(applied);
}

TEST_F(ProjectManagementDialog, ChildFileUpToDateWithinTenSeconds) {
  const std::string a = WriteChild("A");
  const std::int64_t written = project_file::FileWriteTimeUtc(a).value();
  // The limit is inclusive: a file 10 seconds newer than its stamp still passes and one 11 seconds
  // newer does not. A stamp later than the file passes as well.
  const std::pair<std::int64_t, bool> cases[] = {
      {written, true}, {written - 10, true}, {written - 11, false}, {written + 10, true}};
  for (const auto& [stamp, upToDate] : cases)
    EXPECT_EQ(IsChildFileUpToDate(ListedEntry(a, stamp)), upToDate) << stamp;
  // A file that is gone counts as up to date, even with a stamp of 0, since there is no newer
  // version to fetch.
  EXPECT_TRUE(IsChildFileUpToDate(ListedEntry((projects_ / "gone.VTProj").string(), 0)));
  ListedProj entry = ListedEntry(a, 0);
  EXPECT_TRUE(RefreshChildFileTimeStamp(entry));
  EXPECT_EQ(entry.TimeStamp, written);
  ListedProj gone = ListedEntry((projects_ / "gone.VTProj").string(), 5);
  EXPECT_FALSE(RefreshChildFileTimeStamp(gone));
  // A failed refresh leaves the old stamp as it was, so a file that is absent for a while does not
  // lose the record of when it was taken.
  EXPECT_EQ(gone.TimeStamp, 5);
  // The row of an outdated entry says so.
  std::vector<ListedProj> listed{ListedEntry(a, written - 11)};
  listed_ = listed;
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.Rows().size(), 1u);
  // Index 3 is the Comment column, in the order that ColumnTitles gives.
  EXPECT_EQ(dialog.Rows()[0].texts[3], "Newer version available");
}

TEST_F(ProjectManagementDialog, AZippedProjectIsKnownByItsArchiveInTheListAndTheCancelQuestion) {
  // The project opened from its archive works on a definition unpacked elsewhere.
  const std::string archive = WriteChild("Super");
  const std::string a = WriteChild("A");
  Doc().Location().SetPathName(archive);
  Doc().Location().SetProjectFilePath((input_ / "unpacked" / "Super.VTProj").string());
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  // The archive is recognised by the document's path name, although the project file path points
  // elsewhere. It is skipped without counting as missing, hence 0.
  EXPECT_EQ(dialog.OnAddProject({archive, a}), 0);
  ASSERT_EQ(listed_.size(), 1u) << "the project is no child of itself";
  EXPECT_EQ(listed_[0].Path, a);
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  bool applied = true;
  EXPECT_TRUE(dialog.OnCancel(applied));
  EXPECT_FALSE(applied);
  ASSERT_FALSE(prompt_->Messages().empty());
  // The question names the file the planner opened, not the unpacked definition.
  EXPECT_EQ(prompt_->Messages().back().text, "Apply the changes to " + archive + "?");
}

TEST_F(ProjectManagementDialog, EachOptionBoxExchangesItsOwnSwitch) {
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  // The pairing goes by use and not by name: the box that erases overrides works on
  // bImportUnnamed. Pointers to members let one loop check every box against its own field.
  const std::pair<int, int ImportSwitches::*> boxes[] = {
      {kPmImportSet, &ImportSwitches::bImportSet},
      {kPmImportScript, &ImportSwitches::bImportScript},
      {kPmImportHelpers, &ImportSwitches::bImportHelpers},
      {kPmEraseHelpers, &ImportSwitches::bEraseHelpers},
      {kPmImportMods, &ImportSwitches::ImportMods},
      {kPmEraseMods, &ImportSwitches::bEraseMods},
      {kPmImportExtData, &ImportSwitches::bImportExtData},
      {kPmEraseExtData, &ImportSwitches::bEraseExtData},
      {kPmImportOverrides, &ImportSwitches::bImportOverrides},
      {kPmEraseOverrides, &ImportSwitches::bImportUnnamed},
      {kPmImportCgf, &ImportSwitches::bImportCGF},
      {kPmEraseCgf, &ImportSwitches::bEraseCGF},
      {kPmImportBaselines, &ImportSwitches::bImportBaselines},
      {kPmEraseBaselines, &ImportSwitches::bEraseBaselines},
      {kPmImportArchForecasts, &ImportSwitches::bImportArchForecasts},
      {kPmImportBookmarks, &ImportSwitches::bImportBookmarks},
      {kPmImportMappedHist, &ImportSwitches::bImportMappedHist}};
  // The mapped-history switch is cleared when the dialog is made; every other starts set.
  for (const auto& [id, field] : boxes) EXPECT_EQ(dialog.IsOptionTicked(id), id != kPmImportMappedHist) << id;
  for (const auto& [id, field] : boxes) {
    const ImportSwitches before = options_;
    dialog.OnOptionChange(id, false);
    EXPECT_EQ(options_.*field, 0) << id;
    EXPECT_FALSE(dialog.IsOptionTicked(id)) << id;
    // Comparing the whole set, and not just the one field, catches a box that also writes to a
    // neighbour's switch.
    ImportSwitches expected = before;
    expected.*field = 0;
    EXPECT_EQ(options_, expected) << "only the box's own switch changes: " << id;
    dialog.OnOptionChange(id, true);
    EXPECT_EQ(options_.*field, 1) << id;
  }
  // The list and the buttons exchange nothing.
  const ImportSwitches before = options_;
  dialog.OnOptionChange(kPmList, false);
  dialog.OnOptionChange(kPmOk, false);
  // Ids without a switch are ignored both when set and when asked, where they read as not ticked.
  EXPECT_EQ(options_, before);
  EXPECT_FALSE(dialog.IsOptionTicked(kPmAdd));
  // Unticking helpers disables its erase-first box at once.
  dialog.OnOptionChange(kPmImportHelpers, false);
  // The loop left the erase switch itself set, so the box can only be disabled because its import
  // box was unticked.
  EXPECT_FALSE(dialog.UpdateControls().at(kPmEraseHelpers).enabled);
}

TEST_F(ProjectManagementDialog, TheListsTitlesAndTheAddDialogsFilterAndFolder) {
  EXPECT_EQ(CProjMgmtDlg::ColumnTitles(),
            (std::array<std::string, 7>{"Project", "Time Stamp", "Origin", "Comment", "Version", "Attributes",
                                        "Periods per Year"}));
  // The filter is a row of text and pattern pairs parted by bars and closed by a double bar.
  // Several patterns within one pair are parted by semicolons.
  EXPECT_EQ(CProjMgmtDlg::AddProjectFilter(),
            "All project files (*.VTProj;*.VTZip)|*.VTProj;*.VTZip|Project definition files "
            "(*.VTProj)|*.VTProj|Zipped project files (*.VTZip)|*.VTZip||");
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  // The folder ends in a slash.
  EXPECT_EQ(dialog.AddProjectFolder(), projects_.string() + "/");
}

TEST_F(ProjectManagementDialog, TheRowTooltipNamesTheFileItsTimeSizeAndRegion) {
  const std::string a = WriteChild("A");
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.OnAddProject({a}), 0);
  ASSERT_EQ(listed_.size(), 1u);
  const int id = listed_[0].id;
  // Size in bytes, as the byte-size text writes it.
  listed_[0].Size = 2048;
  listed_[0].Region = "German (Germany)";
  const auto lines = [](const std::string& tip) {
    std::vector<std::string> split;
    std::size_t start = 0;
    // Cuts at each line break and adds the rest after the loop, so three breaks give four lines
    // and a trailing break would show up as an empty last line.
    for (std::size_t at = tip.find("\r\n"); at != std::string::npos; at = tip.find("\r\n", start)) {
      split.push_back(tip.substr(start, at - start));
      start = at + 2;
    }
    split.push_back(tip.substr(start));
    return split;
  };
  const std::vector<std::string> tip = lines(dialog.RowTooltip(id));
  ASSERT_EQ(tip.size(), 4u);
  EXPECT_EQ(tip[0], a);
  // rfind with position 0 matches only at the start. The time itself depends on when the file was
  // written, so only the label and the presence of something after it are checked.
  EXPECT_EQ(tip[1].rfind("Date modified ", 0), 0u) << tip[1];
  EXPECT_GT(tip[1].size(), std::string("Date modified ").size()) << "the file's time";
  // The size comes from the listed entry, not from the file on disk: 2048 / 1024 gives 2.00.
  EXPECT_EQ(tip[2], "Size 2.00 KB");
  EXPECT_EQ(tip[3], "Region: German (Germany)");
  // The hidden debug keys add the language, the system and the edition.
  Doc().RunSession().SetDebugKeys(true);
  listed_[0].OS = "Linux";
  listed_[0].Edition = "Vantrel";
  const std::vector<std::string> debug = lines(dialog.RowTooltip(id));
  // The first four lines stay as they are and three more follow them. The language depends on the
  // system, so only its label is compared.
  ASSERT_EQ(debug.size(), 7u);
  EXPECT_EQ(debug[4].rfind("Resource DLL language: ", 0), 0u) << debug[4];
  EXPECT_EQ(debug[5], "OS: Linux");
  EXPECT_EQ(debug[6], "Edition: Vantrel");
  // No tip off the entries or for a file that is gone.
  EXPECT_EQ(dialog.RowTooltip(id + 100), "");
  std::filesystem::remove(a);
  // The entry is still listed and its id is valid. The tip is empty because the file is looked up
  // again at each call.
  EXPECT_EQ(dialog.RowTooltip(id), "");
}

TEST_F(ProjectManagementDialog, AnUnreadableListedEntrySaysWhyInItsCommentColumn) {
  const std::string broken = (projects_ / "Broken.VTProj").string();
  std::ofstream(broken) << "not a project";
  listed_ = {ListedEntry(broken, 0)};
  CProjMgmtDlg dialog(Doc(), children_, options_, listed_);
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.Rows().size(), 1u);
  // An unreadable file is shown with its full file name, whereas a readable one such as A.VTProj
  // appears as "A".
  EXPECT_EQ(dialog.Rows()[0].texts[0], "Broken.VTProj");
  EXPECT_FALSE(dialog.Rows()[0].error.empty());
  EXPECT_EQ(dialog.Rows()[0].texts[3], dialog.Rows()[0].error);
  // The message carries the whole path, so files of the same name in different folders can be told
  // apart.
  EXPECT_NE(dialog.Rows()[0].texts[3].find(broken), std::string::npos) << dialog.Rows()[0].texts[3];
}

} // namespace
} // namespace vantrel::testing
