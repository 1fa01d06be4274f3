// The override mode conversion on a fake project database: records become end-item
// transactions and back, the old project is saved in its old mode before the new one is
// saved under a new name, and nothing the database did not take is deleted.
#include "app/document/options/override_mode_conversion.h"

#include <gtest/gtest.h>

#include "app/document/document/seams/document_commands.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/options/options_command.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// Stands in for the project database: tests fill the public fields with what it holds or refuses,
// then read back what the conversion wrote, deleted and called.
class ConversionDatabase : public FakeDatabase {
 public:
  // The store keeps a reference to this object and shares its fields, so it must not outlive it.
  ConversionDatabase() { Use(std::make_unique<ConversionDatabaseOverrideModeStore>(*this)); }

  bool canConvert = true;
  bool deleteRefused = false;
  // Items whose writes are refused, in either direction.
  std::set<int> failing;
  // Rows by item, the latest last.
  std::map<int, std::vector<OverrideRecord>> transactions;
  // By item, then by period. The period is the key, so a record's own nPeriod may be left unset.
  std::map<int, std::map<int, OverrideRecord>> records;
  // Takes the rows of both directions. They are noted even when the write is refused, so an entry
  // here does not mean that the database accepted it.
  std::map<int, std::vector<OverrideRecord>> written;
  std::vector<int> deleted;

 private:
  class ConversionDatabaseOverrideModeStore : public FakeOverrideModeStore {
   public:
    explicit ConversionDatabaseOverrideModeStore(ConversionDatabase& db)
        : FakeOverrideModeStore(db), db_(db) {}
    bool CanConvertOverrides() override { return db_.canConvert; }
    std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() override { return db_.transactions; }
    std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() override { return db_.records; }
    bool WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) override {
      db_.Record("transactions " + std::to_string(item));
      db_.written[item] = rows;
      return !db_.failing.contains(item);
    }
    bool WriteOverrideRecords(int item, const std::vector<OverrideRecord>& rows) override {
      db_.Record("records " + std::to_string(item));
      db_.written[item] = rows;
      return !db_.failing.contains(item);
    }
    int DeleteItemTransactions(const std::vector<int>& items) override {
      // Noted before the answer, so a test can see which items were asked for even when the delete
      // is refused with -1.
      db_.deleted = items;
      db_.Record("delete transactions");
      return db_.deleteRefused ? -1 : static_cast<int>(items.size());
    }
    bool FinishOverrideConversion(bool toRecords) override {
      db_.Record(toRecords ? "finish records" : "finish transactions");
      return true;
    }

   private:
    ConversionDatabase& db_;
  };
};

class OverrideModeConversionTest : public ItemDocumentTest {
 protected:
  // Three forecast items I0..I2 (12 months of history, forecasts sized), the document at
  // state 3 with the record mode switched from `before` to its opposite.
  void MakeDocument(bool recordModeBefore) {
    auto mainItems = std::make_unique<OwnedItems>();
    for (int i = 0; i < 3; ++i) {
      auto item = testing_support::MakeForecastItem(itemDoc_, 12, "I" + std::to_string(i));
      item->bDefined = true;
      item->line.nKind = kLineItem;
      item->levelKeys = {"I" + std::to_string(i)};
      // The path has to map to the item's position in the vector, here I0 to 0, I1 to 1 and I2 to
      // 2.
      mainItems->paths[item->levelKeys] = i;
      mainItems->items.push_back(std::move(item));
    }
    mainItems->count = 3;
    // Taken before the unique_ptr is moved away. The move hands over ownership but leaves the
    // object where it is, so the pointer stays good as long as the document keeps the items. The
    // same holds for database_ below.
    main_ = mainItems.get();
    auto database = std::make_unique<ConversionDatabase>();
    database_ = database.get();
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.session = NewSession(prompt_);
    AttachRecordingFrame(services, std::make_shared<RecordingFrame>());
    // doc_ is read when a command arrives, not when the lambda is made. It is assigned only
    // further down, so no command may be handled before that.
    services.dispatcher = std::make_shared<QueuedCommandDispatcher>([this](const CommandMessage& message) {
      // What each save would write: the command and the record mode the document holds.
      sent_.push_back(std::to_string(message.id) +
                      " mode83=" + std::to_string(doc_->Options().OverrideMode83) +
                      " path=" + doc_->Location().PathName());
    });
    // Shared, because the collections are move-only and a lambda holding them directly could not
    // be copied. The first request gets the three items and the second an empty collection; a
    // third would find the queue empty.
    auto queue = std::make_shared<std::vector<std::unique_ptr<ItemCollection>>>();
    queue->push_back(std::move(mainItems));
    queue->push_back(std::make_unique<OwnedItems>());
    services.makeItems = [queue](CScriptDoc&, bool) {
      auto next = std::move(queue->front());
      queue->erase(queue->begin());
      return next;
    };
    services.database = std::move(database);
    doc_ = std::make_unique<CScriptDoc>(std::move(services));
    InstallStandInForecastSteps(*doc_);
    doc_->AssignProjectState(kStateForecastMade);
    doc_->Location().SetTitle("Demand.VTProj");
    doc_->Location().SetPathName((projects_ / "Demand.VTProj").string());
    // Sets up the moment after OK: kept_ holds the old mode, the document already holds the new
    // one, and the two differ in nothing else.
    kept_ = doc_->Options();
    kept_.OverrideMode83 = recordModeBefore ? 1 : 0;
    doc_->Options().OverrideMode83 = recordModeBefore ? 0 : 1;
    first_ = Item(0).GetFirstForecastPeriod();
  }

