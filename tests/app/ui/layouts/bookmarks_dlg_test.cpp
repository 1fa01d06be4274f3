// The layout manager's logic over the real document and SQLite project: a project without
// layouts starts on New; New, Rename, Save As and Delete work on the working copy only; Apply
// hands it to the project and stores the edited layout; the save question before another
// layout; the view list's cells and the include options.
#include "app/ui/layouts/bookmarks_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/commands/layouts/layout_commands.h"
#include "app/commands/layouts/layout_match.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CBookmarksDlg;
using ui::NameBoxCommand;

// The tests queue the answers to the name dialog and the save question beforehand, then compare
// three places: the dialog's working copy, the project's layouts and the rows in the database.
class BookmarksDlgTest : public SqliteProjectTest {
 protected:
  // The forecast project with the forecast report and graph 1 shown.
  std::unique_ptr<CScriptDoc> ProjectWithViews() {
    auto doc = ReadAndForecastSqliteProject();
    for (const int kind : {kViewKindForecastReport, 1}) {
      CViewSlot& slot = GetOrInsertViewSlot(doc->ProjectSettings().views, kind);
      // All three flags are set so that the view counts as open and its window as present and
      // visible when the dialog takes the windows.
      slot.open = slot.frameExists = slot.frameVisible = true;
    }
    frame_->mdiClientSize = std::make_pair(1200, 700);
    // Setting the project up may have marked it modified; cleared here, a later mark comes from
    // the step under test.
    doc->SetModified(false);
    return doc;
  }
  static std::vector<std::string> Texts(const CBookmarksDlg& dialog) {
    std::vector<std::string> texts;
    for (const auto& entry : dialog.NameEntries()) texts.push_back(entry.text);
    return texts;
  }
  // The command entries are found by their command alone. The layouts all carry None, so for them
  // the text has to match too, as in EntryOf(dialog, NameBoxCommand::None, "Daily").
  static int EntryOf(const CBookmarksDlg& dialog, NameBoxCommand command, const std::string& name = {}) {
    const auto& entries = dialog.NameEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].command == command && (command != NameBoxCommand::None || entries[i].text == name))
        return static_cast<int>(i);
    // This failure does not stop the test; the -1 goes on to the caller.
    ADD_FAILURE() << "no such entry";
    return -1;
  }
  // A kind that is not listed gives -1 without a failure, since some tests check that a view is
  // missing.
  static int RowOf(const CBookmarksDlg& dialog, int kind) {
    const auto& rows = dialog.ViewRows();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [kind](const auto& row) { return row.kind == kind; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  }
  // The condition is appended as it is, so it has to begin with a space and its own WHERE. The
  // count comes back as a double, hence the comparisons with 1.0.
  static double StoredLayouts(CScriptDoc& doc, const std::string& where = "") {
    return Number(doc, "SELECT COUNT(*) FROM " + Db(doc).SqlTableName(data::zelt::kBookmarks) + where);
  }
  // Counts the recorded steps with exactly this comment, which shows whether an edit was logged
  // and how often.
  static double Steps(CScriptDoc& doc, const std::string& comment) {
    return Number(doc, "SELECT COUNT(*) FROM " + Db(doc).SqlTableName(data::zelt::kExport) +
                           " WHERE ExportComment = '" + comment + "'");
  }
};

