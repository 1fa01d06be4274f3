// The editions of the desktop program and the names derived from them, shared by the
// update installer (VTOmaha) and the relauncher (VTOpener), and the one table that maps
// the Windows file names of an installation to the file names on this system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::update {

// A product type names an edition; its name and program id come from the edition table.
// Any type outside the table maps to "Vantrel" for both.
struct Edition {
  std::string_view name;
  std::string_view programId;
};
Edition EditionFor(int productType);

// The Zelt editions: the desktop program's family (platform/version/product_family.h).
bool IsZeltEdition(int productType);

// The program file of the edition: its program id. Programs have no ".exe" here.
std::string ProgramFileName(int productType);

// "<edition name> V<major>": what the installation folder and the update client's entry
// are named after ("Vantrel Zelt V8").
std::string DisplayName(int productType, int majorVersion);

// "<edition name> v<major>": the name of the installation folder record ("Vantrel Zelt v8").
std::string ProductName(int productType, int majorVersion);

// A number argument: present, not empty, digits 0-9 only (no sign, no blanks), in range
// of int, and not above the bound. Leading zeros are allowed ("05" is 5).
std::optional<int> ParseNumberArgument(std::string_view text, int upperBound);

// File names of an installation. The installation of the Windows design and this one
// ship the same files under these names:
//
// | Windows name                   | name here                       |
// |--------------------------------|---------------------------------|
// | <program id>.exe               | <program id>                    |
// | Vantrel.dll (the engine)       | libVantrel.so                   |
// | xgboost.dll                    | libxgboost.so                   |
// | Vantrel<LANG>.dll              | libVantrel<LANG>.so (EnU, ...)  |
// | VTOpener.exe, VTOmaha.exe      | VTOpener, VTOmaha               |
// | Vantrel License Agreement.pdf  | Vantrel License Agreement.pdf   |
//
// The files an update may replace, in the order the installer handles them: the
// edition's program file, then the table's libraries and files.
std::vector<std::string> PayloadCandidates(int productType);

} // namespace vantrel::update
