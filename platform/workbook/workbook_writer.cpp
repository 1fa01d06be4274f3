// Writing the kit's model: new workbooks whole, loaded workbooks as templates whose
// untouched parts are copied as they were read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <pugixml.hpp>

#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_text.h"
#include "platform/workbook/xml_string_writer.h"

namespace vantrel::platform::workbook {

std::string ResolvePartName(std::string_view folder, std::string_view target);

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPackageRels = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a slash so that Relationships can put a short type such as "styles" straight after it.
constexpr std::string_view kDocumentRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr int kEmuPerPixel = 9525;
// How much of a large part's text (a sheet, the shared strings) is made before it is handed
// to the archive.
constexpr std::size_t kPartPieceBytes = 1u << 20;

// Hands the text made so far to the archive once it is a full piece, and starts the next;
// false when the archive took no more.
[[nodiscard]] bool HandOnFullPiece(std::string& out, const ZipPieceSink& sink) {
  if (out.size() < kPartPieceBytes) return true;
  if (!sink(out)) return false;
  out.clear();
  return true;
}

// std::to_chars ignores the locale, so the decimal sign is a point everywhere, and it gives the
// shortest text that reads back as the same double: 0.1 becomes "0.1". That form needs at most 24
// characters, so the buffer can't run out. Infinities and NaN would come out as words, which is
// why AppendCell turns them away first.
void AppendNumber(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Writes one empty element named by the caller, or nothing at all for a colour of kind None, so
// callers need no test of their own.
void AppendColour(std::string& out, std::string_view element, const ColourRef& colour) {
  if (colour.kind == ColourRef::Kind::None) return;
  out += '<';
  out += element;
  if (colour.kind == ColourRef::Kind::Rgb) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += " rgb=\"FF";
    // Takes the low 24 bits four at a time from the top, after a fixed FF for full opacity: the
    // value 0x1F4E79 gives "FF1F4E79". The loop makes exactly six digits, leading zeros included.
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(colour.value >> shift) & 0xF];
    out += '"';
  } else {
    out += " indexed=\"";
    AppendInt(out, colour.value);
    out += '"';
  }
  out += "/>";
}

// <font> children (run properties use rFont in place of name, in another order).
void AppendFont(std::string& out, const FontSpec& font, bool runProperties) {
  if (runProperties) {
    out += "<rFont val=\"";
    AppendXmlText(out, font.name);
    out += "\"/>";
  }
  if (font.bold) out += "<b/>";
  if (font.italic) out += "<i/>";
  if (runProperties) AppendColour(out, "color", font.colour);
  out += "<sz val=\"";
  AppendNumber(out, font.size);
  out += "\"/>";
  if (!runProperties) {
    AppendColour(out, "color", font.colour);
    out += "<name val=\"";
    AppendXmlText(out, font.name);
    out += "\"/>";
  }
}

void AppendTextElement(std::string& out, std::string_view text) {
  // XML readers may drop white space at the ends of a text unless it is marked as preserved. The
  // empty test must come first, because front() and back() are undefined on an empty string.
  const bool keepSpaces = !text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                            text.find_first_of("\n\t") != std::string_view::npos);
  out += keepSpaces ? "<t xml:space=\"preserve\">" : "<t>";
  AppendXmlText(out, text);
  out += "</t>";
}

void AppendRichText(std::string& out, const RichText& text, const Workbook& book) {
  // A single run with neither a font nor raw properties needs no run wrapper and is written as a
  // bare text element. Everything else goes out run by run, in order. The result fits inside both
  // <si> and <is>, which is how the shared strings and the inline cells share this method.
  if (text.runs.size() == 1 && text.runs[0].font < 0 && text.runs[0].rawProperties.empty()) {
    AppendTextElement(out, text.runs[0].text);
    return;
  }
  for (const TextRun& run : text.runs) {
    out += "<r>";
    // A font index set on the run wins over its raw properties. The raw properties are copied
    // unescaped, so they must already be well-formed markup or be empty.
    if (run.font >= 0) {
      out += "<rPr>";
      AppendFont(out, book.Font(run.font), true);
      out += "</rPr>";
    } else {
      out += run.rawProperties;
    }
    AppendTextElement(out, run.text);
    out += "</r>";
  }
}

} // namespace

