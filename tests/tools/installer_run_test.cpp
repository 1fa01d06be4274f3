#include <gtest/gtest.h>

#include <regex>

#include "tests/tools/installer_fixture.h"
#include "tools/updater/payload_steps.h"

namespace vantrel::update::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(InstallerTest, ArgumentsAreCheckedBeforeAnythingElse) {
  struct Case {
    std::vector<std::string> arguments;
    int exit;
    Lines body; // log after the header
  };
  const Case cases[] = {
      {{}, 3, {}},
      {{"5"}, 3, {}},
      {{"5", "8", "x", "y"}, 3, {}},
      {{"+5", "8"}, 4, {"Invalid product type argument: +5"}},
      {{" 5", "8"}, 4, {"Invalid product type argument:  5"}},
      {{"05a", "8"}, 4, {"Invalid product type argument: 05a"}},
      {{"13", "8"}, 4, {"Invalid product type argument: 13"}},
      {{"", "8"}, 4, {"Invalid product type argument: "}},
      {{"5", "100"}, 5, {"Invalid major version argument: 100"}},
      {{"5", "8a"}, 5, {"Invalid major version argument: 8a"}},
      // Accepted arguments go on to the folder search, which finds no "Vantrel Zelt V0".
      {{"05", "0"},
       6,
       {"Program name is: VantrelZelt",
        "Unrecoverable error - installation folder cannot be found for: VantrelZelt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(Run(c.arguments), c.exit);
    EXPECT_EQ(Body(), c.body);
    EXPECT_TRUE(box_.shown.empty());
    EXPECT_FALSE(fs::exists(installed() / "Previous"));
  }
}

TEST_F(InstallerTest, LogStartsFreshWithItsHeader) {
  WriteText(logPath(), "a previous run\n");
  Run({"5"});
  Lines lines = LogMessages(logPath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(VTOmaha\.exe log file created on \d\d/\d\d/\d\d)")))
      << lines[0];
  EXPECT_TRUE(
      std::regex_match(lines[1], std::regex(R"(   Created on: [A-Z][a-z]{2} [ 0-9]\d \d{4} \d\d:\d\d:\d\d)")))
      << lines[1];
}

TEST_F(InstallerTest, WithoutTheLogFolderTheRunGoesOnSilently) {
  fs::remove_all(root() / "docs" / "Vantrel");
  EXPECT_EQ(Run({"5", "8"}), 0);
  EXPECT_FALSE(fs::exists(logPath()));
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "new engine");
}

TEST_F(InstallerTest, AThirdArgumentIsIgnored) {
  EXPECT_EQ(Run({"5", "8", "/silent"}), 0);
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "new engine");
}

TEST_F(InstallerTest, AppPathsNamesTheFolderWhenItsMajorVersionMatches) {
  fs::path custom = root() / "custom" / "";
  fs::rename(installed(), custom);
  auto appPaths =
      platform::RegistryKey::Create(platform::RegistryHive::kLocalMachine,
                                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\VantrelZelt");
  appPaths->SetString("Path", custom.string());

  appPaths->SetString("MajorVersion", "7");
  EXPECT_EQ(Run({"5", "8"}), 6);
  EXPECT_EQ(Body().back(), "Unrecoverable error - installation folder cannot be found for: VantrelZelt");

  appPaths->SetString("MajorVersion", "8");
  EXPECT_EQ(Run({"5", "8"}), 0);
  EXPECT_EQ(ReadText(custom / "libVantrel.so"), "new engine");
  EXPECT_TRUE(fs::is_directory(custom / "Previous"));
}

TEST_F(InstallerTest, MissingFolderWithoutAppPathsEndsTheRun) {
  fs::remove_all(installed());
  EXPECT_EQ(Run({"5", "8"}), 6);
}

TEST_F(InstallerTest, ZeltEditionsReportTheMajorVersionInPlaceOfTheFileMajor) {
  EXPECT_EQ(Run({"5", "8"}), 0);
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].caption, "VTOmaha");
  EXPECT_EQ(box_.shown[0].text, "Updated VantrelZelt successfully to version 8.1.2.4");
  EXPECT_EQ(box_.shown[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv"), "3.1.2.4");
  EXPECT_TRUE(fs::is_directory(installed() / "Temp" / "3.1.2.4"));
}

TEST_F(InstallerTest, OtherEditionsReportTheFileVersionAndUseTheirProgramId) {
  // Product type 1 installs into "Vantrel Alder V8" but its program file is "Vantrel".
  fs::path alder = root() / "opt" / "Vantrel Alder V8" / "";
  fs::create_directory(alder);
  WriteText(alder / "Vantrel", "old program");
  VersionedChild(payload() / "Vantrel", {3, 1, 2, 4});
  signing_->Sign(payload() / "Vantrel", "publisher");
  SetClient(kGuidB, "Vantrel Alder V8");

  EXPECT_EQ(Run({"1", "8"}), 0);
  Lines body = Body();
  EXPECT_EQ(body[0], "Program name is: Vantrel");
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].text, "Updated Vantrel successfully to version 3.1.2.4");
  EXPECT_EQ(body.back(),
            "Updated Omaha registry at SOFTWARE\\WOW6432Node\\Vantrel\\Update\\Clients\\pv=3.1.2.4 ")
      << "no add-in step for other editions";
}

