/*
 * Exercises ConfirmSwitchProject and ConvertLocaleData on documents built over fakes. In place of
 * a real save, a dispatcher lambda counts the save command and, when the case allows it, clears
 * the modified flag, so a failed save shows as a document that is still modified. The recording
 * prompt supplies queued answers and keeps the questions for checking. For the conversion, a fake
 * database writes down each request as text and returns the result the test has set.
 */
#include "app/document/project_io/switch_project.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/items/script_characters.h"
#include "app/document/document/seams/document_commands.h"
#include "platform/locale/locale_info.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;

class SwitchProjectTest : public DocumentTest {
 protected:
  // A modified document whose save command (57603) clears the modified flag when the test
  // lets the save work.
  std::unique_ptr<CScriptDoc> ModifiedDocument(bool saveWorks) {
    // A new prompt for each document, so that the count of one question in the table test does not
    // include earlier cases.
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    DocumentServices services = FixtureServices(NewSession(prompt_));
    saves_ = 0;
    services.dispatcher =
        std::make_shared<QueuedCommandDispatcher>([this, saveWorks](const CommandMessage& m) {
          // Other commands are dropped here without any effect.
          if (m.id != ID_FILE_SAVE) return;
          ++saves_;
          // The lambda is built before the document, so it looks the document up through doc_ when
          // the command arrives.
          if (saveWorks && doc_ != nullptr) doc_->SetModified(false);
        });
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->Location().SetTitle("Demand");
    doc->SetModified(true);
    doc_ = doc.get();
    return doc;
  }

  // Not owned: the unique_ptr returned by ModifiedDocument holds the document.
  CScriptDoc* doc_ = nullptr;
  int saves_ = 0;
};

TEST_F(SwitchProjectTest, ABatchRunNeverAsksAndGoesOn) {
  auto doc = ModifiedDocument(false);
  RunAsBatch();
  EXPECT_TRUE(ConfirmSwitchProject(*doc));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(saves_, 0);
  RunAsBatch(false);
}

TEST_F(SwitchProjectTest, TheSaveQuestionDecidesWhetherTheProjectIsReplaced) {
  // Going on after Yes depends on the modified flag, not on the answer alone: with a failed save
  // one command is sent, the flag stays set and the switch is refused.
  const struct {
    const char* name;
    PromptAnswer answer;
    bool saveWorks;
    bool goesOn;
    bool modifiedAfter;
    int saves;
  } cases[] = {
      {"yes, saved", PromptAnswer::Yes, true, true, false, 1},
      {"yes, the save failed", PromptAnswer::Yes, false, false, true, 1},
      {"no drops the changes", PromptAnswer::No, true, true, false, 0},
      {"cancel", PromptAnswer::Cancel, true, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = ModifiedDocument(c.saveWorks);
    prompt_->QueueAnswer(c.answer);
    EXPECT_EQ(ConfirmSwitchProject(*doc), c.goesOn);
    EXPECT_EQ(doc->IsModified(), c.modifiedAfter);
    EXPECT_EQ(saves_, c.saves);
    // Stops the case here, because front() on an empty list is undefined.
    ASSERT_EQ(prompt_->Messages().size(), 1u);
    EXPECT_EQ(prompt_->Messages().front().text, "Save changes to Demand?");
    // After No nothing is asked again: the project is no longer modified.
    if (c.answer == PromptAnswer::No) {
      EXPECT_TRUE(ConfirmSwitchProject(*doc));
      EXPECT_EQ(prompt_->Messages().size(), 1u);
    }
  }
}

TEST_F(SwitchProjectTest, AnUnmodifiedProjectIsReplacedWithoutAQuestion) {
  auto doc = ModifiedDocument(true);
  doc->SetModified(false);
  EXPECT_TRUE(ConfirmSwitchProject(*doc));
  EXPECT_TRUE(prompt_->Messages().empty());
}

// A database that records the conversions asked of it.
struct LocaleConversions {
  std::vector<std::string> conversions;
  bool succeeds = true;
};

class LocaleMaintenance : public FakeArchiveMaintenance {
 public:
  LocaleMaintenance(FakeDatabaseState& state, LocaleConversions& record)
      : FakeArchiveMaintenance(state), record_(record) {}
  [[nodiscard]] bool HandleLocaleChanges(char savedDecimal, char savedList, char decimal,
                                         char list) override {
    // Starting from a std::string makes the plus signs append characters; two chars would be added
    // as integers.
    record_.conversions.push_back(std::string(1, savedDecimal) + savedList + " -> " + decimal + list);
    return record_.succeeds;
  }

 private:
  LocaleConversions& record_;
};

class LocaleDatabase : public FakeDatabase, public LocaleConversions {
 public:
  // The database passes itself twice, as the fake's state and as the record. Both are base
  // classes, so they exist before this body runs.
  LocaleDatabase() { Use(std::make_unique<LocaleMaintenance>(*this, *this)); }
};

TEST_F(SwitchProjectTest, TheLocaleConversionGoesFromTheSavedToTheCurrentCharacters) {
  prompt_ = std::make_shared<platform::RecordingUserPrompt>();
  DocumentServices services = FixtureServices(NewSession(prompt_));
  auto database = std::make_unique<LocaleDatabase>();
  // Taken before the move; the object stays at the same address when the document takes over the
  // pointer.
  LocaleDatabase& conversions = *database;
  services.database = std::move(database);
  CScriptDoc doc(std::move(services));
  EXPECT_TRUE(ConvertLocaleData(doc, ',', ';'));
  ASSERT_EQ(conversions.conversions.size(), 1u);
  // To the characters the user's locale and the formulas use now.
  const std::string decimal = platform::LocaleInfo::Instance().Decimal();
  // With a point decimal and a comma list separator this reads ",; -> .,". Reading both from the
  // running system keeps the test independent of the machine's locale.
  EXPECT_EQ(conversions.conversions.front(), ",; -> " + decimal.substr(0, 1) + GetListSeparatorChar());
  conversions.succeeds = false;
  EXPECT_FALSE(ConvertLocaleData(doc, ',', ';'));
}

} // namespace
} // namespace vantrel::testing
