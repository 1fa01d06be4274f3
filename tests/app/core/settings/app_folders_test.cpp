/*
 * Checks how the product folder is found below the shared or personal documents folder, which
 * working folders a load falls back to, and what happens to folder values that are unusable or too
 * long. Apart from the direct lookup test, the tests load a CAppSettings from the fixture's ini
 * path and compare its folder members with the disk. The InvalidFolders test also compares the
 * prompts raised during the load, whose order matters because they are read by index.
 */
#include "app/core/settings/app_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/core/settings/app_settings.h"
#include "tests/app/core/settings/settings_file_fixture.h"

namespace vantrel {
namespace {

using AppFoldersTest = SettingsFileTest;

TEST_F(AppFoldersTest, ProductFolders) {
  EXPECT_EQ(GetProductFolderPath(ShellFolder::CommonDocuments), ProductFolder());
  EXPECT_EQ(GetProductFolderPath(ShellFolder::PersonalDocuments),
            personalDocs_.string() + "/Vantrel/Vantrel Zelt v8/");
  // A missing personal folder gives an empty string, whereas a missing shared folder throws. The
  // remove call deletes a directory only while it is empty, so this step also relies on the lookup
  // above not having created anything there.
  std::filesystem::remove(personalDocs_);
  EXPECT_EQ(GetProductFolderPath(ShellFolder::PersonalDocuments), "");
  std::filesystem::remove(commonDocs_);
  // A try block takes the place of a throw macro because the message text is examined too;
  // ADD_FAILURE is reached only if nothing was thrown.
  try {
    GetProductFolderPath(ShellFolder::CommonDocuments);
    ADD_FAILURE() << "a missing shared documents folder is no product folder";
  } catch (const MissingShellFolderError& error) {
    EXPECT_NE(std::string(error.what()).find("Error - invalid entry ("), std::string::npos);
  }
}

TEST_F(AppFoldersTest, DefaultsAreCreatedBelowTheProductFolder) {
  CAppSettings s;
  s.Load(ini_, *prompt_);
  EXPECT_EQ(s.Paths.DataDirectory, ProductFolder() + "Input/");
  EXPECT_EQ(s.Options.DataDirectory, ProductFolder() + "Input/");
  EXPECT_EQ(s.Paths.OutputDirectory, ProductFolder() + "Output/");
  EXPECT_EQ(s.Paths.ProjectDirectory, ProductFolder() + "Projects/");
  EXPECT_EQ(s.Options.ExcelCollabDirectory, ProductFolder() + "Excel Collaboration/");
  EXPECT_EQ(s.Options.ProjCollabDirectory, ProductFolder() + "Child Projects/");
  EXPECT_EQ(s.Paths.ZELTLibraryDirectory, ProductFolder() + "Projects/");
  EXPECT_EQ(s.Paths.ExtDataDirectory, ProductFolder() + "Input/");
  EXPECT_EQ(s.Options.UserDefTempFolderPath, "");
  for (const char* folder : {"Input", "Output", "Projects", "Excel Collaboration", "Child Projects"}) {
    EXPECT_TRUE(std::filesystem::is_directory(ProductFolder() + folder)) << folder;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AppFoldersTest, InvalidFoldersWarnAndAreNeverCreatedOutsideTheProductFolder) {
  const std::string outside = (dir_.path() / "elsewhere" / "Projects").string();
  // As text this begins with the product folder, but the first .. cancels Input and the other
  // three climb out, so a plain prefix comparison would take it for an inner folder.
  const std::string escape = ProductFolder() + "Input/../../../../escaped";
  const std::string file = (dir_.path() / "a-file").string();
  std::ofstream(file) << "x";
  WriteIni("[Vsn]\r\nProjectDirectory=" + outside + "\r\nDataDirectory=" + escape +
           "\r\nExcelCollabDirectory=" + outside + "\r\nUserDefTempFolderPath=  " + file + "  \r\n");
  CAppSettings s;
  // Seeded so that a rejected value can be told from an adopted one: this member keeps
  // "previous/", while ProjectDirectory takes over its unusable value.
  s.Options.ExcelCollabDirectory = "previous/";
  s.Load(ini_, *prompt_);
  EXPECT_EQ(s.Paths.ProjectDirectory, outside + "/"); // kept as read
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_EQ(s.Paths.DataDirectory, escape + "/");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "escaped"));
  EXPECT_EQ(s.Options.ExcelCollabDirectory, "previous/");
  EXPECT_EQ(s.Options.UserDefTempFolderPath, "");
  std::vector<std::string> texts;
  for (const auto& message : Messages()) {
    texts.push_back(message.text);
  }
  // Four values are bad but three prompts appear, as the DataDirectory value raises none. The
  // assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "The projects folder " + outside + "/ does not exist or cannot be written to.");
  EXPECT_EQ(texts[1], "Warning - the Excel Collaboration directory, " + outside + "/, is invalid");
  EXPECT_EQ(texts[2], "Warning - user-specified temporary folder\r\n" + file +
                          "/\r\ndoes not exist or is not available");
  EXPECT_EQ(Messages()[2].icon, platform::PromptIcon::Error);
}

TEST_F(AppFoldersTest, FolderValuesGetTheirSeparatorAndAreCut) {
  const std::string data = (dir_.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string longValue = ProductFolder() + std::string(300, 'x');
  WriteIni("[Vsn]\r\nDataDirectory=" + data + "\r\nHotListDirectory=" + longValue + "\r\n");
  CAppSettings s;
  s.Load(ini_, *prompt_);
  EXPECT_EQ(s.Paths.DataDirectory, data + "/");
  // The value is longer than 300 characters; the 259 that remain include the closing slash, so
  // cutting does not cost the separator.
  EXPECT_EQ(s.Paths.HotListDirectory.size(), 259u);
  EXPECT_EQ(s.Paths.HotListDirectory.back(), '/');
  ASSERT_TRUE(s.Save(ini_));
  EXPECT_EQ(Value("Vsn", "DataDirectory"), data + "/");
}

} // namespace
} // namespace vantrel
