/*
 * Checks a registry kept in JSON hive files, both through RegistryKey and by reading or
 * overwriting the files directly. The fixture points VANTREL_REGISTRY_DIR at a temporary folder of
 * its own, so a test begins without hives and shares none with the machine. Several tests hold a
 * key open while its hive changes through another key or on disk, because an open key has to
 * follow the file's present state.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

constexpr auto kMachine = RegistryHive::kLocalMachine;

class Registry : public ::testing::Test {
 protected:
  // Must be declared before registryDir_, which reads its path while being constructed;
  // destruction runs in reverse, so the folder outlasts the variable that names it.
  TempDir dir_;
  ScopedEnv registryDir_{"VANTREL_REGISTRY_DIR", dir_.path().string()};
};

TEST_F(Registry, HivesLiveInTheOverrideFolderElseTheirDefaults) {
  EXPECT_EQ(RegistryHivePath(kMachine), dir_.path() / "local_machine.json");
  EXPECT_EQ(RegistryHivePath(RegistryHive::kCurrentUser), dir_.path() / "current_user.json");
  // While the fixture's override is set, both paths lie in dir_, so it has to be out of the way
  // before the defaults can show.
  ScopedEnv unset("VANTREL_REGISTRY_DIR", std::nullopt);
  ScopedEnv config("XDG_CONFIG_HOME", "/home/planner/.cfg");
  // Only the current user's hive follows XDG_CONFIG_HOME; the machine's stays under /etc.
  EXPECT_EQ(RegistryHivePath(kMachine), std::filesystem::path("/etc/vantrel/registry.json"));
  EXPECT_EQ(RegistryHivePath(RegistryHive::kCurrentUser),
            std::filesystem::path("/home/planner/.cfg/vantrel/registry.json"));
}

TEST_F(Registry, ValuesRoundTripAndNamesIgnoreCase) {
  auto key = RegistryKey::Create(kMachine, "SOFTWARE\\WOW6432Node\\Vantrel\\Vantrel Zelt V8");
  ASSERT_TRUE(key.has_value());
  ASSERT_TRUE(key->SetString("InstallFolder", "/opt/vantrel/Vantrel Zelt V8/"));
  // Above 2147483647, the largest signed 32-bit number, so a value stored or read as signed would
  // not come back the same.
  ASSERT_TRUE(key->SetDword("Count", 4000000000u));

  // Besides the changed case, the trailing backslash must not count as a further, empty key name.
  auto other = RegistryKey::Open(kMachine, "software\\wow6432node\\VANTREL\\Vantrel Zelt v8\\");
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->GetString("installfolder"), "/opt/vantrel/Vantrel Zelt V8/");
  EXPECT_EQ(other->GetDword("COUNT"), 4000000000u);
  EXPECT_FALSE(other->GetString("Count").has_value()) << "a number is not a string";
  EXPECT_FALSE(other->GetDword("InstallFolder").has_value());
  EXPECT_FALSE(other->GetString("Missing").has_value());

  // Another spelling of a name replaces the value instead of adding a second one.
  ASSERT_TRUE(other->SetString("INSTALLFOLDER", "/elsewhere/"));
  EXPECT_EQ(key->GetString("InstallFolder"), "/elsewhere/");
  std::ifstream file(RegistryHivePath(kMachine));
  std::stringstream text;
  text << file.rdbuf();
  // The name keeps the spelling it was first written with; only the value under it changes.
  EXPECT_NE(text.str().find("\"InstallFolder\""), std::string::npos);
  EXPECT_EQ(text.str().find("INSTALLFOLDER"), std::string::npos);
}

TEST_F(Registry, MissingKeysAndHivesOpenToNothing) {
  EXPECT_FALSE(RegistryKey::Open(kMachine, "SOFTWARE").has_value()) << "no hive file yet";
  // Creates the hive file and the parent key along with A, so the next two lookups fail for the
  // missing B and for the separate user hive, not for want of a file.
  ASSERT_TRUE(RegistryKey::Create(kMachine, "SOFTWARE\\A").has_value());
  EXPECT_FALSE(RegistryKey::Open(kMachine, "SOFTWARE\\B").has_value());
  EXPECT_FALSE(RegistryKey::Open(RegistryHive::kCurrentUser, "SOFTWARE\\A").has_value());
  EXPECT_TRUE(RegistryKey::Open(kMachine, "").has_value()) << "the hive's root";
}

TEST_F(Registry, SubkeysAreListedByNameIgnoringCase) {
  for (const char* name : {"{b}", "{C}", "{a}", "Zeta", "alpha"}) {
    ASSERT_TRUE(RegistryKey::Create(kMachine, std::string("Clients\\") + name).has_value());
  }
  auto clients = RegistryKey::Open(kMachine, "Clients");
  ASSERT_TRUE(clients.has_value());
  // Plain byte order would put "Zeta" before "alpha" and "{C}" before "{a}". With case ignored the
  // letters decide, and "{" (0x7B) still sorts after "z" (0x7A).
  EXPECT_EQ(clients->SubkeyNames(), (std::vector<std::string>{"alpha", "Zeta", "{a}", "{b}", "{C}"}));
}

TEST_F(Registry, ADamagedHiveIsNeitherReadNorOverwritten) {
  ASSERT_TRUE(RegistryKey::Create(kMachine, "SOFTWARE").has_value());
  // Opened while the hive is still whole, so that reads and writes through an existing key can be
  // tried after the damage.
  auto key = RegistryKey::Open(kMachine, "SOFTWARE");
  {
    // The inner block closes the stream, which puts the cut-off text on disk before the next line
    // reads it.
    std::ofstream damaged(RegistryHivePath(kMachine), std::ios::trunc);
    damaged << "{\"keys\": {";
  }
  EXPECT_FALSE(RegistryKey::Open(kMachine, "SOFTWARE").has_value());
  EXPECT_FALSE(key->GetString("x").has_value());
  EXPECT_FALSE(key->SetString("x", "y"));
  EXPECT_FALSE(RegistryKey::Create(kMachine, "Other").has_value());
  std::ifstream file(RegistryHivePath(kMachine));
  std::stringstream text;
  text << file.rdbuf();
  // A refused write must leave the broken text byte for byte, not replace it with a new hive
  // holding only the latest value.
  EXPECT_EQ(text.str(), "{\"keys\": {");
}

// Reads the hive past RegistryKey, so a comparison before and after a call notices any changed
// byte. A file that cannot be opened gives an empty string.
std::string HiveText() {
  std::ifstream file(RegistryHivePath(kMachine));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Depth counts the key names in the path: KeyPath(3) gives K\K\K.
std::string KeyPath(size_t depth) {
  std::string path = "K";
  for (size_t i = 1; i < depth; ++i) path += "\\K";
  return path;
}

// Text that JSON cannot hold and paths deeper than keys nest are refused with false; the
// hive stays as it was and the next writer is not held up (the writers' lock is free).
TEST_F(Registry, WritesThatCannotBeStoredAreRefused) {
  auto key = RegistryKey::Create(kMachine, "SOFTWARE");
  ASSERT_TRUE(key.has_value());
  ASSERT_TRUE(key->SetString("Name", "kept"));
  const std::string before = HiveText();
  // 0xE9 announces a three-byte UTF-8 sequence, but the string ends there.
  EXPECT_FALSE(key->SetString("Name", "caf\xE9"));
  EXPECT_FALSE(key->SetString("Name", "\xED\xA0\x80")); // an encoded surrogate
  // Names are held to the same rule as values: 0xFF occurs nowhere in UTF-8, and 0xC3 below lacks
  // its second byte.
  EXPECT_FALSE(key->SetString("N\xFF", "x"));
  EXPECT_FALSE(key->SetDword("N\xC3", 1));
  // An overlong two-byte form of "/", which UTF-8 forbids.
  EXPECT_FALSE(RegistryKey::Create(kMachine, "SOFTWARE\\\xC0\xAF").has_value());
  // One level more than the 512 that are stored further down, so the pair pins the limit from both
  // sides.
  EXPECT_FALSE(RegistryKey::Create(kMachine, KeyPath(513)).has_value());
  EXPECT_EQ(HiveText(), before);
  EXPECT_EQ(key->GetString("Name"), "kept");
  std::thread other([] { EXPECT_TRUE(RegistryKey::Create(kMachine, "After").has_value()); });
  other.join();
  // The deepest path keys can have is stored and read back.
  auto deepest = RegistryKey::Create(kMachine, KeyPath(512));
  ASSERT_TRUE(deepest.has_value());
  ASSERT_TRUE(deepest->SetString("Leaf", "ok"));
  EXPECT_EQ(RegistryKey::Open(kMachine, KeyPath(512))->GetString("Leaf"), "ok");
}

// A hive nested far deeper than keys make it is neither read nor overwritten: reading it
// must not exhaust the stack, writing it not time nor memory.
TEST_F(Registry, AnOverDeepHiveIsRefused) {
  ASSERT_TRUE(RegistryKey::Create(kMachine, "SOFTWARE").has_value());
  auto key = RegistryKey::Open(kMachine, "SOFTWARE");
  for (size_t depth : {size_t{2000}, size_t{300000}}) {
    SCOPED_TRACE(depth);
    // The brackets balance and the text is well-formed JSON, so only its depth can be the ground
    // for refusing it.
    const std::string deep = "{\"keys\": {\"SOFTWARE\": {\"values\": {\"x\": " + std::string(depth, '[') +
                             std::string(depth, ']') + "}}}}";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before Open reads it.
    std::ofstream(RegistryHivePath(kMachine), std::ios::trunc) << deep;
    EXPECT_FALSE(RegistryKey::Open(kMachine, "SOFTWARE").has_value());
    EXPECT_FALSE(key->GetString("x").has_value());
    EXPECT_FALSE(key->SetString("y", "z"));
    EXPECT_EQ(HiveText(), deep);
  }
}

// The writers use different keys but one hive file, so each write has to keep what the others
// stored in between. Were two to read the same state and both write it back, the later would erase
// the earlier's value, and one of the 6 * 15 = 90 would be missing.
TEST_F(Registry, ConcurrentWritersLoseNoValue) {
  constexpr int kWriters = 6;
  constexpr int kValuesEach = 15;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([w] {
      auto key = RegistryKey::Create(kMachine, "Shared\\Writer" + std::to_string(w));
      // If Create gave no key, the loop writes nothing and the check after the joins reports that
      // writer.
      for (int i = 0; key && i < kValuesEach; ++i)
        key->SetDword("v" + std::to_string(i), static_cast<uint32_t>(i));
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int w = 0; w < kWriters; ++w) {
    auto key = RegistryKey::Open(kMachine, "Shared\\Writer" + std::to_string(w));
    ASSERT_TRUE(key.has_value()) << w;
    for (int i = 0; i < kValuesEach; ++i) EXPECT_EQ(key->GetDword("v" + std::to_string(i)), uint32_t(i));
  }
}

} // namespace
} // namespace vantrel::platform