// Builds the list of parts for Workbook::Save and never alters the workbook. It only borrows the
// book, and the part writers made in SaveNew keep pointers to this object and to its sheets, so
// both must live until the archive has been written.
struct WorkbookSaver {
  const Workbook& book;

  // Writes one <c> element. The start tag is left open after the style, because each case adds its
  // own type attribute, or none, before closing it. A negative format means the cell has no style
  // attribute, which readers take as format 0.
  void AppendCell(std::string& out, int row, const Worksheet& sheet, const Worksheet::Cell& cell) const {
    out += "<c r=\"";
    out += FormatCellReference(row, cell.column);
    out += '"';
    if (cell.format >= 0) {
      out += " s=\"";
      AppendInt(out, cell.format);
      out += '"';
    }
    // The stored formula is put between the cell's start tag and its value without escaping, so an
    // entry must be a complete element already. An empty string here means the cell has no
    // formula, and the cases below rely on that.
    const std::string formula =
        cell.formula >= 0 ? sheet.formulas_[static_cast<std::size_t>(cell.formula)] : "";
    switch (cell.type) {
      case CellType::Number:
        // XML spreadsheets have no number form for infinity or NaN, so such a value is written as
        // the error #NUM! with the error type. The formula, if there is one, is kept.
        if (!std::isfinite(cell.number)) {
          out += " t=\"e\">" + formula + "<v>#NUM!</v></c>";
          return;
        }
        out += '>';
        out += formula;
        out += "<v>";
        AppendNumber(out, cell.number);
        out += "</v></c>";
        return;
      case CellType::String:
        // The cached result of a formula has to be plain text of type "str". It can't point into
        // the shared strings or carry runs, so any run formatting is left out of the value.
        if (!formula.empty()) {
          out += " t=\"str\">" + formula + "<v>";
          AppendXmlText(out, book.Text(cell.text).PlainText());
          // Texts below sharedTextCount_ still stand at the same index in the template's own
          // shared-string part and can be referred to by number. With a count of 40, text 39 is
          // written as index 39, while text 40 is written inline with its runs.
          out += "</v></c>";
        } else if (book.IsTemplate() && cell.text >= book.sharedTextCount_) {
          // Template edits write texts inline, so the shared-string part stays as it was.
          out += " t=\"inlineStr\"><is>";
          AppendRichText(out, book.Text(cell.text), book);
          out += "</is></c>";
        } else {
          out += " t=\"s\"><v>";
          AppendInt(out, cell.text);
          out += "</v></c>";
        }
        return;
      case CellType::Boolean:
        out += " t=\"b\">" + formula + (cell.number != 0.0 ? "<v>1</v></c>" : "<v>0</v></c>");
        return;
      case CellType::Error:
        out += " t=\"e\">" + formula + "<v>";
        AppendXmlText(out, book.Text(cell.text).PlainText());
        out += "</v></c>";
        return;
      default:
        // A cell without a value is still written, since it may carry a format or a formula:
        // either a self-closed element or one that holds the formula alone.
        if (formula.empty()) {
          out += "/>";
        } else {
          out += '>' + formula + "</c>";
        }
    }
  }

  // Leaves the <row> tag open, as only the caller knows whether cells follow. A null record stands
  // for a row that has a height but no entry in the sheet's rows.
  static void AppendRowStart(std::string& out, int row, const Worksheet& sheet,
                             const Worksheet::Row* record) {
    out += "<row r=\"";
    AppendInt(out, row + 1);
    out += '"';
    if (record != nullptr) {
      static const Worksheet::RowAttributes kNone;
      const Worksheet::RowAttributes& attributes =
          record->attributes >= 0 ? sheet.rowAttributes_[static_cast<std::size_t>(record->attributes)]
                                  : kNone;
      // Attribute values are escaped but names are not, so the names must be valid XML names as
      // they stand.
      for (const auto& [name, value] : attributes) {
        out += ' ' + name + "=\"";
        AppendXmlText(out, value);
        out += '"';
      }
    }
    const double height = sheet.RowHeight(row);
    // A height of zero or less counts as not set. Without customHeight a reader may fit the row to
    // its contents and disregard the given height.
    if (height > 0.0) {
      out += " ht=\"";
      AppendNumber(out, height);
      out += "\" customHeight=\"1\"";
    }
  }

