// The open project's property text on the start page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/start_page/start_page.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

class StartProjectPropertiesTest : public DocumentTest {};

TEST_F(StartProjectPropertiesTest, TheCaptionThenTheFileSizeAndTheOriginsLabel) {
  auto doc = MakeDocument();
  doc->pathName = (projects_ / "Weekly.VTZip").string();
  std::ofstream(doc->pathName) << std::string(100, 'z');
  doc->calendar.periodsPerYear = 52;
  doc->calendar.lastYear = 2024;
  doc->calendar.lastPeriod = 27;
  doc->projectSettings.UseHelperDateLabels = 1;
  doc->dateLabels[2024 * 52 + 27] = "Week 27";
  EXPECT_EQ(ui::StartProjectProperties(*doc), "Properties\n\nSize\t100 Bytes\nOrigin\tWeek 27\n");
  // A project file that is gone has the size 0.
  std::filesystem::remove(doc->pathName);
  const std::string gone = ui::StartProjectProperties(*doc);
  EXPECT_EQ(gone.rfind("Properties\n\nSize\t0", 0), 0U) << gone; // "0.00" in the user's decimal
  EXPECT_NE(gone.find(" Bytes\nOrigin\tWeek 27\n"), std::string::npos) << gone;
}

} // namespace
} // namespace vantrel::testing