  CItem& Item(int index) { return *main_->items[static_cast<std::size_t>(index)]; }
  void SetSeries(int index, int series, int period, double value) {
    ASSERT_TRUE(Item(index).SetSeriesValue(series, period, value, false));
  }
  // nPeriod stays unset, as the map key gives the period and the conversion has to fill it in. The
  // text is built from the whole part of the value: 40.0 gives "=40".
  static OverrideRecord StoredRecord(double value, double base, std::string comment) {
    OverrideRecord record;
    record.dValue = value;
    record.dBase = base;
    record.strText1 = "=" + std::to_string(static_cast<int>(value));
    record.strComment = std::move(comment);
    record.strUser = "anna";
    record.created = platform::OleDate(2024, 2, 1, 8, 0, 0);
    return record;
  }

  std::unique_ptr<CScriptDoc> doc_;
  ConversionDatabase* database_ = nullptr;
  std::vector<std::string> sent_;
  _inivalex kept_;
  // Valid only after MakeDocument.
  int first_ = 0;
};

TEST_F(OverrideModeConversionTest, RecordsBecomeEndItemTransactionsAfterBothSaves) {
  MakeDocument(true);
  Item(0).overrideRecords[first_] = StoredRecord(40.0, 30.0, "promo");
  Item(0).overrideRecords[first_ + 1] = StoredRecord(41.0, 31.0, "");
  // I1 has no records: its override cells from the first forecast period on are converted
  // with the adjusted forecast and the baseline; the cell before it is not.
  Item(1).overrideCells.Write()[first_ - 1] = OverrideCell{};
  Item(1).overrideCells.Write()[first_ + 2] = OverrideCell{};
  // The adjusted forecast becomes dValue and the baseline dBase, so this cell should come out as
  // 15 over 10.
  SetSeries(1, kSeriesAdjusted, first_ + 2, 15.0);
  SetSeries(1, kSeriesBaseline, first_ + 2, 10.0);
  // I2's record is only in the database, locked by the planner.
  OverrideRecord stored;
  stored.dValue = 7.0;
  stored.dBase = 5.0;
  stored.strComment = "db";
  stored.bLock = true;
  database_->records[2][first_ + 3] = stored;

  ConvertOverrideMode(*doc_, kept_);

  // The document already holds the new mode when the conversion starts. It must therefore go back
  // to the old mode for the first save and forward again for the second, which the two mode83
  // values prove.
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0],
            std::to_string(ID_FILE_SAVE) + " mode83=1 path=" + (projects_ / "Demand.VTProj").string())
      << "the old project is saved in its old mode";
  EXPECT_EQ(sent_[1],
            std::to_string(ID_FILE_SAVE_AS) + " mode83=0 path=" + (projects_ / "Demand_2").string());
  const auto& first = database_->written.at(0);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].nPeriod, first_);
  EXPECT_EQ(first[0].nRow, kEndItemTransactionRow);
  EXPECT_EQ(first[0].nState, 2);
  EXPECT_DOUBLE_EQ(first[0].dValue, 40.0);
  EXPECT_DOUBLE_EQ(first[0].dBase, 30.0);
  EXPECT_EQ(first[0].strText1, "=40");
  EXPECT_EQ(first[0].strComment, "promo");
  EXPECT_EQ(first[0].strUser, "anna");
  const auto& cells = database_->written.at(1);
  // One row and not two: the cell at first_ - 1 lies before the forecast and is left out.
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].nPeriod, first_ + 2);
  EXPECT_DOUBLE_EQ(cells[0].dValue, 15.0);
  EXPECT_DOUBLE_EQ(cells[0].dBase, 10.0);
  // The test gave this cell no creation time, so the conversion has to supply one.
  EXPECT_TRUE(cells[0].created.IsValid());
  const auto& fromDatabase = database_->written.at(2);
  ASSERT_EQ(fromDatabase.size(), 1u);
  EXPECT_EQ(fromDatabase[0].strComment, "db");
  // I2 started without records in memory, so this one must have been taken over from the database.
  ASSERT_EQ(Item(2).overrideRecords.count(first_ + 3), 1u);
  EXPECT_TRUE(Item(2).overrideRecords.at(first_ + 3).bLock) << "the item's record keeps the stored lock";
  EXPECT_TRUE(Item(0).bHasOverrides);
  // The export record comes first and the database's records go last.
  ASSERT_FALSE(database_->calls.empty());
  // rfind with position 0 tests whether the call starts with this text.
  EXPECT_EQ(database_->calls.front().rfind("Now write the current end-item transactions", 0), 0u);
  // Finishing comes after the writes. Done earlier, it could remove the stored records before
  // their replacements were in place.
  EXPECT_EQ(database_->calls.back(), "finish transactions");
  EXPECT_EQ(doc_->Options().OverrideReportFilter.OvrRepoLayout, 0);
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(OverrideModeConversionTest, AFailedTransactionWriteKeepsTheStoredRecords) {
  MakeDocument(true);
  Item(0).overrideRecords[first_] = StoredRecord(40.0, 30.0, "");
  Item(1).overrideRecords[first_] = StoredRecord(20.0, 10.0, "");
  // Item 0 is accepted and item 1 refused. Finishing concerns the whole database, so a single
  // refusal has to hold it back for both.
  database_->failing = {1};
  ConvertOverrideMode(*doc_, kept_);
  EXPECT_EQ(std::count(database_->calls.begin(), database_->calls.end(), "finish transactions"), 0);
  ASSERT_EQ(doc_->Messages().Entries().size(), 1u);
  // The message carries the index of the refused item.
  EXPECT_EQ(doc_->Messages().Entries()[0].item, 1);
}

