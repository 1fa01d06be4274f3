/*
 * Turns a product type number into the names the update tools use for folders, records and program
 * files, and parses the numbers given on the command line. The name functions all go through
 * EditionFor, so a type outside the table yields usable default names and no error. Callers that
 * must refuse a type check it themselves, for example with IsZeltEdition.
 */
#include "tools/common/editions.h"

#include <array>
#include <charconv>

#include "platform/version/product_family.h"

namespace vantrel::update {
namespace {

// The position in the table is the product type, so 5 is "Vantrel Zelt"; inserting or moving a row
// renumbers the editions after it. Different types may share a program id.
constexpr std::array<Edition, 13> kEditions = {{
    {"Vantrel", "Vantrel"},
    {"Vantrel Alder", "Vantrel"},
    {"Vantrel Birch", "VantrelBirch"},
    {"Vantrel Elm", "VantrelElm"},
    {"Vantrel Elm Collaborator", "VantrelElmCollaborator"},
    {"Vantrel Zelt", "VantrelZelt"},
    {"Vantrel Zelt Collaborator", "VantrelZeltCollaborator"},
    {"Vantrel", "Vantrel"},
    {"Vantrel Cedar", "Vantrel"},
    {"Vantrel Library", "Vantrel"},
    {"Vantrel Zelt Viewer", "Vantrel"},
    {"Vantrel Dogwood", "VantrelDogwood"},
    {"Vantrel Excel Add-in", "Vantrel"},
}};

// The files after the program file, in the installer's order (see the table in the header).
constexpr std::array<std::string_view, 18> kSharedFiles = {
    "libVantrel.so",    "libxgboost.so",    "libVantrelEnU.so",
    "libVantrelEsp.so", "libVantrelPtB.so", "libVantrelIta.so",
    "libVantrelFin.so", "libVantrelFra.so", "libVantrelDeu.so",
    "libVantrelPlk.so", "libVantrelRus.so", "libVantrelChS.so",
    "libVantrelChT.so", "libVantrelKor.so", "libVantrelJpn.so",
    "libVantrelTrk.so", "VTOpener",         "Vantrel License Agreement.pdf",
};

} // namespace

Edition EditionFor(int productType) {
  // The test for negative values must come before the cast, which would turn -1 into a huge index.
  if (productType < 0 || productType >= static_cast<int>(kEditions.size())) return {"Vantrel", "Vantrel"};
  return kEditions[static_cast<size_t>(productType)];
}

bool IsZeltEdition(int productType) { return platform::IsFamilyProductType(productType); }

std::string ProgramFileName(int productType) { return std::string(EditionFor(productType).programId); }

std::string DisplayName(int productType, int majorVersion) {
  return std::string(EditionFor(productType).name) + " V" + std::to_string(majorVersion);
}

std::string ProductName(int productType, int majorVersion) {
  return std::string(EditionFor(productType).name) + " v" + std::to_string(majorVersion);
}

std::optional<int> ParseNumberArgument(std::string_view text, int upperBound) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    // from_chars would accept a leading minus sign, so anything but digits is refused first.
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int gives an error here and is refused like one above the bound.
  if (error != std::errc() || end != text.data() + text.size() || value > upperBound) return std::nullopt;
  return value;
}

std::vector<std::string> PayloadCandidates(int productType) {
  // The program file goes first, so type 5 yields "VantrelZelt" followed by the 18 shared files.
  std::vector<std::string> names{ProgramFileName(productType)};
  names.insert(names.end(), kSharedFiles.begin(), kSharedFiles.end());
  return names;
}

} // namespace vantrel::update
