// The open project's property text on the start page: the caption, the project file's size,
// the origin's label, when the project came into its database, its latest update and its
// authors, and in debug mode the calendar and hierarchy; the latest-update walk and the
// authors list over the export records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/session/session.h"
#include "app/ui/start_page/project_properties.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using data::ProjectUpdateRecord;

const platform::OleDate kJan5 = platform::OleDate(2024, 1, 5, 9, 30);
const platform::OleDate kFeb1 = platform::OleDate(2024, 2, 1, 11, 30);
const platform::OleDate kMar1 = platform::OleDate(2024, 3, 1, 10, 30);
const platform::OleDate kNone = platform::OleDate::Invalid();

class StartProjectPropertiesTest : public DocumentTest {
 protected:
  // A weekly project whose file holds 100 bytes, its origin labelled "Week 27".
  std::unique_ptr<CScriptDoc> WeeklyProject() {
    auto doc = MakeDocument();
    doc->Location().SetPathName((projects_ / "Weekly.VTZip").string());
    std::ofstream(doc->Location().PathName()) << std::string(100, 'z');
    doc->Calendar().periodsPerYear = 52;
    doc->Calendar().lastYear = 2024;
    doc->Calendar().lastPeriod = 27;
    doc->ProjectSettings().UseHelperDateLabels = 1;
    doc->ReadState().AddDateLabels({{2024 * 52 + 27, "Week 27"}});
    return doc;
  }
};

TEST_F(StartProjectPropertiesTest, TheLatestUpdateWalksTheRecordsInOrder) {
  struct Case {
    std::vector<platform::OleDate> times;
    platform::OleDate latest;
  };
  for (const Case& c : {Case{{}, kNone}, Case{{kJan5}, kJan5}, Case{{kJan5, kMar1, kFeb1}, kMar1},
                        Case{{kMar1, kJan5}, kMar1}, Case{{kNone, kFeb1}, kFeb1},
                        Case{{kJan5, kNone, kFeb1}, kFeb1}, Case{{kJan5, kMar1, kNone}, kNone}}) {
    std::vector<ProjectUpdateRecord> records;
    for (const platform::OleDate& time : c.times) records.push_back({"planner", time});
    SCOPED_TRACE(records.size());
    EXPECT_EQ(ui::LatestUpdate(records), c.latest);
  }
}

TEST_F(StartProjectPropertiesTest, TheAuthorsAreDistinctInOrderOfFirstAppearance) {
  EXPECT_EQ(ui::UpdateAuthors({}), "");
  EXPECT_EQ(ui::UpdateAuthors({{"planner", kJan5}, {"ann", kMar1}, {"planner", kFeb1}, {"", kFeb1}}),
            "planner, ann, ");
}

TEST_F(StartProjectPropertiesTest, TheCaptionThenALinePerValue) {
  auto doc = WeeklyProject();
  database_->updateRecords = {{"planner", kJan5}, {"ann", kMar1}, {"planner", kFeb1}};
  EXPECT_EQ(ui::StartProjectProperties(*doc),
            "Properties\n\n"
            "Size\t100 Bytes\n"
            "Origin\tWeek 27\n"
            "Created\tFri Jan  5 09:30:00 2024\n"
            "Last Update\tFri Mar  1 10:30:00 2024\n"
            "Author\tplanner, ann\n");
  // Without records and without the file: size 0 and empty times and authors.
  database_->updateRecords.clear();
  std::filesystem::remove(doc->Location().PathName());
  const std::string gone = ui::StartProjectProperties(*doc);
  EXPECT_EQ(gone.rfind("Properties\n\nSize\t0", 0), 0U) << gone; // "0.00" in the user's decimal
  EXPECT_NE(gone.find(" Bytes\nOrigin\tWeek 27\nCreated\t\nLast Update\t\nAuthor\t\n"), std::string::npos)
      << gone;
}

TEST_F(StartProjectPropertiesTest, DebugModeAddsTheCalendarAndTheHierarchy) {
  auto doc = WeeklyProject();
  doc->RunSession().SetDebugKeys(true);
  database_->connected = true;
  database_->levels = 3; // no main items: the database's levels
  const std::string text = ui::StartProjectProperties(*doc);
  EXPECT_NE(text.find("\nAuthor\t\nPeriods per year / Periods per cycle\t52 / "), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\nHierarchy levels / End items\t3 / 0\n")) << text;
  database_->connected = false;
  EXPECT_TRUE(ui::StartProjectProperties(*doc).ends_with("\nHierarchy levels / End items\t0 / 0\n"));
}

} // namespace
} // namespace vantrel::testing