TEST_F(BookmarksDlgTest, AProjectWithoutLayoutsStartsOnNewAndApplyStoresTheNewLayout) {
  auto doc = ProjectWithViews();
  CBookmarksDlg dialog(*doc, CompareWithActiveLayout(*doc));
  EXPECT_EQ(Texts(dialog), std::vector<std::string>{"<New...>"});
  EXPECT_EQ(dialog.NameSelection(), 0);
  EXPECT_FALSE(dialog.ViewListShown());
  EXPECT_FALSE(dialog.DeleteEnabled());
  EXPECT_FALSE(dialog.ApplyEnabled()) << "New is selected";

  // Queued before OnOpen, because with New selected the dialog asks for a name as soon as it
  // opens.
  dialogs_->namesEntered.push_back({"Plan A", "the weekly plan"});
  dialog.OnOpen();
  ASSERT_EQ(dialogs_->nameDialogs.size(), 1U);
  EXPECT_EQ(dialogs_->nameDialogs[0].title, "New Layout");
  EXPECT_EQ(dialogs_->nameDialogs[0].name, "Layout01");
  EXPECT_EQ(Texts(dialog),
            (std::vector<std::string>{"<New...>", "<Rename...>", "<Save As...>", "<Delete...>", "Plan A"}));
  // The four commands take entries 0 to 3, so the first layout is entry 4. Rename, Save As and
  // Delete are listed only now that there is a layout to use them on.
  EXPECT_EQ(dialog.NameSelection(), 4);
  EXPECT_TRUE(dialog.ViewListShown());
  EXPECT_TRUE(dialog.ApplyEnabled());
  EXPECT_EQ(dialog.Description(), "the weekly plan");
  const int graph = RowOf(dialog, 1);
  ASSERT_GE(graph, 0);
  // A new layout starts from the windows as they are: graph 1 is open, so its row comes ticked,
  // while kind 31 further down is listed but not shown and stays clear.
  EXPECT_TRUE(dialog.ViewRows()[static_cast<std::size_t>(graph)].display);
  EXPECT_TRUE(dialog.ViewRows()[static_cast<std::size_t>(graph)].settings);
  // Of the two views titled "Overrides" the later kind is listed.
  EXPECT_LT(RowOf(dialog, 4), 0);
  ASSERT_GE(RowOf(dialog, 31), 0);
  EXPECT_FALSE(dialog.ViewRows()[static_cast<std::size_t>(RowOf(dialog, 31))].display);
  EXPECT_TRUE(doc->Views().Bookmarks().empty()) << "nothing reaches the project before Apply";

  dialog.Apply();
  ASSERT_TRUE(doc->Views().Bookmarks().contains("Plan A"));
  const CBookmark& stored = doc->Views().Bookmarks().at("Plan A");
  // Exactly the two views ProjectWithViews opened, and no others.
  EXPECT_EQ(stored.openViews, (std::set<int>{kViewKindForecastReport, 1}));
  EXPECT_GT(stored.BookmarkId, 0) << "the project keeps the database's number of it";
  EXPECT_EQ(doc->Views().ActiveBookmark(), "Plan A");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(StoredLayouts(*doc, " WHERE BookmarkName = 'Plan A' AND Description = 'the weekly plan'"), 1.0);
  EXPECT_EQ(Steps(*doc, "Edited bookmark"), 1.0);
  EXPECT_TRUE(CompareWithActiveLayout(*doc).has_value()) << "the windows show the applied layout";
  EXPECT_FALSE(dialog.ApplyEnabled()) << "nothing left to apply";
}

TEST_F(BookmarksDlgTest, AnUntickedDisplayCellThenApplyStoresTheLayoutWithoutThatView) {
  auto doc = ProjectWithViews();
  // Without a comparison the dialog has no layout to start from, so it opens on New here as well.
  CBookmarksDlg dialog(*doc, std::nullopt);
  dialogs_->namesEntered.push_back({"Plan A", ""});
  dialog.OnOpen();
  const int graph = RowOf(dialog, 1);
  // The tick lives in the row and is separate from the edited layout's openViews, which still
  // holds the graph after the click; Apply is what brings the two together.
  dialog.ClickCell(graph, ui::kDisplayColumn);
  EXPECT_FALSE(dialog.ViewRows()[static_cast<std::size_t>(graph)].display);
  // The click took the windows again (the graph is still shown) and dropped the places.
  EXPECT_TRUE(dialog.Edited().openViews.contains(1));
  EXPECT_FALSE(dialog.Edited().views.at(kViewKindForecastReport).placement.has_value());
  dialog.Apply();
  const CBookmark& stored = doc->Views().Bookmarks().at("Plan A");
  EXPECT_EQ(stored.openViews, std::set<int>{kViewKindForecastReport});
  // Apply also shows the layout, so a view left out of it is closed in the project.
  EXPECT_FALSE(doc->FindViewSlot(1)->open) << "the layout closed the graph";
  // A settings cell: ticked, the layout keeps the outlier report's options.
  const int outliers = RowOf(dialog, 5);
  ASSERT_GE(outliers, 0);
  // Changed before the click, because ticking a settings cell copies the option's value at that
  // moment. The 3 then turns up both in the edited layout and in its entry in the working copy.
  doc->Options().OutlierStats = 3;
  dialog.ClickCell(outliers, ui::kSettingsColumn);
  EXPECT_TRUE(dialog.Edited().settingsViews.contains(5));
  EXPECT_EQ(dialog.Edited().options.OutlierStats, 3);
  EXPECT_EQ(dialog.Working().at("Plan A").options.OutlierStats, 3);
}

