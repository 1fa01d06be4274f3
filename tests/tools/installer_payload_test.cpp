#include <gtest/gtest.h>

#include "platform/files/file_replace.h"
#include "platform/version/file_version.h"
#include "tests/tools/installer_fixture.h"

namespace vantrel::update::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(InstallerTest, SuccessfulRunLogsEveryStepInOrder) {
  ASSERT_EQ(Run({"5", "8"}), 0);
  const std::string p = payload().string() + "/";
  const std::string i = installed().string();
  const std::string t = i + "Temp/3.1.2.4/";
  const std::string agreement = "Vantrel License Agreement.pdf";
  const Lines expected = {
      "Program name is: VantrelZelt",
      "App GUID Windows is: ",
      "vFileNames contains N files already there: 3",
      "Confirmed folder: " + p + "VantrelZelt",
      "Confirmed version: 3.1.2.4",
      "Updating with version: 3.1.2.4",
      "Verified 'Previous' folder",
      "Copied " + i + "VantrelZelt to " + i + "Previous/VantrelZelt successfully",
      "Copied " + i + "libVantrel.so to " + i + "Previous/libVantrel.so successfully",
      "Copied " + i + agreement + " to " + i + "Previous/" + agreement + " successfully",
      "Previous version saved ",
      "Skipping deleting folder: " + i + "Temp/",
      "Verified folder: " + i + "Temp/",
      "Verified folder: " + t,
      "Copied " + p + "VantrelZelt to " + t + "VantrelZelt successfully",
      "Copied " + p + "libVantrel.so to " + t + "libVantrel.so successfully",
      "Copied " + p + agreement + " to " + t + agreement + " successfully",
      "Version location made under 'Temp'",
      "Iterating to replace Program Files folder contents from 'Temp' folder",
      "   Program Files folder is: " + i,
      "Copied " + p + "VantrelZelt to " + i + "VantrelZelt",
      "Copied " + p + "libVantrel.so to " + i + "libVantrel.so",
      "Copied " + p + agreement + " to " + i + agreement,
      "Copied all relevant modules (3) to Program Files folder from 'Temp', so breaking",
      "Updated registry with: 3.1.2.4",
      "Updated Omaha registry at SOFTWARE\\WOW6432Node\\Vantrel\\Update\\Clients\\pv=3.1.2.4 ",
      "Error - Excel Collab folder (" + root().string() + "/opt/Vantrel Excel Add-in v1/) not found.",
  };
  EXPECT_EQ(Body(), expected);
  EXPECT_EQ(sleeper_.sleeps, std::vector<int>{3});

  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "new engine");
  EXPECT_EQ(ReadText(installed() / agreement), "new agreement");
  EXPECT_EQ(ReadText(installed() / "Previous" / "libVantrel.so"), "old engine");
  EXPECT_EQ(ReadText(installed() / "Temp" / "3.1.2.4" / "libVantrel.so"), "new engine");
  EXPECT_FALSE(fs::exists(installed() / "libVantrelKor.so")) << "an update adds no file";
  EXPECT_FALSE(fs::exists(installed() / "Temp" / "3.1.2.4" / "libVantrelKor.so"));
}

struct RejectCase {
  const char* name;
  std::function<void(InstallerTest&)> spoil;
  std::function<Lines(InstallerTest&)> lines; // after the file count line
};

class PayloadRejected : public InstallerTest, public ::testing::WithParamInterface<RejectCase> {
 public:
  using InstallerTest::installed;
  using InstallerTest::payload;
  using InstallerTest::Payload;
  using InstallerTest::root;
  using InstallerTest::updater;
};

const char* kUnsecure = "Fatal error - unsecure binary file(s) detected. Contact Vantrel Support.";
const char* kMissing = "Fatal error - missing payload file(s) detected. Contact Vantrel Support.";

TEST_P(PayloadRejected, EndsWithExit8AndChangesNothing) {
  GetParam().spoil(*this);
  EXPECT_EQ(Run({"5", "8"}), 8);
  Lines body = Body();
  ASSERT_GE(body.size(), 3u);
  EXPECT_EQ(body[2], "vFileNames contains N files already there: 3");
  EXPECT_EQ(Lines(body.begin() + 3, body.end()), GetParam().lines(*this));
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "old engine");
  EXPECT_FALSE(fs::exists(installed() / "Previous"));
  EXPECT_FALSE(fs::exists(installed() / "Temp"));
  EXPECT_TRUE(box_.shown.empty());
  EXPECT_TRUE(sleeper_.sleeps.empty());
}

