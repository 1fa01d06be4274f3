// A document over its own item hierarchies (no stand-in collections), with the recording
// fakes of document_fixture.h for the frame, dialogs, prompt, dispatcher and database, and helpers
// that write CSV sources into the input folder.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/document/imports/overrides/override_source_readers.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {

class ReadDataTest : public DocumentTest {
 protected:
  ReadDataTest() {
    ClearRunFailure();
    AppSettings().Options.AutoSortInput = 1;
    AppSettings().Options.MaxAttrLen = 150; // the settings file's default
  }
  ~ReadDataTest() override { ClearRunFailure(); }

  std::unique_ptr<CScriptDoc> MakeRealDocument() {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    auto database = std::make_unique<FakeDatabase>();
    database_ = database.get();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    services.database = std::move(database);
    return std::make_unique<CScriptDoc>(std::move(services));
  }

  // Writes the CSV into the input folder and returns its path.
  std::string WriteCsv(const std::string& name, const std::string& text) {
    const std::string path = (input_ / name).string();
    std::ofstream(path) << text;
    return path;
  }

  static DataSourceList HistorySources(const std::vector<std::string>& paths) {
    DataSourceList list;
    for (const std::string& path : paths) {
      DataSourceDef source;
      source.Slot = SlotCode(DataSourceSlot::History);
      source.Path = path;
      list.sources.push_back(source);
    }
    return list;
  }

  std::vector<std::string> MessageTexts(const CScriptDoc& doc) const {
    std::vector<std::string> texts;
    for (const MessageEntry& entry : doc.Messages().Entries()) texts.push_back(entry.text);
    for (const auto& shown : dialogs_->shownMessages) texts.push_back(shown.text);
    return texts;
  }
  bool HasMessage(const CScriptDoc& doc, const std::string& part) const {
    for (const std::string& text : MessageTexts(doc)) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The first main item with the name (item names are kept upper-cased); -1 when none
  // (read_data_fixture.cpp, which holds what of the fixture needs the item class).
  static int FindByName(CScriptDoc& doc, const std::string& name);
};

// Monthly two-level data: Region, Product, then the calendar and the values.
inline constexpr const char* kTwoLevelHeader = "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";

} // namespace vantrel::testing
