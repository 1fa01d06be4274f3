// Feeds arbitrary bytes to the project snapshot reader (Serialize) of a document with its
// own item hierarchies: real item records, the helper split of old layouts and the
// rebuild after loading. No input may crash, overrun or allocate beyond what its bytes can
// hold; a damaged file is an error result. The document is wired as every private document
// is, through the program's one composition root: a run that shows nothing and asks nobody.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/commands/document_root.h"
#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"
#include "app/document/storage/snapshot_file.h"
#include "platform/ui_services/user_prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::CScriptDoc doc(vantrel::MakeDocumentServices(
      vantrel::DocumentRunKind::Private,
      std::make_shared<vantrel::Session>(vantrel::RunMode::Private,
                                         std::make_shared<vantrel::platform::LoggingUserPrompt>()),
      std::make_shared<vantrel::QueuedCommandDispatcher>()));
  doc.SetQuiet(true);
  doc.Definition().ReplaceAncillaryTypes({"Cases"});
  vantrel::platform::ArchiveReader reader(std::span<const std::uint8_t>(data, size));
  std::string error;
  vantrel::Serialize(doc, reader, error);
  return 0;
}