std::string P(InstallerTest& t, const std::string& name) {
  return (static_cast<PayloadRejected&>(t).payload() / name).string();
}

INSTANTIATE_TEST_SUITE_P(
    All, PayloadRejected,
    ::testing::Values(
        RejectCase{
            "MissingFile", [](InstallerTest& fixture) { fs::remove(P(fixture, "libVantrel.so")); },
            [](InstallerTest& fixture) {
              return Lines{"Fatal error - missing payload file: " + P(fixture, "libVantrel.so"), kMissing};
            }},
        RejectCase{"ForeignSigner",
                   [](InstallerTest& fixture) {
                     static_cast<PayloadRejected&>(fixture).Payload("libVantrel.so", "x", "foreign");
                   },
                   [](InstallerTest& fixture) {
                     return Lines{"Fatal error - unsecure binary file: " + P(fixture, "libVantrel.so"),
                                  "Unrecognized/alien signature", kUnsecure};
                   }},
        RejectCase{"UntrustedSigner",
                   [](InstallerTest& fixture) {
                     static_cast<PayloadRejected&>(fixture).Payload("libVantrel.so", "x", "rogue");
                   },
                   [](InstallerTest& fixture) {
                     return Lines{"Fatal error - unsecure binary file: " + P(fixture, "libVantrel.so"),
                                  "Signature not valid/trusted", kUnsecure};
                   }},
        RejectCase{
            "TamperedProgram",
            [](InstallerTest& fixture) { std::ofstream(P(fixture, "VantrelZelt"), std::ios::app) << "!"; },
            [](InstallerTest& fixture) {
              return Lines{"Fatal error - unsecure binary file: " + P(fixture, "VantrelZelt"),
                           "Signature not valid/trusted", kUnsecure};
            }},
        RejectCase{"MissingSignature",
                   [](InstallerTest& fixture) { fs::remove(P(fixture, "libVantrel.so.p7s")); },
                   [](InstallerTest& fixture) {
                     return Lines{"Fatal error - unsecure binary file: " + P(fixture, "libVantrel.so"),
                                  "Signature not valid/trusted", kUnsecure};
                   }},
        RejectCase{"UnsignedUpdater", [](InstallerTest& fixture) { fs::remove(P(fixture, "VTOmaha.p7s")); },
                   [](InstallerTest& fixture) {
                     return Lines{"Fatal error - unsecure binary file: " + P(fixture, "VTOmaha"),
                                  "Signature not valid/trusted", kUnsecure};
                   }},
        // Links are refused whatever they lead to: a document (which needs no signature)
        // outside the payload, or a program whose bytes carry the signature.
        RejectCase{"LinkedAgreement",
                   [](InstallerTest& fixture) {
                     const fs::path outside = static_cast<PayloadRejected&>(fixture).root() / "secret.pdf";
                     WriteText(outside, "not for the installation");
                     fs::remove(P(fixture, "Vantrel License Agreement.pdf"));
                     fs::create_symlink(outside, P(fixture, "Vantrel License Agreement.pdf"));
                   },
                   [](InstallerTest& fixture) {
                     return Lines{
                         "Fatal error - unsecure binary file: " + P(fixture, "Vantrel License Agreement.pdf"),
                         "Symbolic link or special file refused", kUnsecure};
                   }},
        RejectCase{"LinkedEngine",
                   [](InstallerTest& fixture) {
                     const fs::path outside = static_cast<PayloadRejected&>(fixture).root() / "engine.so";
                     fs::rename(P(fixture, "libVantrel.so"), outside);
                     fs::create_symlink(outside, P(fixture, "libVantrel.so"));
                   },
                   [](InstallerTest& fixture) {
                     return Lines{"Fatal error - unsecure binary file: " + P(fixture, "libVantrel.so"),
                                  "Symbolic link or special file refused", kUnsecure};
                   }},
        // A second hard link gives the file a name outside the payload, through which its
        // content came or can still change: refused like a symbolic link.
        RejectCase{"HardLinkedAgreement",
                   [](InstallerTest& fixture) {
                     const fs::path outside = static_cast<PayloadRejected&>(fixture).root() / "secret.pdf";
                     WriteText(outside, "not for the installation");
                     fs::remove(P(fixture, "Vantrel License Agreement.pdf"));
                     fs::create_hard_link(outside, P(fixture, "Vantrel License Agreement.pdf"));
                   },
                   [](InstallerTest& fixture) {
                     return Lines{
                         "Fatal error - unsecure binary file: " + P(fixture, "Vantrel License Agreement.pdf"),
                         "Hard-linked file refused (it has more than one link)", kUnsecure};
                   }},
        RejectCase{"HardLinkedEngine",
                   [](InstallerTest& fixture) {
                     const fs::path outside = static_cast<PayloadRejected&>(fixture).root() / "engine.so";
                     fs::create_hard_link(P(fixture, "libVantrel.so"), outside);
                   },
                   [](InstallerTest& fixture) {
                     return Lines{"Fatal error - unsecure binary file: " + P(fixture, "libVantrel.so"),
                                  "Hard-linked file refused (it has more than one link)", kUnsecure};
                   }},
        RejectCase{"MissingAgreementAndForeignEngine",
                   [](InstallerTest& fixture) {
                     fs::remove(P(fixture, "Vantrel License Agreement.pdf"));
                     static_cast<PayloadRejected&>(fixture).Payload("libVantrel.so", "x", "foreign");
                   },
                   [](InstallerTest& fixture) {
                     return Lines{
                         "Fatal error - unsecure binary file: " + P(fixture, "libVantrel.so"),
                         "Unrecognized/alien signature",
                         "Fatal error - missing payload file: " + P(fixture, "Vantrel License Agreement.pdf"),
                         kUnsecure, kMissing};
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

// A real process holds the installed program as a running desktop program does.
class LockedProgram : public InstallerTest {
 protected:
  void Lock() {
    holder_ = StartChild(VANTREL_TOOLS_TEST_CHILD, {"lock", (installed() / "VantrelZelt").string()});
    for (int i = 0; i < 5000 && !platform::IsFileInUse(installed() / "VantrelZelt"); ++i) usleep(1000);
    ASSERT_TRUE(platform::IsFileInUse(installed() / "VantrelZelt"));
  }
  void TearDown() override { StopChild(holder_); }

  Lines LockedPass() {
    const std::string from = (payload() / "VantrelZelt").string();
    const std::string to = (installed() / "VantrelZelt").string();
    return {"Iterating to replace Program Files folder contents from 'Temp' folder",
            "   Program Files folder is: " + installed().string(),
            "Failed to copy, GetLastError returns 26",
            "Failed to copy  " + from + " to " + to + ", trying to delete target...",
            "Unable to delete.",
            "Failed to copy  " + from + " to " + to + ", breaking out of loop",
            "Relevant modules count is: 0"};
  }

  pid_t holder_ = -1;
};

TEST_F(LockedProgram, PassesRetryUntilTheProgramLetsGo) {
  Lock();
  // The program exits while the installer waits after its second pass.
  sleeper_.onSleep = [this](size_t count, int) {
    if (count == 2) {
      StopChild(holder_);
      holder_ = -1;
    }
  };
  EXPECT_EQ(Run({"5", "8"}), 16) << "the failed pass stays recorded";
  EXPECT_EQ(sleeper_.sleeps, (std::vector<int>{10, 10, 3}));

  Lines body = Body();
  auto start = std::find(body.begin(), body.end(), "Version location made under 'Temp'") + 1;
  Lines expected = LockedPass();
  Lines second = LockedPass();
  expected.insert(expected.end(), second.begin(), second.end());
  expected.push_back("Iterating to replace Program Files folder contents from 'Temp' folder");
  ASSERT_GE(body.end() - start, static_cast<long>(expected.size()));
  EXPECT_EQ(Lines(start, start + static_cast<long>(expected.size())), expected);
  EXPECT_NE(std::find(body.begin(), body.end(),
                      "Copied all relevant modules (3) to Program Files folder from 'Temp', so breaking"),
            body.end());

  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "new engine");
  EXPECT_EQ(platform::ReadFileVersion(installed() / "VantrelZelt")->ToString(), "3.1.2.4");
  EXPECT_EQ(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv"), "3.1.2.4");
  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].text, "Update of VantrelZelt to version 8.1.2.4 was unsuccessful. Error code 16");
  EXPECT_EQ(box_.shown[0].icon, MessageIcon::kExclamation);
}

// Payload files swapped while the installer waits between passes (unsigned bytes beside
// the old signatures) are not installed: every step installs the copy that was verified.
TEST_F(LockedProgram, FilesSwappedDuringTheWaitAreNotInstalled) {
  fs::create_directory(root() / "tmp");
  platform::ScopedEnv temp("TMPDIR", (root() / "tmp").string());
  Lock();
  sleeper_.onSleep = [this](size_t count, int) {
    if (count != 1) return;
    WriteText(payload() / "libVantrel.so", "swapped engine");
    WriteText(payload() / "VantrelZelt", "swapped program");
    StopChild(holder_);
    holder_ = -1;
  };
  EXPECT_EQ(Run({"5", "8"}), 16) << "only the failed first pass is recorded";
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "new engine");
  EXPECT_EQ(platform::ReadFileVersion(installed() / "VantrelZelt")->ToString(), "3.1.2.4");
  EXPECT_EQ(ReadText(installed() / "Temp" / "3.1.2.4" / "libVantrel.so"), "new engine");
  EXPECT_EQ(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv"), "3.1.2.4");
  EXPECT_TRUE(fs::is_empty(root() / "tmp")) << "the private copy is gone with the run";
}

TEST_F(LockedProgram, FilesStillLockedAfterTenPassesLeaveTheRegistryAlone) {
  Lock();
  EXPECT_EQ(Run({"5", "8"}), 17);
  std::vector<int> expectedSleeps(10, 10);
  expectedSleeps.push_back(3);
  EXPECT_EQ(sleeper_.sleeps, expectedSleeps);
  Lines body = Body();
  EXPECT_EQ(std::count(body.begin(), body.end(), "Unable to delete."), 10);
  EXPECT_NE(std::find(body.begin(), body.end(), "Error - cannot update locked program files."), body.end());
  EXPECT_FALSE(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv").has_value());
  EXPECT_EQ(platform::ReadFileVersion(installed() / "VantrelZelt")->ToString(), "2.0.0.0");
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "old engine") << "the pass ends at the locked file";
}

TEST_F(InstallerTest, AFailedBackupStopsBeforeAnyInstalledFileIsReplaced) {
  WriteText(installed() / "Previous", "a file where the backup folder belongs");
  EXPECT_EQ(Run({"5", "8"}), 11);
  Lines body = Body();
  const Lines tail(body.end() - 3, body.end());
  EXPECT_EQ(tail, (Lines{"Error creating subfolder 'PREVIOUS' under 'Program Files folder'",
                         "Previous version saved ",
                         "Error - the installed files could not be saved; nothing was replaced."}));
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "old engine");
  EXPECT_FALSE(fs::exists(installed() / "Temp"));
  EXPECT_FALSE(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv").has_value());
  EXPECT_EQ(box_.shown.at(0).text,
            "Update of VantrelZelt to version 8.1.2.4 was unsuccessful. Error code 11");
}

TEST_F(InstallerTest, ReadOnlyInstalledFileIsMadeWritableAndReplaced) {
  fs::permissions(installed() / "libVantrel.so", fs::perms(0444));
  EXPECT_EQ(Run({"5", "8"}), 0);
  Lines body = Body();
  EXPECT_NE(std::find(body.begin(), body.end(),
                      "Advisory - removed read-only status of: " + (installed() / "libVantrel.so").string()),
            body.end());
  EXPECT_EQ(ReadText(installed() / "libVantrel.so"), "new engine");
}

TEST_F(InstallerTest, AddinFilesNeedTheSignatureToo) {
  fs::path addins = root() / "opt" / "Vantrel Excel Add-in v1" / "";
  fs::create_directory(addins);
  Payload("VantrelExcelAddin.xlam", "new add-in");
  Payload("By Selection.xlsx", "tampered later");
  std::ofstream(payload() / "By Selection.xlsx", std::ios::app) << "!";
  // "In Place.xlsx" is not in the payload at all.

  EXPECT_EQ(Run({"5", "8"}), 18);
  Lines body = Body();
  const std::string p = payload().string() + "/";
  const Lines expected = {
      "Confirmed Excel Collab folder is present: " + addins.string(),
      "Iterating to replace Excel Collab files...",
      "Fatal error - unsecure binary file: " + p + "By Selection.xlsx",
      "Signature not valid/trusted",
      "Error finding or copying In Place.xlsx. Is file open in Excel?",
      "Copied " + p + "VantrelExcelAddin.xlam to " + addins.string() + "VantrelExcelAddin.xlam successfully",
  };
  EXPECT_EQ(Lines(body.end() - static_cast<long>(expected.size()), body.end()), expected);
  EXPECT_EQ(ReadText(addins / "VantrelExcelAddin.xlam"), "new add-in");
  EXPECT_FALSE(fs::exists(addins / "By Selection.xlsx"));
  EXPECT_EQ(ClientValue(std::string(kClients) + "\\" + kGuidA, "pv"), "3.1.2.4")
      << "program files were replaced";
}

} // namespace
} // namespace vantrel::update::testing
