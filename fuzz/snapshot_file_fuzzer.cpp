// Feeds arbitrary bytes to the project snapshot reader (Serialize) of a document with its
// own item hierarchies: real item records, the helper split of old layouts and the
// rebuild after loading. No input may crash, overrun or allocate beyond what its bytes can
// hold; a damaged file is an error result. The document is a private run's, which shows
// nothing and asks nobody, wired from the storage part and the parts below it: the reader
// reaches nothing above them, and those parts' seams refuse by name (storage_document_services.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"
#include "app/document/storage/snapshot_file.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/document/storage/storage_document_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::CScriptDoc doc(vantrel::StorageDocumentServices(std::make_shared<vantrel::Session>(
      vantrel::RunMode::Private, std::make_shared<vantrel::platform::LoggingUserPrompt>())));
  doc.SetQuiet(true);
  doc.Definition().ReplaceAncillaryTypes({"Cases"});
  vantrel::platform::ArchiveReader reader(std::span<const std::uint8_t>(data, size));
  std::string error;
  vantrel::Serialize(doc, reader, error);
  return 0;
}