TEST_F(OverrideModeConversionTest,
       ChangedHorizonPeriodsBecomeRecordsAndOnlyStoredItemsLoseTheirTransactions) {
  MakeDocument(false);
  for (const int item : {0, 1}) {
    // Equal adjusted and baseline values mean no override, so only the periods changed below can
    // become records.
    for (int p = first_; p < first_ + 3; ++p) {
      SetSeries(item, kSeriesAdjusted, p, 10.0);
      SetSeries(item, kSeriesBaseline, p, 10.0);
    }
  }
  SetSeries(0, kSeriesAdjusted, first_, 12.5);
  SetSeries(0, kSeriesAdjusted, first_ + 2, 10.0 + 1e-7); // within the tolerance: no record
  // A true change, 4 against 10, so item 1 would get a record if the database accepted it.
  SetSeries(1, kSeriesAdjusted, first_ + 1, 4.0);
  // The in-process rows read back as locked, which they cannot be: they have no lock.
  OverrideRecord older;
  older.nPeriod = first_;
  older.strComment = "old";
  older.bLock = true;
  OverrideRecord latest = older;
  latest.strComment = "promo";
  latest.strUnits = "Cases";
  // Two rows for the same period: the last one supplies the comment and units. Neither carries a
  // value, so the 12.5 and 10 expected below have to come from the series.
  database_->transactions[0] = {older, latest};
  database_->failing = {1};

  ConvertOverrideMode(*doc_, kept_);

  const auto& records = database_->written.at(0);
  // Of the three periods only the first counts: 12.5 against 10. The second is unchanged and the
  // third differs by just 0.0000001.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].nPeriod, first_);
  EXPECT_DOUBLE_EQ(records[0].dValue, 12.5);
  EXPECT_DOUBLE_EQ(records[0].dBase, 10.0);
  EXPECT_EQ(records[0].strComment, "promo");
  EXPECT_EQ(records[0].strUnits, "Cases");
  EXPECT_FALSE(records[0].bLock) << "a converted transaction is stored unlocked";
  ASSERT_EQ(Item(0).overrideRecords.size(), 1u);
  EXPECT_EQ(Item(0).overrideRecords.at(first_).strComment, "promo");
  EXPECT_FALSE(Item(0).overrideRecords.at(first_).bLock);
  // Records reach the item only after the database has stored them, so memory and database agree
  // after a refusal.
  EXPECT_TRUE(Item(1).overrideRecords.empty()) << "the database refused item 1's records";
  // Item 1's transactions are still the only stored form of its overrides; deleting them would
  // lose the overrides.
  EXPECT_EQ(database_->deleted, std::vector<int>{0}) << "item 1 keeps its transactions";
}