TEST_F(InstallerTest, WithoutAProgramFileTheVersionComesFromTheMajorVersion) {
  fs::remove(installed() / "VantrelZelt");
  fs::remove(payload() / "VantrelZelt");
  EXPECT_EQ(Run({"5", "8"}), 0);
  Lines body = Body();
  EXPECT_NE(std::find(body.begin(), body.end(), "Error - couldn't find executable."), body.end());
  EXPECT_NE(std::find(body.begin(), body.end(), "Updating with version: 8.0.0.0"), body.end());
  EXPECT_EQ(box_.shown.at(0).text, "Updated VantrelZelt successfully to version 8.0.0.0");
  EXPECT_EQ(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv"), "8.0.0.0");
}

TEST_F(InstallerTest, UnreadableProgramVersionIsLoggedAndTheMajorVersionUsed) {
  Payload("VantrelZelt", "not a program file");
  EXPECT_EQ(Run({"5", "8"}), 0);
  Lines body = Body();
  EXPECT_NE(std::find(body.begin(), body.end(), "Error - couldn't read version from executable."),
            body.end());
  EXPECT_NE(std::find(body.begin(), body.end(), "Updating with version: 8.0.0.0"), body.end());
}

TEST_F(InstallerTest, RegistryTimesAreUtcAndTheUpdaterTimeIsClampedTo1970) {
  struct Case {
    std::time_t updaterTime;
    const char* expected;
  };
  // 1772600767 is 2026-03-04 05:06:07 UTC; -82800 is 1969-12-31 01:00:00 UTC.
  for (const Case& c : {Case{1772600767, "03/04/26 05:06:07"}, Case{-82800, "01/01/70 01:00:00"}}) {
    SetModified(updater(), c.updaterTime);
    std::time_t before = std::time(nullptr);
    ASSERT_EQ(Run({"5", "8"}), 0);
    std::time_t after = std::time(nullptr);
    std::string key = std::string(kClients) + "\\" + kGuidA;
    EXPECT_EQ(ClientValue(key, "LastUpdatedVTO"), c.expected);

    auto format = [](std::time_t t) {
      std::tm parts{};
      gmtime_r(&t, &parts);
      char text[32];
      std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &parts);
      return std::string(text);
    };
    std::string updated = ClientValue(key, "LastUpdated").value_or("");
    EXPECT_TRUE(updated == format(before) || updated == format(after)) << updated;
  }
}

TEST_F(InstallerTest, TheFirstMatchingClientKeyByNameGetsTheValues) {
  SetClient(kGuidB, "VANTREL ZELT V8");
  SetClient("{00000000-0000-0000-0000-0000000000}", "Vantrel Zelt V8"); // 36 characters: not a GUID
  ASSERT_EQ(Run({"5", "8"}), 0);
  EXPECT_EQ(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv"), "3.1.2.4");
  EXPECT_FALSE(ClientValue(std::string(kClients) + "\\" + kGuidB, "pv").has_value());
  EXPECT_EQ(FindClientGuid("Vantrel Zelt V8", ClientKeyKind::kUpdateClient), kGuidA);
  EXPECT_EQ(FindClientGuid("Vantrel Zelt V9", ClientKeyKind::kUpdateClient), "");
}

TEST_F(InstallerTest, WithoutAClientKeyNothingIsWrittenToTheClientsKey) {
  SetClient(kGuidA, "Vantrel Zelt V9");
  EXPECT_EQ(Run({"5", "8"}), 0);
  EXPECT_FALSE(ClientValue(kClients, "pv").has_value());
  EXPECT_FALSE(ClientValue(kClients, "LastUpdated").has_value());
  EXPECT_FALSE(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv").has_value());
  Lines body = Body();
  EXPECT_NE(std::find(body.begin(), body.end(), "Error - no update client entry found for: Vantrel Zelt V8"),
            body.end());
}

TEST_F(InstallerTest, UninstallEntryIsLoggedByItsGuid) {
  platform::RegistryKey::Create(
      platform::RegistryHive::kLocalMachine,
      std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kGuidB)
      ->SetString("DisplayName", "Vantrel Zelt V8");
  Run({"5", "8"});
  EXPECT_EQ(Body().at(1), std::string("App GUID Windows is: ") + kGuidB);
}

} // namespace
} // namespace vantrel::update::testing
