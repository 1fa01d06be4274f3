// Texts that go into files: names of sheets, keys and file name extensions that other
// programs, and this program's own readers, look for. They are part of the file formats, not
// of the user interface, and so are the same in every language: never look them up in the
// language tables and never translate them. A window that shows one of them shows it as the
// file holds it.
#pragma once

namespace vantrel::app {

// The sheet of a workbook saved from a database table (the table browser, the archive).
inline constexpr const char* kDefaultSheetName = "Sheet1";

// The ERP output's roles: the keys of the project settings' role-to-level map, and the order
// of the levels in the ERP system's part, customer and site columns.
inline constexpr const char* kErpRolePart = "Part";
inline constexpr const char* kErpRoleCustomer = "Customer";
inline constexpr const char* kErpRoleSite = "Site";

// The extension of a project archive, as a child project of the collaboration is written.
inline constexpr const char* kProjectArchiveExtension = ".VTZip";

} // namespace vantrel::app