  // The rows go to the sink a piece at a time, each piece ending at a row's end; without a
  // sink they all stay in `out`.
  [[nodiscard]] bool WriteSheetData(std::string& out, const Worksheet& sheet,
                                    const ZipPieceSink* sink) const {
    out += "<sheetData>";
    auto cells = sheet.rows_.begin();
    auto heights = sheet.rowHeights_.begin();
    while (cells != sheet.rows_.end() || heights != sheet.rowHeights_.end()) {
      const int row = heights == sheet.rowHeights_.end() ? cells->first
                      : cells == sheet.rows_.end()       ? heights->first
                                                         : std::min(cells->first, heights->first);
      const Worksheet::Row* record =
          cells != sheet.rows_.end() && cells->first == row ? &cells->second : nullptr;
      // Each list moves on only if it holds the current row. A row in both must advance both, or
      // it would be written twice. The record pointer was taken before the step, so it still
      // points at the current row.
      if (heights != sheet.rowHeights_.end() && heights->first == row) ++heights;
      if (record != nullptr) ++cells;
      AppendRowStart(out, row, sheet, record);
      if (record == nullptr || record->cells.empty()) {
        out += "/>";
      } else {
        out += '>';
        for (const Worksheet::Cell& cell : record->cells) AppendCell(out, row, sheet, cell);
        out += "</row>";
      }
      // The check sits after the row is closed, so a piece never breaks inside a row.
      if (sink != nullptr && !HandOnFullPiece(out, *sink)) return false;
    }
    out += "</sheetData>";
    return true;
  }

  // A sheet without rows has no used range to name, so the single cell A1 stands in for it. A used
  // range is always written with both corners, even when they are the same cell.
  static std::string Dimension(const Worksheet& sheet) {
    if (sheet.FirstRow() < 0) return "A1";
    return FormatCellReference(sheet.FirstRow(), sheet.FirstColumn()) + ":" +
           FormatCellReference(sheet.LastRow(), sheet.LastColumn());
  }

