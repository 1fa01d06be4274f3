// Feeds arbitrary bytes to the project snapshot reader (Serialize) of a document with its
// own item hierarchies: real item records, the helper split of old layouts and the
// rebuild after loading. No input may crash, overrun or allocate beyond what its bytes can
// hold; a damaged file is an error result.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/document/storage/snapshot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::CScriptDoc doc;
  doc.quiet = true;
  doc.ancillaryTypes = {"Cases"};
  vantrel::platform::ArchiveReader reader(std::span<const std::uint8_t>(data, size));
  std::string error;
  vantrel::Serialize(doc, reader, error);
  return 0;
}
