/*
 * Checks how a language module's resource record becomes texts, and the helpers around it that
 * open a library, find its file and list the placeholders of a format. A record is read whole or
 * refused with a reason, so one bad entry leaves no texts at all. The file tests work in temporary
 * folders of their own.
 */
#include "platform/language/language_module.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

TEST(LanguageModuleTest, ARecordIsReadOnlyWhenEveryPartOfItCanBeUsed) {
  const VantrelResourceEntry strings[] = {{100, 0, "Open %s"}, {101, 0, "Close"}};
  const VantrelResourceEntry twice[] = {{100, 0, "a"}, {100, 0, "b"}};
  const VantrelResourceEntry badText[] = {{100, 0, "bad \xff"}};
  const VantrelResourceEntry nullText[] = {{100, 0, nullptr}};
  const VantrelResourceEntry dialogs[] = {{209, 1510, "List"}};
  // Each table gives its kind, its entry count and its entries; kind 1 is read as strings and kind
  // 2 as dialog texts. The counts must match the arrays, since a bare pointer carries no length.
  const VantrelResourceTable good[] = {{1, 2, strings}, {2, 1, dialogs}};
  const VantrelResourceTable duplicate[] = {{1, 2, twice}};
  const VantrelResourceTable notUtf8[] = {{1, 1, badText}};
  const VantrelResourceTable nullEntry[] = {{1, 1, nullText}};
  // The entries are the good ones from above, so the kind number alone gets this record refused.
  const VantrelResourceTable unknownKind[] = {{8, 1, strings}};
  const VantrelResourceTable noEntries[] = {{1, 3, nullptr}};

  const VantrelResources record = {VANTREL_RESOURCES_ABI_VERSION, "Rus", 2, good};
  const RecordReading read = ReadResourceRecord(&record);
  // This must be an ASSERT, because the lines below dereference texts.
  ASSERT_TRUE(read.texts) << read.error;
  EXPECT_EQ(read.texts->language, "Rus");
  EXPECT_EQ(read.texts->Strings(), (StringTable{{100, "Open %s"}, {101, "Close"}}));
  // A lookup needs kind, id and sub-id to match: 209/1511 and the same key among the menu texts
  // both give nullopt.
  EXPECT_EQ(read.texts->Find(ResourceKind::DialogTexts, 209, 1510), "List");
  EXPECT_EQ(read.texts->Find(ResourceKind::DialogTexts, 209, 1511), std::nullopt);
  EXPECT_EQ(read.texts->Find(ResourceKind::MenuTexts, 209, 1510), std::nullopt);

  // Each record breaks one rule, paired with a part of the error it must give. The last two claim
  // three entries or tables behind a null pointer, so the pointer has to be checked before the
  // count is used.
  const std::pair<VantrelResources, const char*> faults[] = {
      {{VANTREL_RESOURCES_ABI_VERSION + 1, "Rus", 2, good}, "version 2, not 1"},
      {{VANTREL_RESOURCES_ABI_VERSION, "Rus", 1, duplicate}, "id 100/0 is twice"},
      {{VANTREL_RESOURCES_ABI_VERSION, "Rus", 1, notUtf8}, "text 100/0 is not UTF-8"},
      {{VANTREL_RESOURCES_ABI_VERSION, "Rus", 1, nullEntry}, "text 100/0 is null"},
      {{VANTREL_RESOURCES_ABI_VERSION, "Rus", 1, unknownKind}, "unknown kind 8"},
      {{VANTREL_RESOURCES_ABI_VERSION, "Rus", 1, noEntries}, "has no entries"},
      {{VANTREL_RESOURCES_ABI_VERSION, "Rus", 3, nullptr}, "no tables"},
  };
  for (const auto& [fault, reason] : faults) {
    const RecordReading failed = ReadResourceRecord(&fault);
    EXPECT_FALSE(failed.texts) << reason;
    EXPECT_NE(failed.error.find(reason), std::string::npos) << failed.error;
  }
  EXPECT_FALSE(ReadResourceRecord(nullptr).texts);
}

TEST(LanguageModuleTest, AFileThatIsNoLibraryIsNoModule) {
  TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, so the text is written and the
  // file closed before the opening below.
  std::ofstream(dir.path() / "libVantrelRUS.so") << "text";
  const LanguageModuleOpening opening = OpenLanguageModule(dir.path() / "libVantrelRUS.so");
  EXPECT_EQ(opening.module, nullptr);
  EXPECT_FALSE(opening.error.empty());
}

TEST(LanguageModuleTest, AFileIsFoundInItsFolderWithoutRegardToCase) {
  TempDir dir;
  std::ofstream(dir.path() / "libVantrelRus.so") << "x";
  // The path returned carries the name as it is on disk, not as it was asked for; on a
  // case-sensitive file system only that spelling opens.
  EXPECT_EQ(FindFileNoCase(dir.path(), "libVantrelRUS.so"), dir.path() / "libVantrelRus.so");
  EXPECT_EQ(FindFileNoCase(dir.path(), "libVantrelRus.so"), dir.path() / "libVantrelRus.so");
  EXPECT_EQ(FindFileNoCase(dir.path(), "libVantrelDEU.so"), std::nullopt);
  // A missing folder gives nullopt, the same as a missing file.
  EXPECT_EQ(FindFileNoCase(dir.path() / "missing", "libVantrelRus.so"), std::nullopt);
}

TEST(LanguageModuleTest, PlaceholdersAreListedInOrder) {
  using List = std::vector<std::string>;
  EXPECT_EQ(FormatPlaceholders("%d items in %s"), (List{"%d", "%s"}));
  // Repeats are kept, so two lists can be compared place by place.
  EXPECT_EQ(FormatPlaceholders("%1: %2 of %1"), (List{"%1", "%2", "%1"}));
  EXPECT_EQ(FormatPlaceholders("Project%02d at %.2lf, %-5s"), (List{"%02d", "%.2lf", "%-5s"}));
  // The pair %% is a literal percent sign, and a percent sign followed by a space starts no
  // placeholder, although printf would accept the space as a flag.
  EXPECT_EQ(FormatPlaceholders("50%% off, Average % Error"), List{});
  EXPECT_EQ(FormatPlaceholders("ends with %"), List{});
  EXPECT_EQ(FormatPlaceholders("No percent sign: d s 1"), List{});
}

} // namespace
} // namespace vantrel::platform
