/*
 * Tests how folders are found from the environment. A table pairs each lookup function with its
 * variable and fallback, and one parameterised test runs every row with the variable set, empty
 * and unset. Separate tests cover the install folder's trailing separator and the path of the
 * running program.
 */
#include "platform/folders/known_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/scoped_env.h"

namespace vantrel::platform {
namespace {

using Path = std::filesystem::path;

struct FolderCase {
  const char* name;
  // A plain function pointer, so the same test body can call any of the lookups.
  Path (*folder)();
  const char* variable;
  const char* fallback; // with the variable unset (HOME is /home/planner)
};

class KnownFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(KnownFolders, VariableWinsElseFallback) {
  const FolderCase& c = GetParam();
  // Pinned for the whole test because the Documents fallback lies below the home folder; the real
  // one would differ from machine to machine.
  ScopedEnv home("HOME", "/home/planner");
  {
    ScopedEnv set(c.variable, "/srv/elsewhere");
    EXPECT_EQ(c.folder(), Path("/srv/elsewhere"));
  }
  {
    ScopedEnv empty(c.variable, ""); // an empty variable counts as unset
    EXPECT_EQ(c.folder(), Path(c.fallback));
  }
  ScopedEnv unset(c.variable, std::nullopt);
  EXPECT_EQ(c.folder(), Path(c.fallback));
}

// The last argument turns each row's name into a part of the test's name, where googletest accepts
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, KnownFolders,
                         ::testing::Values(FolderCase{"Documents", DocumentsFolder, "XDG_DOCUMENTS_DIR",
                                                      "/home/planner/Documents"},
                                           FolderCase{"CommonDocuments", CommonDocumentsFolder,
                                                      "VANTREL_COMMON_DOCS", "/var/lib/vantrel/Public"},
                                           FolderCase{"Temp", TempFolder, "TMPDIR", "/tmp"},
                                           FolderCase{"InstallRoot", InstallRoot, "VANTREL_INSTALL_ROOT",
                                                      "/opt/vantrel"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(KnownFoldersInstall, EditionFolderEndsWithASeparator) {
  ScopedEnv root("VANTREL_INSTALL_ROOT", std::nullopt);
  // The final slash lets a program name be appended as plain text, as the next check does.
  EXPECT_EQ(InstallFolder("Vantrel Zelt V8").string(), "/opt/vantrel/Vantrel Zelt V8/");
  EXPECT_EQ((InstallFolder("Vantrel Zelt V8").string() + "VantrelZelt"),
            "/opt/vantrel/Vantrel Zelt V8/VantrelZelt");
}

TEST(KnownFoldersProgram, ProgramFolderHoldsThisTestProgram) {
  Path program = ProgramPath();
  ASSERT_FALSE(program.empty());
  // Ties the test to the executable's file name: building it under another name fails here.
  EXPECT_EQ(program.filename(), Path("platform_tests"));
  EXPECT_TRUE(std::filesystem::is_regular_file(ProgramFolder() / "platform_tests"));
}

} // namespace
} // namespace vantrel::platform
