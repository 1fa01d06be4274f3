#include "app/ui/about/about_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ui/about/sys_info.h"
#include "platform/signature/code_signature.h"
#include "tests/platform/signing_fixture.h"

namespace vantrel::ui {
namespace {

std::vector<std::string> InfoLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

SystemInfoFacts AboutPlainFacts() {
  SystemInfoFacts facts;
  facts.versionText = "8.3.5.31";
  facts.buildTimeText = "Tue Oct 20 12:00:00 2026";
  facts.localeName = "en_GB.UTF-8";
  facts.operatingSystem = "Debian GNU/Linux 12 - Linux 6.1.0 x86_64, 64-bit (16.0 GB)";
  facts.processor = "Example CPU (8 x 2400 MHz)";
  facts.memoryTotal = 16ull << 30;
  facts.memoryAvailable = 8ull << 30;
  facts.freeSpaceText = "10.0 GB";
  facts.tempFolder = "/tmp/Vantrel/";
  facts.tempFolderWritable = true;
  return facts;
}

TEST(SystemInfoText, PlainLinesInOrder) {
  EXPECT_EQ(InfoLines(BuildSystemInfoText(AboutPlainFacts())),
            (std::vector<std::string>{
                "Version 8.3.5.31 (64-bit) Tue Oct 20 12:00:00 2026", "Region: en_GB.UTF-8",
                "Operating System: Debian GNU/Linux 12 - Linux 6.1.0 x86_64, 64-bit (16.0 GB)",
                "Processor: Example CPU (8 x 2400 MHz)", "Memory: 16384 MB total, 8192 MB available",
                "Free disk space: 10.0 GB", "Temporary folder:  /tmp/Vantrel/", "Valid folder"}));
}

TEST(SystemInfoText, SettingsAndDriversAddTheirLinesInPlace) {
  SystemInfoFacts facts = AboutPlainFacts();
  facts.updateClientVersion = "8,3,0,0";
  facts.multiThread = true;
  facts.optimizePerformance = true;
  facts.reportWarnings = true;
  facts.sqliteDriver = true;
  facts.devartDriver = true;
  facts.useSqlite = 2;
  facts.tempFolderWritable = false;
  const std::vector<std::string> lines = InfoLines(BuildSystemInfoText(facts));
  const std::vector<std::string> added(lines.begin() + 5, lines.end());
  EXPECT_EQ(added, (std::vector<std::string>{
                       "Omaha Version: 8,3,0,0", "Multi-core processing is enabled",
                       "Optimized performance logic is enabled", "User diagnostics are enabled",
                       "SQLite3 ODBC Driver is available", "Devart ODBC Driver is active",
                       "Free disk space: 10.0 GB", "Temporary folder:  /tmp/Vantrel/", "READ-ONLY folder"}));
}

TEST(SystemInfoText, DebugKeysAddSignatureProductIdMemoryAndModules) {
  SystemInfoFacts facts = AboutPlainFacts();
  facts.debugKeys = true;
  facts.signatureText = "The file \"VantrelZelt\" is signed and the signature was verified.";
  facts.installedProductId = "{0123}";
  facts.peakMemoryKb = 3 * 1024 + 1000; // 3 MB and a part
  facts.modules.push_back(
      {"libVantrel.so", "/work/libVantrel.so", {{"FileVersion", "14.3.5.31"}}, std::nullopt});
  const std::vector<std::string> lines = InfoLines(BuildSystemInfoText(facts));
  const std::vector<std::string> added(lines.begin() + 5, lines.end());
  const std::string signing = "Code Signing:  " + facts.signatureText;
  EXPECT_EQ(added, (std::vector<std::string>{signing, "Installed Product ID:  {0123}", "Memory usage: 3 MB",
                                             "Free disk space: 10.0 GB", "Temporary folder:  /tmp/Vantrel/",
                                             "Valid folder", "Module: libVantrel.so",
                                             "FileVersion: 14.3.5.31", "Location: /work/libVantrel.so"}));
}

TEST(SignatureMessage, NotSignedPresentButNotTrustedOrVerified) {
  const platform::SigningFixture signing;
  const platform::TempDir dir;
  const platform::CodeSigningSettings settings{{signing.Thumbprint("publisher")}, signing.TrustStore()};
  const auto file = [&dir](const std::string& name) {
    const std::filesystem::path path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << "program bytes of " << name;
    return path;
  };
  EXPECT_EQ(SignatureMessage(file("VantrelZelt"), settings), "The file \"VantrelZelt\" is not signed.");
  const auto ours = file("libVantrel.so");
  signing.Sign(ours, "publisher");
  EXPECT_EQ(SignatureMessage(ours, settings),
            "The file \"libVantrel.so\" is signed and the signature was verified.");
  // A signer the trust store does not hold, and a file changed after signing.
  const auto rogue = file("rogue");
  signing.Sign(rogue, "rogue");
  EXPECT_EQ(SignatureMessage(rogue, settings), "The signature is present, but not trusted.");
  std::ofstream(ours, std::ios::app) << "!";
  EXPECT_EQ(SignatureMessage(ours, settings), "The signature is present, but not trusted.");
}

TEST(SystemInfoText, ModuleTimesFarFromTheProgramsAreMarked) {
  const std::time_t program = 1'800'000'000;
  const std::time_t hour = 3600;
  EXPECT_FALSE(IsModuleTimeOff(program, program - (3 * 24 + 2) * hour)); // 3 days 2 hours
  EXPECT_TRUE(IsModuleTimeOff(program, program - 5 * hour));
  EXPECT_TRUE(IsModuleTimeOff(program, program + 5 * hour));
  EXPECT_FALSE(IsModuleTimeOff(program, program - 4 * hour));
  const ModuleFacts module{"VantrelZelt", "/w/VantrelZelt", {}, program - 5 * hour};
  EXPECT_TRUE(FormatModuleInfo(module, program, false).ends_with("***"));
  EXPECT_FALSE(FormatModuleInfo(module, program - 5 * hour, false).ends_with("***"));
}

TEST(UpdateClientVersion, FourNumbersTheFirstReducedAboveThirteen) {
  EXPECT_EQ(FormatUpdateClientVersion("14.3", ","), "8,3,0,0");
  EXPECT_EQ(FormatUpdateClientVersion("14.3.5.31", "."), "8.3.5.31");
  EXPECT_EQ(FormatUpdateClientVersion("8.3.1", "."), "8.3.1.0");
  EXPECT_EQ(FormatUpdateClientVersion("9.9.9.9.9", "."), "9.9.9.9.9");
  EXPECT_EQ(FormatUpdateClientVersion("", "."), "");
}

TEST(DebugKeysGesture, CompletesOnlyArmedAndWithinTwoSeconds) {
  struct Case {
    const char* name;
    bool armed;
    std::uint64_t secondAt;
    bool enabled;
  } cases[] = {{"armed, 1999 ms", true, 1999, true},
               {"armed, 2000 ms", true, 2000, false},
               {"not armed", false, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DebugKeysGesture gesture;
    EXPECT_FALSE(gesture.OnRightDoubleClick(true, 10'000));
    if (c.armed) gesture.OnInfoClick(true);
    EXPECT_EQ(gesture.OnRightDoubleClick(true, 10'000 + c.secondAt), c.enabled);
  }
}

TEST(DebugKeysGesture, AFailedTryStartsOverAndClicksElsewhereDoNothing) {
  DebugKeysGesture gesture;
  gesture.OnInfoClick(true); // not started: no arming
  EXPECT_FALSE(gesture.OnRightDoubleClick(true, 0));
  gesture.OnInfoClick(false);                           // outside the field
  EXPECT_FALSE(gesture.OnRightDoubleClick(false, 100)); // outside the notice: nothing
  EXPECT_FALSE(gesture.OnRightDoubleClick(true, 200));  // not armed: both marks cleared
  EXPECT_FALSE(gesture.OnRightDoubleClick(true, 5000)); // starts again
  gesture.OnInfoClick(true);
  EXPECT_TRUE(gesture.OnRightDoubleClick(true, 6000));
}

TEST(SysInfo, DescribesTheDistributionKernelAndMemory) {
  platform::SystemFacts facts;
  facts.osDescription = "Linux 6.1.0-18-amd64 x86_64";
  facts.physicalMemoryTotal = 17'112'760'320; // 15.94 GB
  CSysInfo info;
  EXPECT_EQ(info.GetWindowsVersion(), "64-bit (0.0 GB)");
  info.SetDescription(
      facts, DistributionName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"));
  EXPECT_EQ(info.GetWindowsVersion(),
            "Debian GNU/Linux 12 (bookworm) - Linux 6.1.0-18-amd64 x86_64, 64-bit (15.9 GB)");
  EXPECT_EQ(DistributionName("NAME=Arch\n"), "Arch");
  EXPECT_EQ(DistributionName("ID=x\n"), "");
}

TEST(SupportMail, SubjectAndBodyNameVersionSystemAndRegion) {
  EXPECT_EQ(SupportMailSubject("Vantrel Zelt", "8.3.5.31"), "Vantrel Zelt v8.3.5.31, 64-bit");
  EXPECT_EQ(SupportMailBody("Linux 6.1", "de_DE.UTF-8"), "Operating System: Linux 6.1\nRegion: de_DE.UTF-8");
}

} // namespace
} // namespace vantrel::ui
