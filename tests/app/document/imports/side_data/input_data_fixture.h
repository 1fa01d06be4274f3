// A document over its own hierarchies with a two-level monthly project (North: A, B; South:
// C), a frame that keeps the hot list, dialogs that answer the file question, and writers for small
// workbook and text fixtures made with the project's own table export.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/data/workbook/table_export.h"
#include "app/document/document/script_doc.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {

// One row of texts and numbers for a fixture sheet: a text cell, or a number cell when the
// entry starts with '#'.
using FixtureRow = std::vector<std::string>;

class InputDataTest : public DocumentTest {
 protected:
  // A monthly project 2020/1 .. 2021/12 (horizon 6) over its own item hierarchies, with one
  // item per line, each with 24 history values 1, 2, 3, ... (input_data_fixture.cpp).
  std::unique_ptr<CScriptDoc> MakeProject(const std::vector<std::string>& lines = {
                                              "_GROUP=North", "A", "B", "_END", "_GROUP=South", "C", "_END"});

  static app::CSheetTable MakeTable(const std::vector<FixtureRow>& rows, int firstRow = 0,
                                    int firstColumn = 0) {
    app::CSheetTable table;
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const std::string& text = rows[r][c];
        const int row = firstRow + static_cast<int>(r);
        const int column = firstColumn + static_cast<int>(c);
        if (text.empty()) continue;
        if (text[0] == '#') {
          // The writers show a number with the cell's decimals: as many as the text gives.
          const size_t point = text.find('.');
          const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
          table.SetNumber(row, column, std::stod(text.substr(1)), 0, decimals);
        }
        if (text[0] != '#') table.SetText(row, column, text);
      }
    }
    return table;
  }

  // Writes the rows as <name> (.xls, .xlsx, .csv or .txt by its extension) in the input
  // folder with the project's table export; returns the path.
  std::string WriteFixture(const std::string& name, const std::vector<FixtureRow>& rows) {
    const app::CSheetTable table = MakeTable(rows);
    const std::filesystem::path path = input_ / name;
    std::string extension = path.extension().string().substr(1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    app::ExportOptions options;
    std::string folder = input_.string() + "/";
    std::string fileName = path.stem().string() + "." + extension;
    platform::RecordingUserPrompt prompt;
    EXPECT_TRUE(app::ExportTableToExcel(app::ExportDialogs(prompt), options, false, folder, fileName,
                                        extension, 65001, table, {}, "DLKDATA", {}));
    // An upper-case extension is given by renaming the written file.
    if (fileName != name) std::filesystem::rename(input_ / fileName, path);
    return path.string();
  }

  std::vector<std::string> MessageTexts(const CScriptDoc& doc) const {
    std::vector<std::string> texts;
    for (const MessageEntry& entry : doc.Messages().Entries()) texts.push_back(entry.text);
    return texts;
  }
};

} // namespace vantrel::testing
