/*
 * Checks what a newly made CScriptDoc holds and which services it insists on. Settings and
 * services are put in place first and the document is made from them afterwards, so the order
 * within each test matters. Two tests call the constructor directly: with a main window, a missing
 * service has to make it throw; without one, null services are accepted and the usual operations
 * still run. The other tests go through the fixture's MakeDocument and compare default values,
 * reserved names, currencies and colours, partly by position, since the order of a table counts
 * there too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "app/core/utilities/colour_text.h"
#include "app/document/document/definitions/document_tables.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_placements.h"
#include "app/document/project_io/close_project.h"
#include "app/document/storage/zipped_project.h"
#include "app/document/views/view_panes.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/document/recording_mapping_window.h"
#include "tests/app/document/recording_sources_ui.h"

namespace vantrel::testing {
namespace {

using ConstructionTest = DocumentTest;

// The 31 rows are kinds 0 to 31 without 12. The size, the absence of 12 and the lookup of each row
// together pin the exact set, so a new kind needs a row here and a larger size. Kinds 0, 1, 3, 11
// and 13 to 16 share code 1, so a type code cannot be turned back into a kind.
TEST_F(ConstructionTest, ViewRecordsGetTheirTypeCodesAndPrecisions) {
  struct Row {
    int kind;
    int code;
  };
  // Kind -> type code of a new document's view record.
  const Row table[] = {{0, 1},   {1, 1},   {2, 7},   {3, 1},   {4, 5},   {5, 6},   {6, 7},   {7, 14},
                       {8, 8},   {9, 10},  {10, 11}, {11, 1},  {13, 1},  {14, 1},  {15, 1},  {16, 1},
                       {17, 15}, {18, 16}, {19, 17}, {20, 18}, {21, 19}, {22, 20}, {23, 21}, {24, 22},
                       {25, 23}, {26, 24}, {27, 25}, {28, 26}, {29, 0},  {30, 28}, {31, 29}};
  const auto doc = MakeDocument();
  const ViewRegistry& views = doc->ProjectSettings().views;
  EXPECT_EQ(views.size(), 31u);
  EXPECT_EQ(views.count(12), 0u) << "kind 12 has no record";
  for (const Row& row : table) {
    SCOPED_TRACE(row.kind);
    // Stops the test here, with the kind in the trace, because at() below needs the record to
    // exist.
    ASSERT_EQ(views.count(row.kind), 1u);
    const CViewSlot& slot = views.at(row.kind);
    EXPECT_EQ(slot.typeCode, row.code);
    EXPECT_EQ(slot.decimals, 2);
    // Kinds 21 and 30 are the exceptions to otherwise uniform defaults: 21 starts with percent
    // precision 0 instead of 1, and 30 with content variant 19 instead of 2.
    EXPECT_EQ(slot.percentPrecision, row.kind == 21 ? 0 : 1);
    EXPECT_EQ(slot.contentVariant, row.kind == 30 ? 19 : 2);
  }
}

TEST_F(ConstructionTest, MembersStartWithTheirDefaults) {
  const auto doc = MakeDocument();
  EXPECT_EQ(doc->GetProjectState(), kStateEmpty);
  // The constructor leaves no item active; OnNewDocument is what moves the index to 0.
  EXPECT_EQ(doc->GetActiveIndex(), -1);
  EXPECT_TRUE(doc->HierarchyEditing().CutPath().empty());
  EXPECT_TRUE(doc->HierarchyEditing().CopiedPath().empty());
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), -1);
  EXPECT_EQ(doc->SaveState().SnapshotVersion(), 108);
  EXPECT_EQ(doc->SaveState().WorkingSnapshotVersion(), 108);
  EXPECT_TRUE(doc->RunState().ForecastChanged());
  EXPECT_EQ(doc->Options().ParetoLevel, -1);
  // The slash at the end is part of the stored value, so code that joins a file name to it must
  // not expect a bare directory.
  EXPECT_EQ(doc->Options().DataDirectory, input_.string() + "/");
  const std::array<std::string, 4> tokens = {"{FORECAST}", "{BASELINE}", "{LOWER LIMIT}", "{UPPER LIMIT}"};
  EXPECT_EQ(doc->RowKeywordTokens(), tokens);
  // The set tells upper from lower case, so MODIFIER and Modifier are two entries here, although
  // IsReservedName treats them as the same name.
  EXPECT_EQ(doc->ReservedNames(),
            (std::set<std::string>{"CALL", "IRQ", "LOWER", "UPPER", "LEADTIME", "MODIFIER", "Modifier"}));
}

// A main window hands in every part of itself; a seam it leaves out is named when the
// document is made, never stood in for.
TEST_F(ConstructionTest, AMainWindowThatLeavesOutOneOfItsSeamsIsRefusedByName) {
  // The lambdas capture nothing and so convert to plain function pointers, which lets one table
  // pair a service's name with the step that removes it. The name must also match the end of the
  // exception's text exactly.
  const std::pair<const char*, void (*)(DocumentServices&)> seams[] = {
      {"statusBar", [](DocumentServices& s) { s.statusBar = nullptr; }},
      {"panes", [](DocumentServices& s) { s.panes = nullptr; }},
      {"viewEdits", [](DocumentServices& s) { s.viewEdits = nullptr; }},
      {"modalWindows", [](DocumentServices& s) { s.modalWindows = nullptr; }},
      {"dataSourceManager", [](DocumentServices& s) { s.dataSourceManager = nullptr; }},
      {"productMapping", [](DocumentServices& s) { s.productMapping = nullptr; }},
      {"views", [](DocumentServices& s) { s.views = nullptr; }},
      {"projectWindows", [](DocumentServices& s) { s.projectWindows = nullptr; }},
  };
  for (const auto& [name, leaveOut] : seams) {
    SCOPED_TRACE(name);
    // Made anew for each seam, because the object is robbed of one member and then moved from; a
    // shared one would carry the losses of earlier rounds along.
    DocumentServices services = FixtureServices(session_);
    frame_->mainWindow = true;
    // Both are filled in so that the seam left out is the one the refusal names. leaveOut has to
    // come after this, or these lines would put back what it removed.
    services.dataSourceManager = std::make_shared<RecordingSourcesUi>();
    services.productMapping = std::make_shared<RecordingMappingWindow>();
    leaveOut(services);
    try {
      // The line after this is reached only if the missing service went unnoticed. ADD_FAILURE
      // records that without leaving the loop, so the remaining seams are still tried. For panes
      // the text expected is "the document's services lack their panes".
      CScriptDoc doc(std::move(services));
      ADD_FAILURE() << "a document was made without its " << name;
    } catch (const std::invalid_argument& refusal) {
      EXPECT_EQ(std::string(refusal.what()), std::string("the document's services lack their ") + name);
    }
  }
}

// A run without a main window has no frame, views, project list, status bar, panes, view
// edits or modal windows: the document works without them and nothing is asked of a window.
TEST_F(ConstructionTest, ARunWithoutAMainWindowWorksWithoutTheWindowsOnlyAMainWindowHas) {
  DocumentServices services = OwnRunServices();
  // These checks are the precondition of the test: if one of the services were set, the calls
  // below could succeed by reaching a window.
  EXPECT_EQ(services.frame, nullptr);
  EXPECT_EQ(services.views, nullptr);
  EXPECT_EQ(services.projectWindows, nullptr);
  EXPECT_EQ(services.statusBar, nullptr);
  EXPECT_EQ(services.panes, nullptr);
  EXPECT_EQ(services.viewEdits, nullptr);
  EXPECT_EQ(services.modalWindows, nullptr);
  EXPECT_EQ(services.dataSourceManager, nullptr);
  EXPECT_EQ(services.productMapping, nullptr);
  CScriptDoc doc(std::move(services));
  // The range is kept in the document itself and reads back as 3 with no status bar to show it.
  // EndProgress and SetHotList give nothing to compare; what counts is that they return.
  doc.BeginProgress(3, "Reading");
  doc.SetProgressPos(2);
  EXPECT_EQ(doc.GetProgressState().range, 3);
  doc.EndProgress();
  doc.SetHotList({});
  EXPECT_FALSE(HasOpenEventWindow(doc));
  EXPECT_FALSE(SettleOverrideViewEdits(doc));
  EXPECT_FALSE(HasMainWindow(doc.Services()));
  // A view is opened and updated as a record only; no place is taken without a client area.
  doc.ProjectSettings().views[kViewKindForecastReport].open = true;
  doc.ShowViewState(kViewKindForecastReport);
  doc.UpdateView(kViewKindForecastReport, 1);
  EXPECT_TRUE(doc.IsViewOpen(kViewKindForecastReport));
  EXPECT_TRUE(CaptureViewPlacements(doc).views.empty());
  // No desktop windows to find the project in, no recent-file list to take it off.
  EXPECT_FALSE(IsProjectOpenElsewhere(doc, "Demand"));
  EXPECT_FALSE(RemoveWorkDefinitionFromRecentFiles(doc));
  // Closing is tried from the state with data read rather than from the empty one, and comes last
  // because the document is finished after it.
  doc.SetProjectState(kStateDataRead);
  OnCloseDocument(doc);
}

TEST_F(ConstructionTest, ReservedNamesCompareWithoutRegardToCase) {
  const auto doc = MakeDocument();
  // Whole names are compared: CALLS begins with the reserved CALL and is still free, and so is the
  // empty name.
  for (const char* name : {"call", "Irq", "LEADTIME", "modifier", "Modifier"}) {
    EXPECT_TRUE(IsReservedName(*doc, name)) << name;
  }
  for (const char* name : {"", "CALLS", "Sales"}) EXPECT_FALSE(IsReservedName(*doc, name)) << name;
}

TEST_F(ConstructionTest, CurrencyTable) {
  // Set before the document is made. The user's entries follow the built-in ones, which take
  // indexes 0 to 28, so the first of them lands at 29.
  AppSettings().Currencies = {{"CHF", "Franc"}, {"kn", "Kuna"}};
  const auto doc = MakeDocument();
  ASSERT_EQ(doc->Currencies().size(), 31u); // 29 built in + 2 of the user
  EXPECT_EQ(doc->Currencies().front(), (CurrencyEntry{"$", "Dollar"}));
  EXPECT_EQ(doc->Currencies()[1].symbol, "\xE2\x82\xAC"); // euro sign
  EXPECT_EQ(doc->Currencies()[15], (CurrencyEntry{"Fr.", "Switzerland"}));
  EXPECT_EQ(doc->Currencies()[16], (CurrencyEntry{"fr.", "Switzerland"}));
  EXPECT_EQ(doc->Currencies()[27].symbol, "z\xC5\x82"); // z, l with stroke
  EXPECT_EQ(doc->Currencies()[28], (CurrencyEntry{"\xE2\x82\xBA", "Turkey"}));
  EXPECT_EQ(doc->Currencies()[29], (CurrencyEntry{"CHF", "Franc"}));

  // With debug keys on, one more entry takes index 29, where the user's first currency was: 29 + 1
  // + 2 = 32. An index is therefore no stable key for a user's currency across the two modes.
  SetDebugKeys(true);
  const auto debug = MakeDocument();
  ASSERT_EQ(debug->Currencies().size(), 32u);
  EXPECT_EQ(debug->Currencies()[29], (CurrencyEntry{"\xE2\x82\xBF", "Bitcoin"}));
}

TEST_F(ConstructionTest, DefaultColourTable) {
  const auto doc = MakeDocument();
  const ColourTable table = GetDefaultColours();
  const std::pair<int, Colour> fixed[] = {
      {0, MakeColour(60, 210, 60)},    {1, MakeColour(178, 34, 34)},    {2, MakeColour(20, 20, 220)},
      {3, MakeColour(0, 139, 139)},    {9, MakeColour(20, 20, 220)},    {11, MakeColour(102, 0, 102)},
      {12, MakeColour(186, 85, 211)},  {14, MakeColour(206, 22, 32)},   {20, MakeColour(128, 0, 0)},
      {29, MakeColour(194, 178, 128)}, {42, MakeColour(192, 192, 192)}, {44, MakeColour(179, 139, 109)},
      {47, MakeColour(29, 172, 214)},  {50, MakeColour(255, 121, 0)},   {53, MakeColour(29, 172, 214)}};
  for (const auto& [code, colour] : fixed) EXPECT_EQ(table.at(code), colour) << code;

  // Derived colours form a chain, each step turning the result of the one before: 29 gives 22, 22
  // gives 21, five steps on is 10, and one more is 13. Changing the fixed colour of 29 thus moves
  // all four.
  const auto step = [](Colour c) { return RotateHueGolden(c); };
  EXPECT_EQ(table.at(22), step(table.at(29)));
  EXPECT_EQ(table.at(21), step(table.at(22)));
  EXPECT_EQ(table.at(10), step(step(step(step(step(table.at(21)))))));
  EXPECT_EQ(table.at(13), step(table.at(10)));
  EXPECT_EQ(table.at(35), step(table.at(34)));
  for (int code = 36; code <= 39; ++code) EXPECT_EQ(table.at(code), table.at(35));
  EXPECT_EQ(table.at(40), table.at(0));
  EXPECT_EQ(table.at(41), table.at(4));
  // Codes without an entry fall back to the grey that code 42 holds as a real entry, so the colour
  // alone does not tell whether a code is in the table.
  for (int code : {26, 46, 51, 52, 54}) {
    EXPECT_EQ(table.count(code), 0u) << code;
    EXPECT_EQ(GetDefaultSeriesColour(code), MakeColour(192, 192, 192));
  }
  // The second argument is a number of further hue steps from the code's own colour, here two.
  EXPECT_EQ(GetDefaultSeriesColour(4, 2), step(step(table.at(4))));

  // The table above is a copy taken while there was one document; making another must not turn or
  // extend the defaults a second time.
  const auto second = MakeDocument();
  EXPECT_EQ(GetDefaultColours(), table);
}

} // namespace
} // namespace vantrel::testing