// Transactions the database keeps after their records were stored stand beside them: the
// conversion says so instead of passing as done.
TEST_F(OverrideModeConversionTest, ARefusedDeleteOfConvertedTransactionsIsReported) {
  MakeDocument(false);
  SetSeries(0, kSeriesAdjusted, first_, 12.5);
  SetSeries(0, kSeriesBaseline, first_, 10.0);
  OverrideRecord row;
  row.nPeriod = first_;
  database_->transactions[0] = {row};
  database_->deleteRefused = true;
  database_->connected = true; // a refusal is said of a database that is there
  ConvertOverrideMode(*doc_, kept_);
  // The delete was attempted for item 0, whose record had been stored, and only then refused.
  EXPECT_EQ(database_->deleted, std::vector<int>{0});
  bool said = false;
  for (const auto& entry : doc_->Messages().Entries())
    said = said || entry.text.find("the removal of the converted in-process overrides") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(OverrideModeConversionTest, NothingIsConvertedWhenTheDatabaseCannotTakeRecords) {
  MakeDocument(false);
  SetSeries(0, kSeriesAdjusted, first_, 12.5);
  // Gives the database something to lose, so a conversion that went ahead regardless would show up
  // in the deleted items.
  database_->transactions[0] = {OverrideRecord{}};
  database_->canConvert = false;
  ConvertOverrideMode(*doc_, kept_);
  EXPECT_TRUE(database_->written.empty());
  EXPECT_TRUE(database_->deleted.empty());
  EXPECT_TRUE(Item(0).overrideRecords.empty());
}

TEST_F(OverrideModeConversionTest, WithoutOverridesNothingIsSaved) {
  // No records, no override cells and nothing stored in the database, so even the two saves and
  // the prompt are skipped.
  MakeDocument(true);
  ConvertOverrideMode(*doc_, kept_);
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST(OverrideRowDefinitions, RowsFollowTheNewCount) {
  std::vector<ExtType> rows(4);
  for (int n = 0; n < 4; ++n) {
    rows[static_cast<std::size_t>(n)].OverrideRow = n; // row 0: an unnumbered definition
    rows[static_cast<std::size_t>(n)].SetName("R" + std::to_string(n));
  }
  // The count covers the numbered rows only. Row 0 stays in addition, so a count of 5 gives six
  // definitions: the four given ones and the new rows 4 and 5.
  const auto more = AdjustOverrideRowDefinitions(rows, 5, "Override");
  ASSERT_EQ(more.size(), 6u);
  EXPECT_EQ(more[4].name, "Override 4");
  EXPECT_EQ(more[5].name, "Override 5");
  EXPECT_EQ(more[5].OverrideRow, 5);
  EXPECT_EQ(more[5].backgroundColour, kRowGrey);
  EXPECT_EQ(more[5].kind, kRowOverride);
  // Shrinking drops rows by number from the end: a count of 2 keeps rows 0, 1 and 2 with the names
  // they had.
  const auto fewer = AdjustOverrideRowDefinitions(more, 2, "Override");
  ASSERT_EQ(fewer.size(), 3u);
  EXPECT_EQ(fewer[0].name, "R0");
  EXPECT_EQ(fewer[2].name, "R2");
}

} // namespace
} // namespace vantrel::testing
