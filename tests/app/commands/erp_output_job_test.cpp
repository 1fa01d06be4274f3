// The ERP forecast output of a batch run of the built program: a saved project whose project
// file maps the output's roles writes, with /EPICOR, the comma-delimited file into the folder
// of its settings, one row per site and part holding the forecasts the project stored; the
// run logs "1".
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// The comma-separated fields of a record (the output's texts hold no commas).
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.emplace_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// ASCII text as the UTF-16 LE the project file is written in.
std::string Utf16(const std::string& ascii) {
  std::string wide;
  for (const char c : ascii) wide += {c, '\0'};
  return wide;
}

class ErpOutputJobTest : public BatchJobTest {
 protected:
  // The first night's project, saved, and then its project file (UTF-16 LE) given ERP
  // settings that map Site to Region and Part to Product, writing into `folder`.
  void MakeProjectWithErpSettings(const std::filesystem::path& folder) {
    WriteExampleDemand(Input() / "demand.csv");
    ASSERT_EQ(Run("demand.csv"), 0) << Output();
    const std::filesystem::path project = SavedProject();
    ASSERT_FALSE(project.empty());
    std::vector<platform::ZipEntry> entries = SavedProjectEntries();
    const std::string settings = "<Epicor Template=\"3\" OutputDirectory=\"" + folder.string() +
                                 "/\"><Headings><v>Part</v><v>Product</v><v>Site</v><v>Region</v>"
                                 "</Headings></Epicor>";
    bool placed = false;
    for (platform::ZipEntry& entry : entries) {
      if (entry.name != "Demand.VTProj") continue;
      const std::size_t system = entry.contents.find(Utf16("<System"));
      ASSERT_NE(system, std::string::npos);
      const std::size_t end = entry.contents.find(Utf16(">"), system);
      ASSERT_NE(end, std::string::npos);
      if (entry.contents.compare(end - 2, 4, Utf16("/>")) == 0)
        entry.contents.replace(end - 2, 4, Utf16(">" + settings + "</System>"));
      else
        entry.contents.insert(end + 2, Utf16(settings));
      placed = true;
    }
    ASSERT_TRUE(placed) << "no project file in " << project;
    ASSERT_TRUE(platform::WriteZipArchive(project, entries));
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
};

TEST_F(ErpOutputJobTest, EpicorWritesTheForecastsPerSiteAndPartIntoTheSettingsFolder) {
  const std::filesystem::path folder = dir_.path() / "erp";
  std::filesystem::create_directories(folder);
  MakeProjectWithErpSettings(folder);
  ASSERT_EQ(RunNightly("/EPICOR"), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  const std::filesystem::path file = folder / "!Demand ERP system output.txt";
  ASSERT_TRUE(std::filesystem::exists(file)) << Output();
  std::string contents = ReadFile(file);
  // The output's byte-order mark follows the numeric output's text options.
  if (contents.starts_with("\xEF\xBB\xBF")) contents.erase(0, 3);
  std::stringstream text(contents);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(text, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r') << "every record ends in CR LF";
    line.pop_back();
    rows.push_back(Fields(line));
  }
  // The heading and one row per site and part, in key order; forecasts from January 2024.
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_GE(rows[0].size(), 6u);
  EXPECT_EQ((std::vector<std::string>(rows[0].begin(), rows[0].begin() + 6)),
            (std::vector<std::string>{"\"ItemId0\"", "\"Site\"", "\"Part\"", "\"Description\"",
                                      "\"Record Type\"", "\"2024-Jan\""}));
  const char* keys[][2] = {{"North", "P1"}, {"North", "P2"}, {"South", "P3"}, {"South", "P4"}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(keys[i][1]);
    const std::vector<std::string>& row = rows[i + 1];
    ASSERT_EQ(row.size(), rows[0].size());
    EXPECT_EQ(row[0], "\"Total\"");
    EXPECT_EQ(row[1], std::string("\"") + keys[i][0] + "\"");
    EXPECT_EQ(row[2], std::string("\"") + keys[i][1] + "\"");
    EXPECT_EQ(row[3], "\"item " + std::to_string(i) + "\"");
    EXPECT_EQ(row[4], "\"Point forecasts\"");
    // The January 2024 value is the adjusted forecast the project stored, rounded.
    const double stored = StoredForecast(keys[i][1], 2024 * 12 + 1);
    ASSERT_GE(stored, 0.0);
    EXPECT_NEAR(std::stod(row[5]), stored, 0.5) << row[5];
  }
  // Worked by hand: P1's trend 100 + 3m gives 208 for January 2024 (m = 36), P2's season
  // 240 for every January; written with the report's 0 decimals.
  EXPECT_EQ(rows[1][5], "208");
  EXPECT_EQ(rows[2][5], "240");
}

} // namespace
} // namespace vantrel
