// A document fixture for the project definition file: fixed program facts (so the written
// file does not depend on the machine), a definition path in the projects folder, and
// helpers that read a written file back as bytes or as UTF-8 text.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "app/document/project_file/project_definition_writer.h"
#include "platform/text/utf.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {

class ProjectFileTest : public DocumentTest {
 protected:
  ProjectFileTest() {
    programInformation_ = [] {
      ProjectInformation information;
      information.ProductCode = 3;
      information.Product = "Vantrel";
      information.Version = "8.3.1.0";
      information.VsnVersion = 108;
      information.ProjectLocaleID = 1033;
      information.ProjectLocaleDesc = "English (United States)";
      information.ProjectResourceLanguage = 9;
      information.ClientCPU = "Test CPU";
      information.ClientWinVer = "Test OS";
      return information;
    };
    definition_ = (projects_ / "Demo.VTProj").string();
  }

  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The file after its byte-order mark, as UTF-8; empty when the mark is not FF FE.
  static std::string ReadUtf16File(const std::filesystem::path& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 2 || bytes.substr(0, 2) != "\xFF\xFE" || bytes.size() % 2 != 0) return {};
    std::u16string units;
    for (size_t i = 2; i < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return platform::Utf16ToUtf8Lenient(units);
  }

  std::string definition_;
};

} // namespace vantrel::testing
