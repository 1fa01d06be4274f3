// The enabling rules of the report settings commands as the registry shows them, over a
// document of fakes whose project database reports a chosen number of archived origins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/commands/reports/report_settings_commands.h"
#include "app/document/document/seams/document_commands.h"
#include "tests/app/commands/reports/recording_report_settings_shell.h"
#include "tests/app/core/items/item_test_support.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// Checks which report settings commands the registry enables for a given project state. Each case
// starts from a plain description whose defaults let the tracking, FVA, outlier and override
// commands through. The fixture turns that description into a fresh document over fakes, registers
// the commands on it and asks the registry about one id. One test runs a table of such cases, and
// the other looks at the warning prompts that asking leaves behind.
struct Project {
  int state = kStateForecastMade;
  bool connected = true;
  // Two is the count the table shows as enough: with 1 the tracking settings, FVA settings and
  // tracking export are all disabled.
  int archivedOrigins = 2;
  bool compareBar = false;
  int overrideMode83 = 0;
  bool activeItem = true;
};

class ReportSettingsCommandsEnablingTest : public DocumentTest {
 protected:
  bool Enabled(int id, const Project& project) {
    doc_ = MakeDocument();
    // Written on each call, defaults included, so a value from an earlier case cannot carry over
    // into this one.
    database_->connected = project.connected;
    database_->archivedOrigins = project.archivedOrigins;
    for (CItem* item : {&first_, &second_}) {
      item->bDefined = true;
      item->line.nKind = kLineItem;
    }
    items_->objects = {{0, &first_}, {1, &second_}};
    items_->count = 2;
    // Index 0 is first_ in the map above; -1 stands for no active item, while both items stay in
    // the document.
    doc_->AssignActiveIndex(project.activeItem ? 0 : -1);
    doc_->SetProjectState(project.state);
    doc_->Options().OverrideMode83 = project.overrideMode83;
    // No branch for false is needed, because doc_ is new on each call and the bar is attached to
    // that document.
    if (project.compareBar) UseDataSourcesUi(*doc_, std::make_shared<CompareBarShown>());
    // The registry is local, so commands registered against *doc_ are gone before the next call
    // replaces the document.
    CommandRegistry registry;
    RegisterReportSettingsCommands(registry, *doc_, {std::make_shared<RecordingReportSettingsShell>()});
    return registry.Update(id).enabled;
  }

  // Declared before the items built on its address, so it is destroyed after them; doc_, declared
  // last, goes first.
  testing_support::FakeDocument itemDoc_;
  CItem first_{&itemDoc_};
  CItem second_{&itemDoc_};
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ReportSettingsCommandsEnablingTest, EachRuleEnablesItsCommands) {
  // A const object without an initializer compiles only while each field of Project has a default
  // value.
  const Project tracked;
  // This variant and those below change one field each, so a refused command points to that field
  // alone.
  Project oneOrigin;
  oneOrigin.archivedOrigins = 1;
  Project noDatabase;
  noDatabase.connected = false;
  Project noItem;
  noItem.activeItem = false;
  Project compareBar;
  compareBar.compareBar = true;
  Project dataRead;
  dataRead.state = kStateDataRead;
  Project records;
  records.overrideMode83 = 1;
  struct Case {
    const char* name;
    int id;
    // A reference to one of the locals above, which must outlive the table.
    const Project& project;
    bool enabled;
  };
  const Case cases[] = {
      {"tracking settings, two origins", IDM_TRACK_SETTINGS, tracked, true},
      {"tracking settings, one origin", IDM_TRACK_SETTINGS, oneOrigin, false},
      {"tracking settings, no database", IDM_TRACK_SETTINGS, noDatabase, false},
      {"tracking settings, no active item", IDM_TRACK_SETTINGS, noItem, false},
      {"tracking settings after data read", IDM_TRACK_SETTINGS, dataRead, true},
      {"FVA settings, two origins", IDM_FVA_REPORT_SETTINGS, tracked, true},
      {"FVA settings, one origin", IDM_FVA_REPORT_SETTINGS, oneOrigin, false},
      {"tracking export, two origins", ID_EXPORT_TRACKING_REPORT, tracked, true},
      {"tracking export, one origin", ID_EXPORT_TRACKING_REPORT, oneOrigin, false},
      {"outlier settings", IDM_OUTLIER_SETTINGS, tracked, true},
      {"outlier settings from the menu", IDM_OUTLIER_SETTINGS_MENU_CMD, tracked, true},
      {"outlier settings under the comparison bar", IDM_OUTLIER_SETTINGS, compareBar, false},
      {"outlier menu under the comparison bar", IDM_OUTLIER_SETTINGS_MENU_CMD, compareBar, false},
      {"override report settings after a forecast", IDM_OVERRIDE_REPORT_SETTINGS, tracked, true},
      {"override report settings before a forecast", IDM_OVERRIDE_REPORT_SETTINGS, dataRead, false},
      {"override report settings with override records", IDM_OVERRIDE_REPORT_SETTINGS, records, false},
      {"forecast report settings, no rule", IDM_FORECAST_REPORT_SETTINGS, dataRead, true},
      {"forecast report export needs a forecast", ID_EXPORT_FORECAST_REPORT, dataRead, false},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name tells
  // which row failed.
  for (const Case& c : cases) EXPECT_EQ(Enabled(c.id, c.project), c.enabled) << c.name;
}

// Without an active item the tracking rule warns, but only under the debug keys; the rule
// itself still says no.
TEST_F(ReportSettingsCommandsEnablingTest, TheTrackingRuleWarnsOfAMissingActiveItemUnderTheDebugKeys) {
  Project noItem;
  noItem.activeItem = false;
  for (const bool debugKeys : {false, true}) {
    SetDebugKeys(debugKeys);
    EXPECT_FALSE(Enabled(IDM_TRACK_SETTINGS, noItem));
    const std::vector<platform::PromptMessage> shown = prompt_->Messages();
    if (!debugKeys) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(shown.empty()); // once each time the rule is asked
    for (const platform::PromptMessage& message : shown) {
      EXPECT_EQ(message.text, "Warning - attempting to dereference nonexistent active item");
      EXPECT_EQ(message.icon, platform::PromptIcon::Warning);
    }
  }
  SetDebugKeys(false);
  EXPECT_TRUE(Enabled(IDM_TRACK_SETTINGS, Project{}));
  // This holds only if the prompt starts empty for each Enabled call, since the loop's last pass
  // left warnings in it.
  EXPECT_TRUE(prompt_->Messages().empty()) << "an active item gives no warning";
}

} // namespace
} // namespace vantrel::testing
