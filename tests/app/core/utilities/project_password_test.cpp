#include "app/core/utilities/project_password.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/utf.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

// The cheapest cost the reader accepts, so the tests stay quick; one check uses the default.
constexpr int kTestIterations = platform::kMinPasswordHashIterations;

// The old writer: one child "v" per UTF-16 unit holding the unit XOR its key. Files of
// earlier versions hold this form; the program no longer writes it.
void WriteScrambledText(pugi::xml_node parent, int seed, std::u16string_view text) {
  pugi::xml_node element = parent.append_child(kScrambledPasswordElement);
  for (size_t i = 0; i < text.size(); ++i) {
    const int value = static_cast<int>(text[i]) ^ ScrambleKey(seed, i + 1);
    element.append_child("v").text().set(value);
  }
}

TEST(ProjectPasswordTest, HashVerifiesOnlyTheRightPassword) {
  const ProjectPassword password = ProjectPassword::FromPlainText("S3cret-\xC3\xA9", kTestIterations);
  ASSERT_TRUE(password.IsSet());
  EXPECT_TRUE(password.Matches("S3cret-\xC3\xA9"));
  for (const char* wrong : {"s3cret-\xC3\xA9", "S3cret-", "", "S3cret-\xC3\xA9 "}) {
    EXPECT_FALSE(password.Matches(wrong)) << wrong;
  }
  EXPECT_FALSE(ProjectPassword::FromPlainText("").IsSet());
  EXPECT_TRUE(ProjectPassword().Matches("anything"));
}

TEST(ProjectPasswordTest, FileKeepsOnlyASaltedHash) {
  pugi::xml_document doc;
  pugi::xml_node project = doc.append_child("Project");
  const ProjectPassword password = ProjectPassword::FromPlainText("plain-text-secret", kTestIterations);
  WriteProjectPassword(project, password);

  std::ostringstream xml;
  doc.save(xml);
  EXPECT_EQ(xml.str().find("plain-text-secret"), std::string::npos);
  EXPECT_FALSE(project.child(kScrambledPasswordElement));
  EXPECT_STREQ(project.child(kPasswordHashElement).attribute("algorithm").value(), "PBKDF2-HMAC-SHA256");

  const auto read = ReadProjectPassword(project, 0);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Hash(), password.Hash());
  EXPECT_FALSE(read->ReadFromScrambledForm());
  EXPECT_TRUE(read->Matches("plain-text-secret"));
  // New passwords get the full cost.
  EXPECT_EQ(ProjectPassword::FromPlainText("x").Hash()->iterations, platform::kPasswordHashIterations);
  // The same password hashes differently each time (fresh salt).
  EXPECT_NE(ProjectPassword::FromPlainText("plain-text-secret", kTestIterations).Hash(), password.Hash());

  pugi::xml_document empty;
  WriteProjectPassword(empty.append_child("Project"), ProjectPassword());
  EXPECT_FALSE(empty.first_child().first_child());
  const auto none = ReadProjectPassword(empty.first_child(), 0);
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->IsSet());
}

TEST(ProjectPasswordTest, MalformedHashElementIsRefused) {
  const char* bad[] = {
      R"(<P><PasswordHash algorithm="MD5" iterations="600000" salt="AAAAAAAAAAAAAAAAAAAAAA==" hash="x"/></P>)",
      R"(<P><PasswordHash algorithm="PBKDF2-HMAC-SHA256" iterations="1" salt="AAAAAAAAAAAAAAAAAAAAAA==" )"
      R"(hash="AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="/></P>)",
      R"(<P><PasswordHash algorithm="PBKDF2-HMAC-SHA256" iterations="600000" salt="not base64!" )"
      R"(hash="AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="/></P>)",
      R"(<P><PasswordHash algorithm="PBKDF2-HMAC-SHA256" iterations="600000" salt="AAAAAAAAAAAAAAAAAAAAAA==" )"
      R"(hash="AAAA"/></P>)",
  };
  for (const char* xml : bad) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    EXPECT_FALSE(ReadProjectPassword(doc.first_child(), 0).has_value()) << xml;
  }
}