TEST_F(BookmarksDlgTest, RenameSaveAsAndDeleteWorkOnTheCopyUntilApply) {
  auto doc = ProjectWithViews();
  dialogs_->namesEntered.push_back({"Plan A", ""});
  // Adds the layout through the command and not the dialog, so the project holds a stored layout
  // with a database number before the dialog makes its copy.
  ASSERT_TRUE(OnLayoutAdd(*doc));
  const int storedId = doc->Views().Bookmarks().at("Plan A").BookmarkId;
  CBookmarksDlg dialog(*doc, CompareWithActiveLayout(*doc));
  ASSERT_EQ(dialog.Edited().name, "Plan A");
  EXPECT_TRUE(dialog.DeleteEnabled());

  dialogs_->namesEntered.push_back({"Plan B", "renamed"});
  dialog.ChooseNameEntry(EntryOf(dialog, NameBoxCommand::Rename));
  EXPECT_EQ(dialogs_->nameDialogs.back().title, "Rename Layout");
  EXPECT_EQ(dialogs_->nameDialogs.back().name, "Plan A");
  EXPECT_FALSE(dialog.Working().contains("Plan A"));
  ASSERT_TRUE(dialog.Working().contains("Plan B"));
  // A rename moves the layout to a new key but keeps its number, so it remains the same stored
  // layout and does not become a second one.
  EXPECT_EQ(dialog.Working().at("Plan B").BookmarkId, storedId);
  EXPECT_TRUE(doc->Views().Bookmarks().contains("Plan A")) << "the project's layouts wait for Apply";

  // Save As to a name the copy has already stores nothing.
  const std::size_t before = dialog.Working().size();
  // Plan B is the edited layout's own new name; taking it again must neither add an entry nor
  // overwrite the description with "other".
  dialogs_->namesEntered.push_back({"Plan B", "other"});
  dialog.ChooseNameEntry(EntryOf(dialog, NameBoxCommand::SaveAs));
  EXPECT_EQ(dialogs_->nameDialogs.back().title, "Save Layout As");
  EXPECT_EQ(dialog.Working().size(), before);
  EXPECT_EQ(dialog.Working().at("Plan B").description, "renamed");
  // A new name: a layout of its own, stored at once under a number of its own.
  dialogs_->namesEntered.push_back({"Plan C", ""});
  dialog.ChooseNameEntry(EntryOf(dialog, NameBoxCommand::SaveAs));
  ASSERT_TRUE(dialog.Working().contains("Plan C"));
  EXPECT_EQ(dialog.Edited().name, "Plan C");
  // The new layout must not share Plan B's number, or the two would stand for one database row.
  // Unlike a rename, Save As does not wait for Apply, as the row count below shows.
  EXPECT_GT(dialog.Edited().BookmarkId, storedId);
  EXPECT_EQ(StoredLayouts(*doc, " WHERE BookmarkName = 'Plan C'"), 1.0);

  // A name the database cannot hold: a message, and the copy stays as it was.
  dialogs_->namesEntered.push_back({std::string(151, 'y'), ""});
  // 151 characters are one more than the limit of 150. The refused name leaves Plan C as the
  // edited layout, which the Delete below relies on.
  dialog.ChooseNameEntry(EntryOf(dialog, NameBoxCommand::Rename));
  EXPECT_EQ(prompt_->Messages().back().text, "A layout name can have at most 150 characters.");
  EXPECT_EQ(dialog.Edited().name, "Plan C");

  dialog.ChooseNameEntry(EntryOf(dialog, NameBoxCommand::Delete));
  EXPECT_FALSE(dialog.Working().contains("Plan C"));
  EXPECT_TRUE(dialog.Edited().name.empty());
  // With no layout being edited, the list is back to New and the remaining layouts, without the
  // other three commands.
  EXPECT_EQ(Texts(dialog), (std::vector<std::string>{"<New...>", "Plan B"}));
  EXPECT_EQ(dialog.NameSelection(), 0);
  EXPECT_FALSE(dialog.ViewListShown());

  dialog.Apply();
  // Apply replaces the project's whole set: Plan A gives way to Plan B, and Plan C, though already
  // stored by Save As, is gone because the working copy no longer has it.
  EXPECT_EQ(doc->Views().Bookmarks().size(), 1U);
  EXPECT_TRUE(doc->Views().Bookmarks().contains("Plan B"));
}

