// An installation of "Vantrel Zelt V8" with its program, engine and agreement, a signed
// payload beside a signed updater, and the update client's entry, all in a temp folder.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>

#include "platform/folders/known_folders.h"
#include "platform/registry/registry.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/signing_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/tools/tool_test_support.h"
#include "tools/updater/installer.h"

namespace vantrel::update::testing {

inline constexpr const char* kGuidA = "{11111111-2222-3333-4444-555555555555}";
inline constexpr const char* kGuidB = "{22222222-2222-3333-4444-555555555555}";
inline constexpr const char* kClients = "SOFTWARE\\WOW6432Node\\Vantrel\\Update\\Clients";

class InstallerTest : public ::testing::Test {
 protected:
  // Certificates and the signed payload are made once per suite (the openssl command is
  // slow); each test copies the payload.
  static void SetUpTestSuite() {
    signing_ = std::make_unique<platform::SigningFixture>();
    publisher_ = signing_->Thumbprint("publisher");
    template_ = std::make_unique<platform::TempDir>();
    const fs::path t = template_->path();
    WriteText(t / "VTOmaha", "the updater");
    VersionedChild(t / "VantrelZelt", {3, 1, 2, 4});
    WriteText(t / "libVantrel.so", "new engine");
    WriteText(t / "libVantrelKor.so", "korean texts"); // the installation has no Korean library
    for (const char* name : {"VTOmaha", "VantrelZelt", "libVantrel.so", "libVantrelKor.so"}) {
      signing_->Sign(t / name, "publisher");
    }
    WriteText(t / "Vantrel License Agreement.pdf", "new agreement");
  }
  static void TearDownTestSuite() {
    template_.reset();
    signing_.reset();
  }

  void SetUp() override {
    for (const char* folder : {"registry", "docs", "docs/Vantrel", "opt"})
      fs::create_directory(root() / folder);
    fs::copy(template_->path(), payload());
    auto signing = platform::RegistryKey::Create(platform::RegistryHive::kLocalMachine,
                                                 "SOFTWARE\\WOW6432Node\\Vantrel\\CodeSigning");
    signing->SetString("Thumbprints", publisher_);
    signing->SetString("TrustStore", signing_->TrustStore().string());

    fs::create_directory(installed());
    VersionedChild(installed() / "VantrelZelt", {2, 0, 0, 0});
    WriteText(installed() / "libVantrel.so", "old engine");
    WriteText(installed() / "Vantrel License Agreement.pdf", "old agreement");

    Payload("VTOmaha", "the updater");
    VersionedChild(payload() / "VantrelZelt", {3, 1, 2, 4});
    signing_->Sign(payload() / "VantrelZelt", "publisher");
    Payload("libVantrel.so", "new engine");
    Payload("libVantrelKor.so", "korean texts"); // the installation has no Korean library
    WriteText(payload() / "Vantrel License Agreement.pdf", "new agreement");

    SetClient(kGuidA, "vantrel zelt v8");
  }

  fs::path root() const { return dir_.path(); }
  fs::path installed() const { return root() / "opt" / "Vantrel Zelt V8" / ""; }
  fs::path payload() const { return root() / "payload"; }
  fs::path updater() const { return payload() / "VTOmaha"; }
  fs::path logPath() const { return root() / "docs" / "Vantrel" / "VTOmaha.log"; }

  // A payload file with the publisher's (or another) signature.
  void Payload(const std::string& name, const std::string& content, const std::string& signer = "publisher") {
    WriteText(payload() / name, content);
    if (!signer.empty()) signing_->Sign(payload() / name, signer);
  }

  void SetClient(const std::string& guid, const std::string& name) {
    platform::RegistryKey::Create(platform::RegistryHive::kLocalMachine, std::string(kClients) + "\\" + guid)
        ->SetString("name", name);
  }

  std::optional<std::string> ClientValue(const std::string& keyPath, const std::string& name) {
    auto key = platform::RegistryKey::Open(platform::RegistryHive::kLocalMachine, keyPath);
    return key ? key->GetString(name) : std::nullopt;
  }

  int Run(const std::vector<std::string>& arguments) {
    return RunInstaller(arguments, {sleeper_, box_, updater()});
  }

  // The log without its two header lines.
  std::vector<std::string> Body() {
    std::vector<std::string> lines = LogMessages(logPath());
    EXPECT_GE(lines.size(), 2u);
    return lines.size() < 2 ? lines : std::vector<std::string>(lines.begin() + 2, lines.end());
  }

  static void SetModified(const fs::path& path, std::time_t time) {
    const timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  static std::unique_ptr<platform::SigningFixture> signing_;
  static std::unique_ptr<platform::TempDir> template_;
  static std::string publisher_;
  platform::TempDir dir_;
  platform::ScopedEnv registry_{"VANTREL_REGISTRY_DIR", (dir_.path() / "registry").string()};
  platform::ScopedEnv docs_{"VANTREL_COMMON_DOCS", (dir_.path() / "docs").string()};
  platform::ScopedEnv install_{"VANTREL_INSTALL_ROOT", (dir_.path() / "opt").string()};
  RecordingSleeper sleeper_;
  RecordingMessageBox box_;
};

inline std::unique_ptr<platform::SigningFixture> InstallerTest::signing_;
inline std::unique_ptr<platform::TempDir> InstallerTest::template_;
inline std::string InstallerTest::publisher_;

} // namespace vantrel::update::testing