TEST(ProjectPasswordTest, OldScrambledElementStillOpens) {
  // Surrogate pair (U+1D11E), a character above 255 and plain ASCII.
  const std::u16string text = u"pa\u00DF\u20AC\xD834\xDD1E!";
  const std::string utf8 = *platform::Utf16ToUtf8(text);
  for (const int seed : {0, 7, 65535, 70000, 2147483000}) {
    SCOPED_TRACE(seed);
    pugi::xml_document doc;
    pugi::xml_node project = doc.append_child("Project");
    WriteScrambledText(project, seed, text);
    // The loader passes the low 16 bits of the stored item count.
    const int readSeed = seed & 0xFFFF;
    std::string decoded;
    EXPECT_TRUE(ReadScrambledText(project, readSeed, decoded));
    EXPECT_EQ(decoded, utf8);

    const auto password = ReadProjectPassword(project, readSeed, kTestIterations);
    ASSERT_TRUE(password.has_value());
    EXPECT_TRUE(password->ReadFromScrambledForm());
    EXPECT_TRUE(password->Matches(utf8));
    EXPECT_FALSE(password->Matches("wrong"));
    if (seed == 0) {
      // Saved again, the file holds the hash and no scrambled element.
      pugi::xml_document saved;
      WriteProjectPassword(saved.append_child("Project"), *password);
      EXPECT_FALSE(saved.first_child().child(kScrambledPasswordElement));
      EXPECT_TRUE(saved.first_child().child(kPasswordHashElement));
    }
  }
}

TEST(ProjectPasswordTest, ScrambledElementEdgeCases) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<P><quillMARSH><v>abc</v><v/><v>-5x</v></quillMARSH></P>"));
  std::string text = "stale";
  ReadScrambledText(doc.first_child(), 3, text);
  // Non-numeric and empty texts read as 0; "-5x" as -5; each combined with its key.
  const std::u16string expected = {static_cast<char16_t>(ScrambleKey(3, 1) & 0xFFFF),
                                   static_cast<char16_t>(ScrambleKey(3, 2) & 0xFFFF),
                                   static_cast<char16_t>((-5 ^ ScrambleKey(3, 3)) & 0xFFFF)};
  EXPECT_EQ(text, platform::Utf16ToUtf8Lenient(expected));

  pugi::xml_document emptyElement;
  emptyElement.append_child("P").append_child(kScrambledPasswordElement);
  ReadScrambledText(emptyElement.first_child(), 3, text);
  EXPECT_EQ(text, "");
  const auto none = ReadProjectPassword(emptyElement.first_child(), 3, kTestIterations);
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->IsSet());
  EXPECT_TRUE(none->ReadFromScrambledForm());

  pugi::xml_document missing;
  missing.append_child("P");
  text = "stale";
  ReadScrambledText(missing.first_child(), 3, text);
  EXPECT_EQ(text, "");
}

TEST(ProjectPasswordTest, PromptAsksUntilRightOrCancelled) {
  const ProjectPassword password = ProjectPassword::FromPlainText("Secret", kTestIterations);
  platform::RecordingUserPrompt recorder;

  // Typed texts in turn; nullopt stands for Cancel in the entry.
  const auto entries = [](std::vector<std::optional<std::string>> typed) {
    return [typed, next = size_t{0}](const std::string& label) mutable {
      EXPECT_EQ(label, platform::GetResourceString(platform::kIdsEnterProjectPassword));
      return next < typed.size() ? typed[next++] : std::nullopt;
    };
  };

  EXPECT_TRUE(PromptForProjectPassword(password, entries({"Secret"}), recorder));
  EXPECT_TRUE(recorder.Messages().empty());
  EXPECT_FALSE(PromptForProjectPassword(password, entries({std::nullopt}), recorder));

  // A text that differs only in case is wrong; OK on the message asks again.
  recorder.QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_TRUE(PromptForProjectPassword(password, entries({"secret", "Secret"}), recorder));
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].text, platform::GetResourceString(platform::kIdsPasswordIncorrect));
  EXPECT_EQ(recorder.Messages()[0].buttons, platform::PromptButtons::OkCancel);

  // Without an answer the message is cancelled, so a wrong text ends the loop.
  EXPECT_FALSE(PromptForProjectPassword(password, entries({"wrong", "Secret"}), recorder));
  EXPECT_EQ(recorder.Messages().size(), 2u);
}

} // namespace
} // namespace vantrel::app
