/*
 * Checks signature verification, signer pinning and the loading of their settings against real
 * files and openssl signatures. The certificates are made once and shared by all tests through a
 * static fixture, while each test writes its files into a temporary folder of its own. Most tests
 * make a file, sign it as one of the fixture's signers, then ask separately whether the signature
 * verifies and whether its signer is pinned.
 */
#include "platform/signature/code_signature.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/registry/registry.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/signing_fixture.h"

namespace vantrel::platform {
namespace {

class CodeSignature : public ::testing::Test {
 protected:
  // Making the keys and certificates runs openssl several times, so the suite does it once; the
  // constructor throws when a command fails.
  static void SetUpTestSuite() { signing_ = std::make_unique<SigningFixture>(); }
  static void TearDownTestSuite() { signing_.reset(); }

  // Pins the publisher alone, though the trust store's CA also certified the foreign signer; the
  // two checks can therefore disagree.
  CodeSigningSettings Settings() const {
    return {{signing_->Thumbprint("publisher")}, signing_->TrustStore()};
  }

  // An empty signer leaves the file without a .p7s beside it.
  std::filesystem::path MakeFile(const std::string& name, const std::string& signer) {
    std::filesystem::path file = dir_.path() / name;
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the E of
    // ELF would join \x7F. The temporary stream closes at the semicolon, so openssl reads the
    // whole file.
    std::ofstream(file, std::ios::binary) << "\x7F"
                                             "ELF program bytes "
                                          << name;
    if (!signer.empty()) signing_->Sign(file, signer);
    return file;
  }

  static std::unique_ptr<SigningFixture> signing_;
  TempDir dir_;
};

std::unique_ptr<SigningFixture> CodeSignature::signing_;

TEST_F(CodeSignature, PublisherSignatureIsTrustedAndPinned) {
  auto file = MakeFile("libVantrel.so", "publisher");
  EXPECT_TRUE(IsTrustedSignature(file, Settings()));
  EXPECT_EQ(GetSignerThumbprint(file), signing_->Thumbprint("publisher"));
  EXPECT_TRUE(IsPinnedThumbprint(GetSignerThumbprint(file), Settings()));
}

TEST_F(CodeSignature, ForeignSignerIsTrustedButNotPinned) {
  auto file = MakeFile("libVantrel.so", "foreign");
  EXPECT_TRUE(IsTrustedSignature(file, Settings()));
  EXPECT_EQ(GetSignerThumbprint(file), signing_->Thumbprint("foreign"));
  EXPECT_FALSE(IsPinnedThumbprint(GetSignerThumbprint(file), Settings()));
}

TEST_F(CodeSignature, UntrustedTamperedOrMissingSignaturesFail) {
  auto rogue = MakeFile("rogue", "rogue");
  EXPECT_FALSE(IsTrustedSignature(rogue, Settings()));
  EXPECT_EQ(GetSignerThumbprint(rogue), signing_->Thumbprint("rogue")) << "read even when not trusted";

  // The signature is detached, so the appended byte changes the file while its .p7s still covers
  // the old contents.
  auto tampered = MakeFile("tampered", "publisher");
  std::ofstream(tampered, std::ios::app) << "!";
  EXPECT_FALSE(IsTrustedSignature(tampered, Settings()));

  auto unsigned_file = MakeFile("unsigned", "");
  EXPECT_FALSE(IsTrustedSignature(unsigned_file, Settings()));
  EXPECT_EQ(GetSignerThumbprint(unsigned_file), "");

  auto garbage = MakeFile("garbage", "");
  std::ofstream(garbage.string() + ".p7s") << "not a signature";
  EXPECT_FALSE(IsTrustedSignature(garbage, Settings()));
  EXPECT_EQ(GetSignerThumbprint(garbage), "");

  EXPECT_FALSE(IsTrustedSignature("", Settings()));
}

TEST_F(CodeSignature, PinnedListComparesIgnoringCase) {
  CodeSigningSettings settings{{"ab12", "CD34"}, {}};
  EXPECT_TRUE(IsPinnedThumbprint("AB12", settings));
  EXPECT_TRUE(IsPinnedThumbprint("cd34", settings));
  EXPECT_FALSE(IsPinnedThumbprint("AB1", settings));
  // An unsigned file yields an empty thumbprint, which must match no pin.
  EXPECT_FALSE(IsPinnedThumbprint("", settings));
}

TEST_F(CodeSignature, SettingsComeFromTheMachineHiveElseBuiltIn) {
  // Set before the first Load, so the still empty folder stands in for the registry and the
  // built-in list applies.
  ScopedEnv registry("VANTREL_REGISTRY_DIR", dir_.path().string());
  CodeSigningSettings defaults = CodeSigningSettings::Load();
  EXPECT_EQ(defaults.thumbprints, BuiltInPublisherThumbprints());
  EXPECT_EQ(defaults.thumbprints.size(), 3u);
  EXPECT_TRUE(defaults.trustStore.empty());

  auto key = RegistryKey::Create(RegistryHive::kLocalMachine, "SOFTWARE\\WOW6432Node\\Vantrel\\CodeSigning");
  ASSERT_TRUE(key.has_value());
  // Both separators and stray spaces are mixed here; the entries come out trimmed, in order and
  // with their case kept.
  key->SetString("Thumbprints", " AA11; bb22,CC33 ");
  key->SetString("TrustStore", "/etc/vantrel/ca.pem");
  CodeSigningSettings configured = CodeSigningSettings::Load();
  EXPECT_EQ(configured.thumbprints, (std::vector<std::string>{"AA11", "bb22", "CC33"}));
  EXPECT_EQ(configured.trustStore, std::filesystem::path("/etc/vantrel/ca.pem"));
}

} // namespace
} // namespace vantrel::platform