TEST_F(BookmarksDlgTest, AChangedLayoutAsksToBeSavedBeforeAnotherIsChosen) {
  auto doc = ProjectWithViews();
  for (const char* name : {"Daily", "Weekly"}) {
    dialogs_->namesEntered.push_back({name, ""});
    ASSERT_TRUE(OnLayoutAdd(*doc));
  }
  // Both answers run on the same project, so each pass sets the active layout at its start and
  // undoes its changes to Weekly at its end.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    // The pass before ended with Daily active, and the dialog opens on the active layout.
    doc->Views().SetActiveBookmark("Weekly");
    CBookmarksDlg dialog(*doc, CompareWithActiveLayout(*doc));
    ASSERT_EQ(dialog.Edited().name, "Weekly");
    EXPECT_FALSE(dialog.ApplyEnabled()) << "the edited layout is the one shown";
    // This makes the edited layout differ from the one shown, which turns Apply on and is what the
    // save question asks about. The hierarchy and units are taken at once, not at Apply.
    dialog.SetIncludeOption(ui::kIncludeProjectState, true);
    EXPECT_TRUE(dialog.ApplyEnabled());
    EXPECT_FALSE(dialog.Edited().Hierarchy.empty());
    EXPECT_FALSE(dialog.Edited().Units.empty());
    // Cleared after the edit, so the modified mark checked below comes from choosing Daily, even
    // when the answer is No.
    doc->SetModified(false);
    prompt_->QueueAnswer(yes ? platform::PromptAnswer::Yes : platform::PromptAnswer::No);
    dialog.ChooseNameEntry(EntryOf(dialog, NameBoxCommand::None, "Daily"));
    EXPECT_EQ(prompt_->Messages().back().text, "Save changes to Weekly?");
    EXPECT_EQ(prompt_->Messages().back().buttons, platform::PromptButtons::YesNo);
    // Yes writes the edited layout to the project without Apply, so ProjState is 1; No drops the
    // change and it stays 0. Daily is chosen either way.
    EXPECT_EQ(doc->Views().Bookmarks().at("Weekly").ProjState, yes ? 1 : 0);
    EXPECT_EQ(doc->IsModified(), true) << "choosing a layout shows it at once";
    EXPECT_EQ(dialog.Edited().name, "Daily");
    EXPECT_EQ(doc->Views().ActiveBookmark(), "Daily");
    // Puts Weekly back as it was added, so a pass does not depend on the answer given in another.
    doc->Views().Bookmarks().at("Weekly").ProjState = 0;
    doc->Views().Bookmarks().at("Weekly").Hierarchy.clear();
    doc->Views().Bookmarks().at("Weekly").Units.clear();
  }
}

TEST_F(BookmarksDlgTest, TheIncludeOptionsTakeWhatTheProjectShowsAndForgetItWhenSwitchedOff) {
  auto doc = ProjectWithViews();
  // The hot list must be in the project before the option is switched on, as that is when its
  // items are taken.
  doc->SetHotList({1, 2});
  CBookmarksDlg dialog(*doc, std::nullopt);
  dialogs_->namesEntered.push_back({"Plan A", ""});
  dialog.OnOpen();
  dialog.SetIncludeOption(ui::kIncludeHotList, false);
  EXPECT_FALSE(dialog.IncludeOption(ui::kIncludeHotList));
  EXPECT_TRUE(dialog.Edited().hotListItems.empty());
  // Switching off emptied the list, so the items 1 and 2 can only have been read from the project
  // again.
  dialog.SetIncludeOption(ui::kIncludeHotList, true);
  EXPECT_EQ(dialog.Edited().hotListItems, (std::vector<int>{1, 2}));
  dialog.SetIncludeOption(ui::kIncludeProjectState, true);
  EXPECT_EQ(dialog.Edited().Hierarchy, doc->ProjectSettings().GetAttributeMapText());
  dialog.SetIncludeOption(ui::kIncludeProjectState, false);
  EXPECT_TRUE(dialog.Edited().Hierarchy.empty());
  EXPECT_TRUE(dialog.Edited().Units.empty());
  // The switch reaches the layout's entry in the working copy as well as the edited layout,
  // without Apply.
  EXPECT_EQ(dialog.Working().at("Plan A").ProjState, 0);
}

} // namespace
} // namespace vantrel::testing