  // A sheet part of many megabytes is made as it is written, so only one piece of its text
  // is held at a time.
  [[nodiscard]] bool WriteSheetXml(const Worksheet& sheet, const ZipPieceSink& sink) const {
    std::string out;
    out.reserve(kPartPieceBytes + 4096);
    out += kDeclaration;
    out += "<worksheet xmlns=\"" + std::string(kMainNamespace) + "\" xmlns:r=\"" +
           std::string(kRelNamespace) + "\">";
    out += "<dimension ref=\"" + Dimension(sheet) + "\"/>";
    out += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!sheet.columnWidths_.empty()) {
      out += "<cols>";
      // Neighbouring columns of equal width share one <col>. Widths of 10 for columns 0 and 1 and
      // 12 for columns 2 and 4 give the ranges 1 to 2, 3 to 3 and 5 to 5, because a gap ends a
      // range even when the width is the same. Stored columns count from 0, the file's from 1.
      for (auto it = sheet.columnWidths_.begin(); it != sheet.columnWidths_.end();) {
        auto last = it;
        while (std::next(last) != sheet.columnWidths_.end() && std::next(last)->first == last->first + 1 &&
               std::next(last)->second == it->second)
          ++last;
        out += "<col min=\"";
        AppendInt(out, it->first + 1);
        out += "\" max=\"";
        AppendInt(out, last->first + 1);
        out += "\" width=\"";
        AppendNumber(out, it->second);
        out += "\" customWidth=\"1\"/>";
        it = std::next(last);
      }
      out += "</cols>";
    }
    if (!WriteSheetData(out, sheet, &sink)) return false;
    out +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/>";
    // rId1 is the only relationship in the sheet's own .rels part, which SaveNew adds under the
    // same test of picture_.
    if (sheet.picture_) out += "<drawing r:id=\"rId1\"/>";
    out += "</worksheet>";
    // The last piece is sent whatever its size; without this call the end of the sheet would be
    // lost.
    return sink(out);
  }

  // The shared strings of a new workbook: a book of many texts makes a part of many
  // megabytes, so it is made as it is written, one piece at a time, as a sheet is.
  [[nodiscard]] bool WriteSharedStringsXml(const ZipPieceSink& sink) const {
    std::string out;
    out.reserve(kPartPieceBytes + 4096);
    out += kDeclaration;
    out += "<sst xmlns=\"" + std::string(kMainNamespace) + "\" uniqueCount=\"" +
           std::to_string(book.texts_.size()) + "\">";
    for (const RichText& text : book.texts_) {
      out += "<si>";
      AppendRichText(out, text, book);
      out += "</si>";
      if (!HandOnFullPiece(out, sink)) return false;
    }
    out += "</sst>";
    return sink(out);
  }

  static std::string DrawingXml(const Worksheet::Picture& picture) {
    std::string cx;
    std::string cy;
    // Drawing sizes are in EMU, so a width of 100 pixels becomes 952500. The cast comes before the
    // multiplication because an int would overflow above 225457 pixels.
    AppendInt(cx, static_cast<long long>(picture.width) * kEmuPerPixel);
    AppendInt(cy, static_cast<long long>(picture.height) * kEmuPerPixel);
    std::string out(kDeclaration);
    out +=
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"" +
        std::string(kRelNamespace) + "\"><xdr:oneCellAnchor><xdr:from><xdr:col>" +
        std::to_string(picture.column) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
        std::to_string(picture.row) + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"" + cx +
        "\" cy=\"" + cy +
        "\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"2\" name=\"Picture 1\"/><xdr:cNvPicPr><a:picLocks "
        "noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill><a:blip "
        "r:embed=\"rId1\"/><a:stretch>"
        "<a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
        cx + "\" cy=\"" + cy +
        "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/>"
        "</xdr:oneCellAnchor></xdr:wsDr>";
    return out;
  }

  // Ids follow the order of the list: the first pair becomes rId1, the next rId2. Parts that name
  // an id depend on that order. Targets aren't escaped, so they must hold no XML special
  // characters.
  static std::string Relationships(const std::vector<std::pair<std::string, std::string>>& typedTargets) {
    std::string out(kDeclaration);
    out += "<Relationships xmlns=\"" + std::string(kPackageRels) + "\">";
    int id = 1;
    for (const auto& [type, target] : typedTargets) {
      out += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"";
      // A type that contains "://" is taken as complete and used as it is; a short one such as
      // "image" gets the document relationship prefix.
      out += type.find("://") == std::string::npos ? std::string(kDocumentRelType) + type : type;
      out += "\" Target=\"" + target + "\"/>";
    }
    out += "</Relationships>";
    return out;
  }

  // Any pattern other than 0 is written as solid. In a solid fill the foreground colour is the one
  // that shows.
  static std::string FillXml(const FillSpec& fill) {
    if (fill.pattern == 0) return "<fill><patternFill patternType=\"none\"/></fill>";
    std::string out = "<fill><patternFill patternType=\"solid\">";
    AppendColour(out, "fgColor", fill.foreground);
    out += "<bgColor indexed=\"64\"/></patternFill></fill>";
    return out;
  }

  static std::string BorderXml(const BorderSpec& border) {
    std::string out = "<border><left/><right/><top/>";
    // Only the bottom edge can be styled. Style 0 gives an empty element, 2 gives a medium line
    // and any other number a thin one. The empty elements for the other sides hold the order the
    // format expects.
    if (border.bottomStyle == 0) {
      out += "<bottom/>";
    } else {
      out += border.bottomStyle == 2 ? "<bottom style=\"medium\">" : "<bottom style=\"thin\">";
      AppendColour(out, "color", border.bottomColour);
      out += "</bottom>";
    }
    out += "<diagonal/></border>";
    return out;
  }

  // Takes the fill and border as indexes into the lists being written, not from the spec, which
  // holds their contents. The apply flags tell the reader that this format sets the property
  // itself; fills 0 and 1 are the reserved ones, so the flag starts at 2.
  static void AppendXfAttributes(std::string& out, const FormatSpec& spec, std::size_t fill,
                                 std::size_t border) {
    out += "<xf numFmtId=\"" + std::to_string(spec.numberFormat) + "\" fontId=\"" +
           std::to_string(spec.font) + "\" fillId=\"" + std::to_string(fill) + "\" borderId=\"" +
           std::to_string(border) + "\" xfId=\"0\"";
    if (spec.numberFormat != 0) out += " applyNumberFormat=\"1\"";
    if (spec.font != 0) out += " applyFont=\"1\"";
    if (fill >= 2) out += " applyFill=\"1\"";
    if (border != 0) out += " applyBorder=\"1\"";
    if (spec.align == HorizontalAlign::General) {
      out += "/>";
      return;
    }
    static constexpr const char* kAlign[] = {"general", "left", "center", "right"};
    out += " applyAlignment=\"1\"><alignment horizontal=\"";
    // The name is picked by the enum's number, so this table must keep the order of
    // HorizontalAlign.
    out += kAlign[static_cast<int>(spec.align)];
    out += "\"/></xf>";
  }

  std::string NewStylesXml() const {
    std::vector<FillSpec> fills{FillSpec{}, FillSpec{}}; // none and gray125 come first by rule
    std::vector<BorderSpec> borders{BorderSpec{}};
    // Finds an equal item or adds one, and returns its index. Fills are searched from 2 so that no
    // format lands on a reserved entry: the first real fill gets index 2, and a second format with
    // the same fill gets 2 again. Borders are searched from 0, where the default border already
    // stands.
    const auto indexOf = [](auto& list, const auto& item, std::size_t from) {
      for (std::size_t i = from; i < list.size(); ++i)
        if (list[i] == item) return i;
      list.push_back(item);
      return list.size() - 1;
    };
    std::string xfs;
    // The formats are worked through first, into a string of their own, because this fills the
    // fill and border lists, and those come earlier in the part, with their counts. The order of
    // formats_ must be kept, as cells name a format by its index.
    for (const Workbook::FormatEntry& entry : book.formats_) {
      const std::size_t fill = entry.spec.fill.pattern == 0 ? 0 : indexOf(fills, entry.spec.fill, 2);
      const std::size_t border = indexOf(borders, entry.spec.border, 0);
      AppendXfAttributes(xfs, entry.spec, fill, border);
    }
    std::string out(kDeclaration);
    out += "<styleSheet xmlns=\"" + std::string(kMainNamespace) + "\"><fonts count=\"" +
           std::to_string(book.fonts_.size()) + "\">";
    for (const FontSpec& font : book.fonts_) {
      out += "<font>";
      AppendFont(out, font, false);
      out += "</font>";
    }
    out += "</fonts><fills count=\"" + std::to_string(fills.size()) +
           "\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill>";
    // Starts at 2 because the two reserved fills were written by hand just above. The second
    // default FillSpec in the list only holds the place of gray125.
    for (std::size_t i = 2; i < fills.size(); ++i) out += FillXml(fills[i]);
    out += "</fills><borders count=\"" + std::to_string(borders.size()) + "\">";
    for (const BorderSpec& border : borders) out += BorderXml(border);
    out +=
        "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "</cellStyleXfs><cellXfs count=\"" +
        std::to_string(book.formats_.size()) + "\">" + xfs +
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
        "builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";
    return out;
  }

  std::string CoreXml() const {
    std::string out(kDeclaration);
    out +=
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:creator>";
    AppendXmlText(out, book.creator_);
    out += "</dc:creator></cp:coreProperties>";
    return out;
  }

  // Fills `parts` with small parts ready made, while the sheets and the shared strings get an
  // empty body and a function that makes their text when the archive is written. An error in one
  // of those therefore shows up in WriteZipFile, not here.
  bool SaveNew(std::vector<ZipPart>& parts, std::string& error) const {
    if (book.sheets_.empty()) {
      error = "a workbook needs at least one sheet";
      return false;
    }
    std::string types(kDeclaration);
    types +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>";
    std::string sheetList;
    std::vector<std::pair<std::string, std::string>> bookRels;
    std::vector<ZipPart> sheetParts;
    int drawings = 0;
    for (std::size_t i = 0; i < book.sheets_.size(); ++i) {
      const Worksheet& sheet = *book.sheets_[i];
      const std::string number = std::to_string(i + 1);
      types += "<Override PartName=\"/xl/worksheets/sheet" + number +
               ".xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
      sheetList += "<sheet name=\"";
      AppendXmlText(sheetList, sheet.Name());
      // The sheet's relationship id is its position plus one, which holds only while the sheets
      // are the first entries in bookRels. With three sheets they take rId1 to rId3, and the
      // styles and shared strings added after the loop take rId4 and rId5.
      sheetList += "\" sheetId=\"" + number + "\" r:id=\"rId" + number + "\"/>";
      bookRels.emplace_back("worksheet", "worksheets/sheet" + number + ".xml");
      sheetParts.push_back(
          ZipPart{"xl/worksheets/sheet" + number + ".xml", {}, [this, &sheet](const ZipPieceSink& sink) {
                    return WriteSheetXml(sheet, sink);
                  }});
      if (sheet.picture_) {
        // Drawings have a count of their own, since not every sheet has a picture: if only sheet 3
        // has one, it uses drawing1 and image1. Four parts go together here, linking sheet to
        // drawing to image, and each link is rId1 in its own .rels part.
        const std::string drawing = std::to_string(++drawings);
        types += "<Override PartName=\"/xl/drawings/drawing" + drawing +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
        sheetParts.push_back(ZipPart{"xl/worksheets/_rels/sheet" + number + ".xml.rels",
                                     Relationships({{"drawing", "../drawings/drawing" + drawing + ".xml"}})});
        sheetParts.push_back(ZipPart{"xl/drawings/drawing" + drawing + ".xml", DrawingXml(*sheet.picture_)});
        sheetParts.push_back(ZipPart{"xl/drawings/_rels/drawing" + drawing + ".xml.rels",
                                     Relationships({{"image", "../media/image" + drawing + ".png"}})});
        sheetParts.push_back(ZipPart{"xl/media/image" + drawing + ".png",
                                     book.pictures_[static_cast<std::size_t>(sheet.picture_->id)]});
      }
    }
    types += "</Types>";
    bookRels.emplace_back("styles", "styles.xml");
    bookRels.emplace_back("sharedStrings", "sharedStrings.xml");
    // The content types can only be stored now, because each sheet and drawing added its own entry
    // in the loop.
    parts.push_back(ZipPart{"[Content_Types].xml", types});
    parts.push_back(ZipPart{"_rels/.rels", Relationships({{"officeDocument", "xl/workbook.xml"},
                                                          {"http://schemas.openxmlformats.org/package/2006/"
                                                           "relationships/metadata/core-properties",
                                                           "docProps/core.xml"}})});
    parts.push_back(ZipPart{"docProps/core.xml", CoreXml()});
    parts.push_back(ZipPart{"xl/workbook.xml", std::string(kDeclaration) + "<workbook xmlns=\"" +
                                                   std::string(kMainNamespace) + "\" xmlns:r=\"" +
                                                   std::string(kRelNamespace) + "\"><sheets>" + sheetList +
                                                   "</sheets></workbook>"});
    parts.push_back(ZipPart{"xl/_rels/workbook.xml.rels", Relationships(bookRels)});
    parts.push_back(ZipPart{"xl/styles.xml", NewStylesXml()});
    parts.push_back(ZipPart{"xl/sharedStrings.xml", {}, [this](const ZipPieceSink& sink) {
                              return WriteSharedStringsXml(sink);
                            }});
    for (ZipPart& part : sheetParts) parts.push_back(std::move(part));
    return true;
  }

  // ---- Templates ------------------------------------------------------------------------

  static pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view local) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
      std::string_view name = child.name();
      if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
        name = name.substr(colon + 1);
      if (child.type() == pugi::node_element && name == local) return child;
    }
    return {};
  }

  // Beyond pugixml's defaults this keeps the XML declaration, so that it's written back, and text
  // made only of white space when it is an element's sole child. Without the latter a string of
  // one space would come back empty.
  static bool ParsePart(const std::string& bytes, pugi::xml_document& document) {
    return static_cast<bool>(
        document.load_buffer(bytes.data(), bytes.size(),
                             pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single));
  }

  static std::string Serialise(const pugi::xml_document& document) {
    XmlStringWriter writer;
    // Raw format adds no indents or line breaks, which would otherwise put new white space into
    // the part.
    document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.result;
  }

  // Adds the element and returns its index from 0, for use as a fillId or borderId. Only elements
  // are counted, as comments don't take up an index. Adding to a list of three sets count to 4 and
  // returns 3. The recount makes the result independent of the count the template declared.
  static int AppendChildXml(pugi::xml_node list, const std::string& xml) {
    pugi::xml_document fragment;
    fragment.load_buffer(xml.data(), xml.size());
    list.append_copy(fragment.first_child());
    int count = 0;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element) ++count;
    list.attribute("count") ? list.attribute("count").set_value(count)
                            : list.append_attribute("count").set_value(count);
    return count - 1;
  }

  // Replaces the rows inside the loaded sheet and leaves the other elements where they are, so
  // merges, filters or print settings survive. `bytes` is assigned only at the end, so a failure
  // leaves it as it was.
  bool TemplateSheet(const Worksheet& sheet, std::string& bytes) const {
    pugi::xml_document document;
    if (!ParsePart(bytes, document)) return false;
    pugi::xml_node root = ChildNamed(document, "worksheet");
    pugi::xml_node old = ChildNamed(root, "sheetData");
    std::string data;
    // No sink is given because the rows are parsed again as one document, which needs the whole
    // text in memory.
    if (!WriteSheetData(data, sheet, nullptr)) return false;
    pugi::xml_document fragment;
    if (!fragment.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
      return false;
    if (old) {
      // The new rows go in next to the old ones before those are removed, since the old node marks
      // the place the format requires. The copy is deep, so it doesn't depend on the fragment,
      // which ends with this method.
      root.insert_copy_after(fragment.first_child(), old);
      root.remove_child(old);
    } else {
      root.append_copy(fragment.first_child());
    }
    if (pugi::xml_node dimension = ChildNamed(root, "dimension"))
      dimension.attribute("ref").set_value(Dimension(sheet).c_str());
    bytes = Serialise(document);
    return true;
  }

  // Applies the parts of the spec that differ from the <xf> it started from.
  static void PatchXf(pugi::xml_node styles, pugi::xml_node xf, const FormatSpec& spec,
                      const FormatSpec& from) {
    const auto set = [&](const char* name, int value) {
      // Changes the attribute if it is there and adds it only if not, as a second attribute of the
      // same name would make the XML invalid.
      pugi::xml_attribute attribute = xf.attribute(name);
      (attribute ? attribute : xf.append_attribute(name)).set_value(value);
    };
    if (spec.numberFormat != from.numberFormat) {
      set("numFmtId", spec.numberFormat);
      set("applyNumberFormat", 1);
    }
    if (spec.font != from.font) {
      set("fontId", spec.font);
      set("applyFont", 1);
    }
    // The new fill or border is put at the end of its list and never over an existing entry,
    // because other formats may share that entry. Indexes already in use stay valid.
    if (spec.fill != from.fill) {
      set("fillId", AppendChildXml(ChildNamed(styles, "fills"), FillXml(spec.fill)));
      set("applyFill", 1);
    }
    if (spec.border != from.border) {
      set("borderId", AppendChildXml(ChildNamed(styles, "borders"), BorderXml(spec.border)));
      set("applyBorder", 1);
    }
    if (spec.align != from.align) {
      static constexpr const char* kAlign[] = {"general", "left", "center", "right"};
      pugi::xml_node alignment = ChildNamed(xf, "alignment");
      // A new alignment goes in first because the format wants it ahead of the protection element
      // that an <xf> may hold.
      if (!alignment) alignment = xf.prepend_child("alignment");
      pugi::xml_attribute horizontal = alignment.attribute("horizontal");
      (horizontal ? horizontal : alignment.append_attribute("horizontal"))
          .set_value(kAlign[static_cast<int>(spec.align)]);
      set("applyAlignment", 1);
    }
  }

  bool TemplateStyles(std::string& bytes) const {
    pugi::xml_document document;
    if (!ParsePart(bytes, document)) return false;
    pugi::xml_node styles = ChildNamed(document, "styleSheet");
    pugi::xml_node fonts = ChildNamed(styles, "fonts");
    pugi::xml_node xfs = ChildNamed(styles, "cellXfs");
    if (!fonts || !xfs) return false;
    // Loaded fonts keep their places and only the later ones are added. This has to give each font
    // the same index as in fonts_, because PatchXf writes that index as the fontId.
    for (std::size_t i = book.loadedFontCount_; i < book.fonts_.size(); ++i) {
      std::string xml = "<font>";
      AppendFont(xml, book.fonts_[i], false);
      AppendChildXml(fonts, xml + "</font>");
    }
    // The nodes are gathered before any is added, so this list holds the template's own formats
    // alone, in index order. Later additions to the parent don't disturb these handles.
    std::vector<pugi::xml_node> originals;
    for (pugi::xml_node xf = xfs.first_child(); xf; xf = xf.next_sibling())
      if (xf.type() == pugi::node_element) originals.push_back(xf);
    for (std::size_t i = 0; i < book.formats_.size(); ++i) {
      const Workbook::FormatEntry& entry = book.formats_[i];
      if (i < originals.size()) {
        // A loaded format is changed in place, as cells in sheets that aren't rewritten refer to
        // it by index. Unchanged ones aren't touched.
        if (entry.changed) PatchXf(styles, originals[i], entry.spec, book.loadedFormats_[i]);
        continue;
      }
      if (entry.origin >= 0 && static_cast<std::size_t>(entry.origin) < originals.size()) {
        pugi::xml_node copy = xfs.append_copy(originals[static_cast<std::size_t>(entry.origin)]);
        PatchXf(styles, copy, entry.spec, book.loadedFormats_[static_cast<std::size_t>(entry.origin)]);
      } else {
        // With no origin to copy, the format starts with every index at 0 and is compared with a
        // default FormatSpec, so only what differs from the default is written.
        pugi::xml_node added = xfs.append_child("xf");
        for (const char* name : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
          added.append_attribute(name).set_value(0);
        PatchXf(styles, added, entry.spec, FormatSpec{});
      }
    }
    const int count = static_cast<int>(book.formats_.size());
    (xfs.attribute("count") ? xfs.attribute("count") : xfs.append_attribute("count")).set_value(count);
    bytes = Serialise(document);
    return true;
  }

  bool TemplateCore(std::string& bytes) const {
    pugi::xml_document document;
    if (!ParsePart(bytes, document)) return false;
    pugi::xml_node root = ChildNamed(document, "coreProperties");
    pugi::xml_node creator = ChildNamed(root, "creator");
    if (!creator) creator = root.append_child("dc:creator");
    creator.text().set(book.creator_.c_str());
    bytes = Serialise(document);
    return true;
  }

  // Works on a copy of the loaded parts, so the book can be saved again after a failure or further
  // edits. Parts that no edit reaches keep their bytes exactly.
  bool SaveTemplate(std::vector<ZipPart>& parts, std::string& error) const {
    parts = book.parts_;
    // Part names are compared without regard to case, as the package format demands. Only the
    // letters A to Z are folded, so the result doesn't hang on the locale.
    const auto lower = [](std::string text) {
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
      return text;
    };
    // Holds pointers into `parts`, so nothing may be added to or removed from that vector from
    // here on. If two names differ only in case, emplace keeps the first.
    std::map<std::string, ZipPart*> byName;
    for (ZipPart& part : parts) byName.emplace(lower(part.name), &part);
    // Finds the part and runs the change on its bytes. A missing part and a failed change give the
    // same error, and the save stops there.
    const auto edit = [&](const std::string& name, auto change) {
      const auto found = byName.find(lower(name));
      if (found == byName.end() || !change(found->second->bytes)) {
        error = "the part " + name + " cannot be updated";
        return false;
      }
      return true;
    };
    for (const auto& sheet : book.sheets_) {
      if (!sheet->changed_ || sheet->partName_.empty()) continue;
      if (!edit(sheet->partName_, [&](std::string& bytes) { return TemplateSheet(*sheet, bytes); }))
        return false;
    }
    if (book.stylesChanged_ &&
        !edit(book.stylesPart_, [&](std::string& bytes) { return TemplateStyles(bytes); }))
      return false;
    if (book.creatorChanged_ &&
        !edit("docProps/core.xml", [&](std::string& bytes) { return TemplateCore(bytes); }))
      return false;
    return true;
  }
};

bool Workbook::Save(const std::filesystem::path& file) {
  error_.clear();
  std::vector<ZipPart> parts;
  const WorkbookSaver saver{*this};
  // The chosen builder fills `parts` or sets the error. The archive is written only if that
  // succeeded, so a failure while building never reaches the file. `saver` is declared outside
  // this step because the part functions of a new workbook still use it during WriteZipFile.
  const bool built = IsTemplate() ? saver.SaveTemplate(parts, error_) : saver.SaveNew(parts, error_);
  return built && WriteZipFile(file, parts, error_);
}

} // namespace vantrel::platform::workbook
