// Reading an xlsx/xlsm package into the kit's model.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_text.h"
#include "platform/workbook/xml_string_writer.h"

namespace vantrel::platform::workbook {
namespace {

// Folds ASCII letters only, whatever the locale: 'A' (0x41) gains bit 0x20 and becomes 'a' (0x61),
// while the bytes of other UTF-8 characters stay as they are. The keys of partIndex and the names
// looked up in it must both pass through here, or a part is not found when its case differs.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
  return out;
}

// The local name of an element or attribute ("x:row" -> "row"): some writers prefix the
// main namespace.
std::string_view LocalName(const char* name) {
  // The result is a view into the given string, so it is valid only while the document that owns
  // the name lives.
  std::string_view view(name);
  const std::size_t colon = view.find(':');
  return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

// Gives the first matching child element, or an empty node. pugixml answers calls on an empty node
// with empty results, so chained look-ups such as Child(Child(a, "x"), "y") need no check between
// the steps.
pugi::xml_node Child(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && LocalName(child.name()) == name) return child;
  return {};
}

// There is no early stop: the visitor runs for every matching child. Callers whose work can fail
// therefore keep an `ok` flag and do nothing once it is false.
template <typename Visit>
void ForChildren(pugi::xml_node parent, std::string_view name, Visit visit) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && LocalName(child.name()) == name) visit(child);
}

// Comparing local names lets a search for "id" find the r:id of a <sheet>; its sheetId is no
// match, because the whole local name is compared.
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
       attribute = attribute.next_attribute())
    if (LocalName(attribute.name()) == name) return attribute;
  return {};
}

// The lenient reader for sizes, widths and heights: what follows the number is ignored ("12.5pt"
// gives 12.5), and a text with no number or one beyond a double gives 0. Plain number cells go
// through ParseFiniteNumber instead, which tells a failure from a real 0.
double ParseDouble(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

// The number when the whole text (blanks around it aside) is one finite number; nothing
// for "1e400" (beyond a double), "abc", "12a", "inf" or "nan".
std::optional<double> ParseFiniteNumber(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes a leading minus but no plus, so "+5" would fail without this step.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Three separate refusals: the error code catches "abc" and "1e400", the end pointer catches
  // "12a", and isfinite catches "inf" and "nan", which from_chars itself accepts.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The serial number of an ISO 8601 date cell ("2024-03-01", optionally "T10:30:00").
std::optional<double> ParseIsoDate(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // sscanf needs a terminated string, which a view does not promise; the cut at 32 characters
  // bounds the copy.
  const std::string copy(text.substr(0, 32));
  const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                               &second, &tail);
  // The number of fields read tells the form: 3 is a date alone, 6 a date with a full time, 7 a
  // time with one more character after it. "2024-03-01T10:30" yields 5 and is refused. After the
  // seconds a 'Z' or the '.' of a fraction may follow; neither changes the result.
  if (read != 3 && read != 6 && !(read == 7 && (tail == 'Z' || tail == '.'))) return std::nullopt;
  const std::optional<double> date = DatePack(year, month, day);
  if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  // The time becomes a fraction of a day: 10:30:00 is 37,800 seconds, and 37,800 / 86,400 = 0.4375
  // is added to the serial number of the date.
  return *date + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// The characters of a UTF-8 text.
std::size_t CharacterCount(const RichText& text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "é" is C3 A9, of which
  // only C3 counts, so the text has 1 character and not 2.
  for (const TextRun& run : text.runs)
    for (const char c : run.text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Leading digits are enough ("12a" gives 12). An empty text, one starting with a blank or a plus,
// and a number outside int give the fallback, so each caller picks a fallback that its own range
// check or default handles.
int ParseInt(const char* text, int fallback) {
  std::string_view view(text);
  int value = 0;
  const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
  return result.ec == std::errc() ? value : fallback;
}

// The folder of a part name ("xl/workbook.xml" -> "xl").
std::string FolderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash));
}

// Where the rows of a sheet part are: between the <sheetData> start tag and its end tag.
struct SheetDataSpan {
  bool found = false;
  // Byte offsets into the part, the end exclusive. They mean nothing while `found` is false.
  std::size_t innerStart = 0;
  std::size_t innerEnd = 0;
  std::string prefix; // "x:" when the writer prefixes the main namespace
};

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// Where the children of the element `name` are (the first one of that name whose start tag
// is a tag of its own; "sheetData", "sst").
SheetDataSpan FindElementSpan(const std::string& bytes, const std::string& name) {
  SheetDataSpan span;
  // A plain text search that builds no DOM, since avoiding a DOM of the whole part is the point.
  // Traced on "<sst><si/></sst>": the name is found at 1, its tag closes at 4, the end tag starts
  // at 10, so the span is 5 to 10.
  for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
    const std::size_t after = at + name.size();
    if (after >= bytes.size() || IsNameChar(bytes[after])) continue; // "sstX", "sheetDataX"
    std::size_t begin = at;
    std::string prefix;
    // Steps back over a namespace prefix, so that in "<x:sheetData>" the prefix becomes "x:" and
    // `begin` lands on the 'x'. The '<' must stand right before that point, which also passes over
    // end tags, where a '/' stands there.
    if (begin > 0 && bytes[begin - 1] == ':') {
      std::size_t p = begin - 1;
      while (p > 0 && IsNameChar(bytes[p - 1])) --p;
      prefix = bytes.substr(p, begin - p);
      begin = p;
    }
    if (begin == 0 || bytes[begin - 1] != '<') continue;
    const std::size_t close = bytes.find('>', at);
    // A self-closing element has no inner range, so the span stays not found and the callers parse
    // the whole part instead, which costs little without rows or strings.
    if (close == std::string::npos || bytes[close - 1] == '/') return span; // no rows at all
    // The search runs from the back of the part, so the span reaches to the last end tag with the
    // same prefix and name.
    const std::size_t end = bytes.rfind("</" + prefix + name);
    if (end == std::string::npos || end <= close) return span;
    span = {true, close + 1, end, prefix};
    return span;
  }
  return span;
}

// The next start of a row element at or after `from`; npos when none.
std::size_t FindRowStart(std::string_view inner, const std::string& rowTag, std::size_t from) {
  for (std::size_t at = inner.find(rowTag, from); at != std::string_view::npos;
       at = inner.find(rowTag, at + 1)) {
    // The character after the tag decides: "<row" followed by a blank, '>' or '/' is a row, while
    // "<rowBreaks" is passed over.
    const std::size_t next = at + rowTag.size();
    if (next < inner.size() && (inner[next] == ' ' || inner[next] == '>' || inner[next] == '/' ||
                                inner[next] == '\t' || inner[next] == '\n' || inner[next] == '\r'))
      return at;
  }
  return std::string_view::npos;
}

} // namespace

// A relationship target made a part name: absolute targets start at the package root,
// relative ones at the folder of the part that names them; "." and ".." are resolved.
std::string ResolvePartName(std::string_view folder, std::string_view target) {
  std::string joined;
  if (!target.empty() && (target.front() == '/' || target.front() == '\\')) {
    // The part names in the archive carry no leading slash, so it is dropped here:
    // "/xl/styles.xml" becomes "xl/styles.xml".
    joined = std::string(target.substr(1));
  } else {
    joined = folder.empty() ? std::string(target) : std::string(folder) + "/" + std::string(target);
  }
  std::replace(joined.begin(), joined.end(), '\\', '/');
  std::vector<std::string> segments;
  std::size_t start = 0;
  // With folder "xl", the target "../docProps/core.xml" gives the segments xl, .., docProps,
  // core.xml; the ".." removes xl and "docProps/core.xml" remains. Empty segments and "." vanish,
  // and a ".." at the root has nothing to remove and is ignored.
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

// A shared string's item is at most this many bytes in the part for each character of the
// text limit: a character of up to four bytes, escaped, in runs with their properties. A
// longer one is refused before it is parsed.
constexpr std::uint64_t kSharedStringItemBytesPerCharacter = 8;
// Rows and shared strings are parsed this many at a time.
constexpr int kItemsPerChunk = 2000;

struct WorkbookLoader {
  // The book being filled, not owned. Its parts_ must be in place before Load runs and stay
  // unchanged during it, because PartBytes hands out pointers into them and the chunked readers
  // hold views of those bytes.
  Workbook& book;
  ZipLimits limits;
  std::map<std::string, std::size_t> partIndex; // lower-case name -> part
  // The reason of a failure. Relationships has no other way to report one, so its callers test
  // this string for being empty.
  std::string error;
  // Counted over the whole workbook and not reset per sheet, so many small sheets meet the same
  // limit as one large sheet.
  std::uint64_t cells = 0;                                         // cells of every sheet read so far
  std::map<Worksheet::RowAttributes, std::int32_t> attributeLists; // of the sheet being read

  const std::string* PartBytes(const std::string& name) const {
    const auto found = partIndex.find(Lower(name));
    return found != partIndex.end() ? &book.parts_[found->second].bytes : nullptr;
  }

  // Parses a part; false (with the reason) when it is missing where required, malformed, or
  // carries a document type declaration, whose entities could expand without bound.
  bool Parse(const std::string& name, pugi::xml_document& document, bool required) {
    const std::string* bytes = PartBytes(name);
    if (bytes == nullptr) {
      if (required) error = "the part " + name + " is missing";
      return !required;
    }
    // The raw bytes are searched before pugixml sees them, so a refused part costs no DOM.
    if (bytes->find("<!DOCTYPE") != std::string::npos || bytes->find("<!doctype") != std::string::npos) {
      error = "the part " + name + " carries a document type declaration";
      return false;
    }
    // The second option keeps a text of blanks when it is the only content of its element: without
    // it <t> </t> would read as an empty string. The chunked readers below use the same options,
    // so a text reads alike on either path.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = document.load_buffer(bytes->data(), bytes->size(), options);
    if (!result) {
      error = "the part " + name + " is not well-formed XML";
      return false;
    }
    return true;
  }

  struct Relationship {
    std::string type; // the last segment of the type ("worksheet")
    std::string target;
  };
  // Maps relationship ids to targets already resolved to part names. A part without a
  // relationships part gives an empty map, which is no error; a malformed one also gives an empty
  // map, but with `error` set.
  std::map<std::string, Relationship> Relationships(const std::string& part) {
    std::map<std::string, Relationship> relationships;
    const std::string folder = FolderOf(part);
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels". An empty part
    // name stands for the package itself and gives "_rels/.rels".
    const std::string name = (folder.empty() ? "" : folder + "/") + "_rels/" +
                             part.substr(part.rfind('/') == std::string::npos ? 0 : part.rfind('/') + 1) +
                             ".rels";
    pugi::xml_document document;
    if (!Parse(name, document, false)) return relationships;
    ForChildren(Child(document, "Relationships"), "Relationship", [&](pugi::xml_node node) {
      const std::string_view type = Attribute(node, "Type").value();
      const std::size_t slash = type.rfind('/');
      const std::string_view target = Attribute(node, "Target").value();
      // An external target is an address outside the package and names no part, so it is left out.
      if (std::string_view(Attribute(node, "TargetMode").value()) == "External") return;
      // Types are compared by their last segment because the transitional and strict forms of the
      // format use different base names in front of it.
      relationships[Attribute(node, "Id").value()] =
          Relationship{std::string(slash == std::string_view::npos ? type : type.substr(slash + 1)),
                       ResolvePartName(folder, target)};
    });
    return relationships;
  }

  // Serves shared strings and inline strings alike. An empty node gives a text with no runs, so a
  // cell without its <is> element reads as an empty string.
  RichText ReadRichText(pugi::xml_node item) {
    RichText text;
    // A plain <t>, or runs <r> of <rPr> and <t>; phonetic runs (<rPh>) are no part of the text.
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
      const std::string_view name = LocalName(child.name());
      if (name == "t") {
        text.runs.push_back(TextRun{DecodeEscapes(child.text().get()), -1, {}});
      } else if (name == "r") {
        TextRun run{DecodeEscapes(Child(child, "t").text().get()), -1, {}};
        if (pugi::xml_node properties = Child(child, "rPr")) {
          XmlStringWriter writer;
          // The run properties are kept as raw XML rather than turned into a font, so details that
          // FontSpec has no field for are not lost; the run's font stays -1.
          properties.print(writer, "", pugi::format_raw);
          run.rawProperties = writer.result;
        }
        text.runs.push_back(std::move(run));
      }
    }
    return text;
  }

  // False (with the reason) for a text longer than the limit.
  bool CheckText(const RichText& text, const std::string& part) {
    const std::size_t characters = CharacterCount(text);
    if (characters <= limits.maxTextCharacters) return true;
    error = "a text in the part " + part + " holds " + std::to_string(characters) +
            " characters, more than the limit of " + std::to_string(limits.maxTextCharacters) +
            " characters of a text";
    return false;
  }

  bool AddSharedString(pugi::xml_node item, const std::string& part) {
    if (book.texts_.size() >= limits.maxSharedStrings) {
      error = "the part " + part + " holds more than the limit of " +
              std::to_string(limits.maxSharedStrings) + " shared strings";
      return false;
    }
    RichText text = ReadRichText(item);
    if (!CheckText(text, part)) return false;
    // Appended directly and not through InternText: a cell names a shared string by its position
    // in the table, so equal strings must keep a slot each. Merging the second of two equal
    // strings would shift the index of all strings after it.
    book.texts_.push_back(std::move(text));
    return true;
  }

  // The shared strings are parsed a few thousand at a time, as the rows are: a DOM of the
  // whole table costs a few hundred bytes a string. An item too long for the text limit is
  // refused before it is parsed.
  bool ReadSharedStrings(const std::string& part) {
    const std::string* bytes = PartBytes(part);
    // Needs texts_ to be empty at the start, since positions in the pool are taken as shared
    // string indexes.
    const SheetDataSpan span = bytes != nullptr ? FindElementSpan(*bytes, "sst") : SheetDataSpan{};
    if (bytes == nullptr || !span.found || bytes->find("<!DOCTYPE") != std::string::npos ||
        bytes->find("<!doctype") != std::string::npos) {
      // No table, an empty one or a part that Parse refuses with its reason.
      pugi::xml_document document;
      if (!Parse(part, document, false)) return false;
      bool ok = true;
      ForChildren(Child(document, "sst"), "si",
                  [&](pugi::xml_node item) { ok = ok && AddSharedString(item, part); });
      book.sharedTextCount_ = static_cast<std::uint32_t>(book.texts_.size());
      return ok;
    }
    const std::string_view inner(bytes->data() + span.innerStart, span.innerEnd - span.innerStart);
    const std::string itemTag = "<" + span.prefix + "si";
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    std::size_t chunkStart = 0;
    while (chunkStart < inner.size()) {
      std::size_t chunkEnd = chunkStart;
      for (int items = 0; items < kItemsPerChunk && chunkEnd < inner.size(); ++items) {
        // The search starts one byte past the current position, or it would find the same item
        // again. Blanks before the first item count as an item of their own, which only makes the
        // first chunk one string shorter.
        const std::size_t next = FindRowStart(inner, itemTag, chunkEnd + 1);
        const std::size_t end = next == std::string_view::npos ? inner.size() : next;
        // Checked on the raw length, from one item's start to the next. With a limit of 1,000
        // characters an item may take 8,000 bytes; AddSharedString later checks the exact
        // character count.
        if (end - chunkEnd > limits.maxTextCharacters * kSharedStringItemBytesPerCharacter) {
          error = "a shared string in the part " + part + " is longer than the limit of " +
                  std::to_string(limits.maxTextCharacters) + " characters of a text";
          return false;
        }
        chunkEnd = end;
      }
      // The wrapper gives the slice the single root element that well-formed XML needs. Prefixed
      // items may stay as they are although the prefix is not declared here, because pugixml does
      // not resolve namespaces.
      const std::string chunk =
          "<sst>" + std::string(inner.substr(chunkStart, chunkEnd - chunkStart)) + "</sst>";
      pugi::xml_document items;
      if (!items.load_buffer(chunk.data(), chunk.size(), options)) {
        error = "the part " + part + " is not well-formed XML";
        return false;
      }
      bool ok = true;
      ForChildren(items.first_child(), "si",
                  [&](pugi::xml_node item) { ok = ok && AddSharedString(item, part); });
      if (!ok) return false;
      chunkStart = chunkEnd;
    }
    // Set once the whole table is in. ReadCell accepts only indexes below this count, so texts
    // interned later for inline strings and error cells cannot be reached through a shared string
    // index.
    book.sharedTextCount_ = static_cast<std::uint32_t>(book.texts_.size());
    return true;
  }

  // Knows two forms, rgb before indexed. A colour given in another way, such as by theme, reads as
  // None.
  static ColourRef ReadColour(pugi::xml_node colour) {
    if (!colour) return {};
    if (pugi::xml_attribute rgb = Attribute(colour, "rgb")) {
      // The value is written as alpha, red, green, blue: "FF1F4E79" is masked to 0x1F4E79, which
      // drops the alpha.
      const unsigned long value = std::strtoul(rgb.value(), nullptr, 16);
      return {ColourRef::Kind::Rgb, static_cast<std::uint32_t>(value & 0xFFFFFFu)};
    }
    if (pugi::xml_attribute indexed = Attribute(colour, "indexed"))
      return ColourRef::Indexed(static_cast<std::uint32_t>(ParseInt(indexed.value(), 0)));
    return {};
  }

  // Fonts, fills and borders are read before the cell formats, which refer to them by position.
  // Fills and borders live only during this call: each format takes a copy of its own.
  bool ReadStyles(const std::string& part) {
    pugi::xml_document document;
    if (!Parse(part, document, false)) return false;
    pugi::xml_node styles = Child(document, "styleSheet");
    book.fonts_.clear();
    ForChildren(Child(styles, "fonts"), "font", [&](pugi::xml_node node) {
      FontSpec font;
      font.name = Attribute(Child(node, "name"), "val").value();
      font.size = ParseDouble(Attribute(Child(node, "sz"), "val").value());
      // The bare element switches the property on: <b/> has no val and counts as "1", while val
      // "0" or "false" switches it off. A missing element is off.
      const auto flag = [&](std::string_view name) {
        pugi::xml_node element = Child(node, name);
        return element && std::string_view(Attribute(element, "val").as_string("1")) != "0" &&
               std::string_view(Attribute(element, "val").as_string("1")) != "false";
      };
      font.bold = flag("b");
      font.italic = flag("i");
      font.colour = ReadColour(Child(node, "color"));
      book.fonts_.push_back(font);
    });
    // At least one font must exist: the clamp of fontId below has FontCount() - 1 as its upper
    // bound, and std::clamp is undefined when that falls below 0.
    if (book.fonts_.empty()) book.fonts_.push_back(FontSpec{});
    book.loadedFontCount_ = book.fonts_.size();
    std::vector<FillSpec> fills;
    ForChildren(Child(styles, "fills"), "fill", [&](pugi::xml_node node) {
      const pugi::xml_node pattern = Child(node, "patternFill");
      const std::string_view type = Attribute(pattern, "patternType").value();
      // Every pattern but "solid" is modelled as 0, but still takes its place in the list, since
      // formats refer to fills by index. The borders below keep their positions in the same way.
      fills.push_back(FillSpec{type == "solid" ? 1 : 0, ReadColour(Child(pattern, "fgColor"))});
    });
    std::vector<BorderSpec> borders;
    ForChildren(Child(styles, "borders"), "border", [&](pugi::xml_node node) {
      const pugi::xml_node bottom = Child(node, "bottom");
      const std::string_view style = Attribute(bottom, "style").value();
      borders.push_back(BorderSpec{style == "thin"     ? 1
                                   : style == "medium" ? 2
                                                       : 0,
                                   ReadColour(Child(bottom, "color"))});
    });
    book.formats_.clear();
    int index = 0;
    ForChildren(Child(styles, "cellXfs"), "xf", [&](pugi::xml_node node) {
      FormatSpec spec;
      spec.font = std::clamp(ParseInt(Attribute(node, "fontId").as_string("0"), 0), 0, book.FontCount() - 1);
      // The cast turns a negative id into a huge one, so the single comparison refuses both ends;
      // the format then keeps the default fill. The border is handled alike.
      const auto fill = static_cast<std::size_t>(ParseInt(Attribute(node, "fillId").as_string("0"), 0));
      if (fill < fills.size()) spec.fill = fills[fill];
      const auto border = static_cast<std::size_t>(ParseInt(Attribute(node, "borderId").as_string("0"), 0));
      if (border < borders.size()) spec.border = borders[border];
      spec.numberFormat = ParseInt(Attribute(node, "numFmtId").as_string("0"), 0);
      const std::string_view align = Attribute(Child(node, "alignment"), "horizontal").value();
      spec.align = align == "left"     ? HorizontalAlign::Left
                   : align == "center" ? HorizontalAlign::Center
                   : align == "right"  ? HorizontalAlign::Right
                                       : HorizontalAlign::General;
      // The handle of a loaded format is its position among the <xf> elements, the same number
      // that the s attribute of a cell holds; `origin` records it.
      book.formats_.push_back(Workbook::FormatEntry{spec, index++, false});
    });
    // Format 0 must exist even when the style part lists none.
    if (book.formats_.empty()) book.formats_.push_back(Workbook::FormatEntry{});
    // A snapshot of the formats as read, kept apart from formats_, whose entries can be changed
    // later through SetFormat.
    for (const Workbook::FormatEntry& entry : book.formats_) book.loadedFormats_.push_back(entry.spec);
    return true;
  }

  // Builds the cell completely in a local and stores it at the end, so a refused text or an
  // exceeded limit leaves no half-filled cell. It relies on the shared strings and styles being
  // loaded already.
  bool ReadCell(Worksheet& sheet, pugi::xml_node node, int row, int column) {
    Worksheet::Cell cell{column};
    // One pass over the attributes and one over the children (the first of each name counts):
    // a large sheet has millions of cells.
    pugi::xml_attribute style;
    pugi::xml_attribute typeAttribute;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      const std::string_view name = LocalName(attribute.name());
      if (!style && name == "s") style = attribute;
      if (!typeAttribute && name == "t") typeAttribute = attribute;
    }
    pugi::xml_node value;
    pugi::xml_node formula;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = LocalName(child.name());
      if (!value && name == "v") value = child;
      if (!formula && name == "f") formula = child;
    }
    if (style) {
      const int format = ParseInt(style.value(), -1);
      // An index that names no loaded format becomes -1, so later look-ups by handle stay within
      // formats_.
      cell.format = format >= 0 && format < book.FormatCount() ? format : -1;
    }
    // A cell without a type is a number. Type names not handled below also end in the number
    // branch.
    const std::string_view type = typeAttribute.as_string("n");
    if (formula) {
      // The whole <f> element is kept as XML, not just its text, because its attributes tell
      // shared and array formulas from plain ones.
      XmlStringWriter writer;
      formula.print(writer, "", pugi::format_raw);
      cell.formula = static_cast<std::int32_t>(sheet.formulas_.size());
      sheet.formulas_.push_back(writer.result);
    }
    // A value the kit cannot hold as what its type says is kept as written, as an error cell.
    const auto unreadable = [&](std::string_view text) {
      cell.type = CellType::Error;
      cell.text = book.InternText(RichText{{TextRun{std::string(text), -1, {}}}});
    };
    // The state that remains when no branch below finds a value: a cell with only a format, a
    // formula without a result, or a shared string index outside the table.
    cell.type = CellType::Blank;
    if (type == "inlineStr") {
      RichText text = ReadRichText(Child(node, "is"));
      if (!CheckText(text, sheet.partName_)) return false;
      cell.type = CellType::String;
      cell.text = book.InternText(std::move(text));
    } else if (value) {
      const std::string_view text = value.text().get();
      if (type == "s") {
        const int index = ParseInt(value.text().get(), -1);
        if (index >= 0 && static_cast<std::uint32_t>(index) < book.sharedTextCount_) {
          cell.type = CellType::String;
          cell.text = static_cast<std::uint32_t>(index);
        }
      } else if (type == "str") {
        RichText decoded{{TextRun{DecodeEscapes(text), -1, {}}}};
        if (!CheckText(decoded, sheet.partName_)) return false;
        cell.type = CellType::String;
        cell.text = book.InternText(std::move(decoded));
      } else if (type == "b") {
        cell.type = CellType::Boolean;
        cell.number = ParseDouble(text) != 0.0 ? 1.0 : 0.0;
      } else if (type == "e") {
        unreadable(text);
      } else if (type == "d") {
        if (const std::optional<double> date = ParseIsoDate(text)) {
          cell.type = CellType::Number;
          cell.number = *date;
        } else {
          unreadable(text);
        }
      } else if (!text.empty()) {
        // "42.5" becomes a number cell; "1,5" does not parse to its end and becomes an error cell
        // that keeps "1,5" as written, up to 64 bytes.
        if (const std::optional<double> number = ParseFiniteNumber(text)) {
          cell.type = CellType::Number;
          cell.number = *number;
        } else {
          unreadable(text.substr(0, 64)); // 1e400: no double holds it
        }
      } // an empty value (a formula never computed) is no number: the cell stays blank
    }
    // Counted before the cell is stored, so the limit stops the growth of the sheet rather than
    // reporting it afterwards.
    if (++cells > limits.maxCells) {
      error = "the workbook holds more than the limit of " + std::to_string(limits.maxCells) + " cells";
      return false;
    }
    // Put answers null for a position past the sheet's limits. A cell without a reference can get
    // there, as its column is only counted on from the one before.
    Worksheet::Cell* slot = sheet.Put(row, column);
    if (slot == nullptr) return OutsideSheet(sheet, FormatCellReference(row, column));
    *slot = cell;
    return true;
  }

  bool OutsideSheet(const Worksheet& sheet, std::string_view place) {
    error = "the part " + sheet.partName_ + " has a cell " + std::string(place).substr(0, 32) +
            " outside the sheet's limits of " + std::to_string(kMaxRows) + " rows and " +
            std::to_string(kMaxColumns) + " columns";
    return false;
  }

  // The row's attributes as one of the sheet's distinct lists.
  std::int32_t AttributeList(Worksheet& sheet, Worksheet::RowAttributes attributes) {
    if (attributes.empty()) return -1;
    // The index is taken from the size before the append, so a new list gets the slot it is about
    // to fill: the first gets 0, the next different one 1. The map copies the key, which leaves
    // `attributes` intact for the move below.
    const auto [found, added] =
        attributeLists.try_emplace(attributes, static_cast<std::int32_t>(sheet.rowAttributes_.size()));
    if (added) sheet.rowAttributes_.push_back(std::move(attributes));
    return found->second;
  }

  bool ReadRow(Worksheet& sheet, pugi::xml_node rowNode, int& rowNumber) {
    const pugi::xml_attribute r = Attribute(rowNode, "r");
    // References are 1-based: r="5" is row 4. A row without one follows the row before it, which
    // is why the caller starts at -1 and passes the same variable through all chunks. An
    // unreadable number falls back to 0, becomes -1 and is refused below.
    rowNumber = r ? ParseInt(r.value(), 0) - 1 : rowNumber + 1;
    if (rowNumber < 0 || rowNumber >= kMaxRows) {
      error = "the part " + sheet.partName_ + " has a row " +
              (r ? std::string(r.value()).substr(0, 32) : std::to_string(rowNumber + 1)) +
              " outside the sheet's limit of " + std::to_string(kMaxRows) + " rows";
      return false;
    }
    Worksheet::RowAttributes attributes;
    for (pugi::xml_attribute attribute = rowNode.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      const std::string_view name = attribute.name();
      // The row's number and span differ from row to row; kept in the list, they would make nearly
      // every list distinct and defeat the sharing. The height goes to rowHeights_ for the same
      // reason. Other names keep their prefix, as the list holds them as written.
      if (name == "r" || name == "spans") continue;
      if (name == "ht") sheet.rowHeights_[rowNumber] = ParseDouble(attribute.value());
      if (name != "ht" && name != "customHeight") attributes.emplace_back(name, attribute.value());
    }
    const std::int32_t attributeList = AttributeList(sheet, std::move(attributes));
    // This creates the row even when it has no cells, so the attributes of an empty formatted row
    // are kept.
    if (attributeList >= 0) sheet.rows_[rowNumber].attributes = attributeList;
    int columnNumber = -1;
    bool ok = true;
    ForChildren(rowNode, "c", [&](pugi::xml_node cellNode) {
      if (!ok) return;
      // ParseCellReference fills both values, but only the column is used: the cell belongs to the
      // row element that holds it. A cell without a reference takes the next column, so after "C5"
      // (column 2) it lands in column 3.
      int row = rowNumber;
      int column = columnNumber + 1;
      const pugi::xml_attribute reference = Attribute(cellNode, "r");
      if (reference && !ParseCellReference(reference.value(), row, column)) {
        ok = OutsideSheet(sheet, reference.value());
        return;
      }
      columnNumber = column;
      ok = ReadCell(sheet, cellNode, rowNumber, column);
    });
    return ok;
  }

  // The rows of <sheetData> are parsed a few thousand at a time: a DOM of a whole large
  // sheet costs several hundred bytes per cell, a batch's DOM only a few megabytes. The
  // rest of the sheet is parsed as a document without the rows.
  bool ReadSheet(Worksheet& sheet) {
    // Reads one sheet in two steps: first the part without its rows, to check it and to reach the
    // column widths, then the rows in chunks. A part whose rows cannot be cut out is parsed whole
    // and goes through the same ReadRow.
    const std::string* bytes = PartBytes(sheet.partName_);
    pugi::xml_document probe;
    if (bytes == nullptr || bytes->find("<!DOCTYPE") != std::string::npos ||
        bytes->find("<!doctype") != std::string::npos)
      return Parse(sheet.partName_, probe, true) && false;
    // The stored numbers index the rowAttributes_ of a single sheet. Kept from the sheet before,
    // they would point into a list this sheet does not have.
    attributeLists.clear();
    const SheetDataSpan span = FindElementSpan(*bytes, "sheetData");
    pugi::xml_document document;
    // Joins the part up to the end of the start tag with the part from the end tag on, which
    // leaves an empty <sheetData></sheetData> and so a well-formed document.
    const std::string outer =
        span.found ? bytes->substr(0, span.innerStart) + bytes->substr(span.innerEnd) : std::string();
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!(span.found ? document.load_buffer(outer.data(), outer.size(), options)
                     : document.load_buffer(bytes->data(), bytes->size(), options))) {
      error = "the part " + sheet.partName_ + " is not well-formed XML";
      return false;
    }
    pugi::xml_node root = Child(document, "worksheet");
    int rowNumber = -1;
    if (span.found) {
      const std::string_view inner(bytes->data() + span.innerStart, span.innerEnd - span.innerStart);
      const std::string rowTag = "<" + span.prefix + "row";
      std::size_t chunkStart = 0;
      while (chunkStart < inner.size()) {
        std::size_t chunkEnd = chunkStart;
        // Moves ahead by up to kItemsPerChunk row starts. Each chunk thus ends right before a row
        // and no row is split; when no further start is found, the rest of the span forms the last
        // chunk.
        for (int rows = 0; rows < kItemsPerChunk && chunkEnd != std::string_view::npos; ++rows)
          chunkEnd = FindRowStart(inner, rowTag, chunkEnd + 1);
        if (chunkEnd == std::string_view::npos) chunkEnd = inner.size();
        const std::string chunk =
            "<sheetData>" + std::string(inner.substr(chunkStart, chunkEnd - chunkStart)) + "</sheetData>";
        pugi::xml_document rows;
        if (!rows.load_buffer(chunk.data(), chunk.size(), options)) {
          error = "the part " + sheet.partName_ + " is not well-formed XML";
          return false;
        }
        bool ok = true;
        ForChildren(rows.first_child(), "row",
                    [&](pugi::xml_node rowNode) { ok = ok && ReadRow(sheet, rowNode, rowNumber); });
        if (!ok) return false;
        chunkStart = chunkEnd;
      }
    } else {
      bool ok = true;
      ForChildren(Child(root, "sheetData"), "row",
                  [&](pugi::xml_node rowNode) { ok = ok && ReadRow(sheet, rowNode, rowNumber); });
      if (!ok) return false;
    }
    // min and max are 1-based and inclusive: min 2 and max 3 set columns 1 and 2. One element can
    // cover a long range, and its width is stored for each column in it.
    ForChildren(Child(root, "cols"), "col", [&](pugi::xml_node col) {
      const int first = ParseInt(Attribute(col, "min").value(), 0) - 1;
      const int last = std::min(ParseInt(Attribute(col, "max").value(), 0) - 1, first + kMaxColumns);
      const double width = ParseDouble(Attribute(col, "width").value());
      for (int c = std::max(first, 0); c <= last && c < kMaxColumns; ++c) sheet.columnWidths_[c] = width;
    });
    // Reading must not count as writing: a sheet marked as changed would be written anew on saving
    // instead of byte for byte.
    sheet.changed_ = false;
    return true;
  }

  bool ReadCore(const std::string& part) {
    pugi::xml_document document;
    if (!Parse(part, document, false)) return false;
    book.creator_ = Child(Child(document, "coreProperties"), "creator").text().get();
    return true;
  }

  // Goes from the package relationships to the workbook part and from that part's relationships to
  // everything else. Shared strings and styles come before all sheets, because cells are checked
  // against the text count and the format count while they are read.
  bool Load() {
    // emplace keeps the first of two names that differ only in case, so a later duplicate is not
    // used.
    for (std::size_t i = 0; i < book.parts_.size(); ++i) partIndex.emplace(Lower(book.parts_[i].name), i);
    // Used when the package relationships name no main document.
    std::string workbookPart = "xl/workbook.xml";
    for (const auto& [id, relationship] : Relationships("")) {
      if (relationship.type == "officeDocument") workbookPart = relationship.target;
      if (relationship.type == "core-properties" && !ReadCore(relationship.target)) return false;
    }
    if (!error.empty()) return false;
    const auto relationships = Relationships(workbookPart);
    if (!error.empty()) return false;
    // The map runs in the order of the ids, so strings and styles may come either way round;
    // neither needs the other.
    for (const auto& [id, relationship] : relationships) {
      if (relationship.type == "sharedStrings" && !ReadSharedStrings(relationship.target)) return false;
      if (relationship.type == "styles") {
        book.stylesPart_ = relationship.target;
        if (!ReadStyles(relationship.target)) return false;
      }
    }
    pugi::xml_document document;
    if (!Parse(workbookPart, document, true)) return false;
    bool ok = true;
    ForChildren(Child(Child(document, "workbook"), "sheets"), "sheet", [&](pugi::xml_node node) {
      if (!ok) return;
      auto sheet = std::unique_ptr<Worksheet>(new Worksheet(book, Attribute(node, "name").value()));
      // A sheet whose relationship is missing or of another type, such as a chart sheet, is still
      // added, without cells and without a part name. This keeps the sheet indexes in line with
      // the order in the workbook.
      const auto found = relationships.find(Attribute(node, "id").value());
      if (found != relationships.end() && found->second.type == "worksheet") {
        sheet->partName_ = found->second.target;
        ok = ReadSheet(*sheet);
      }
      book.sheets_.push_back(std::move(sheet));
    });
    book.stylesChanged_ = false;
    return ok;
  }
};

// The parts hold their own bytes, so the caller's buffer is needed only during this call.
LoadResult Workbook::LoadFromMemory(std::string_view bytes, const ZipLimits& limits) {
  std::vector<ZipPart> parts;
  std::string error;
  if (!ReadZipParts(bytes, limits, parts, error)) return LoadResult{nullptr, error};
  return LoadFromParts(std::move(parts), limits);
}

LoadResult Workbook::LoadFromParts(std::vector<ZipPart> parts, const ZipLimits& limits) {
  LoadResult result;
  // A book without parts would pass for a new one, as IsTemplate goes by parts_ being non-empty.
  if (parts.empty()) {
    result.error = "the archive holds no parts";
    return result;
  }
  // The default constructor supplies a font and format 0, which stay in use when the workbook
  // names no style part.
  auto book = std::make_unique<Workbook>();
  book->parts_ = std::move(parts);
  // The initializers follow the order of the loader's fields: book, limits, part index, error,
  // cell count, attribute lists. A field added or moved there must be matched here.
  WorkbookLoader loader{*book, limits, {}, {}, 0, {}};
  if (!loader.Load()) {
    // On failure the partly filled book is dropped with this function's local pointer, so the
    // caller gets either a whole book or none.
    result.error = loader.error.empty() ? "the workbook cannot be read" : loader.error;
    return result;
  }
  result.book = std::move(book);
  return result;
}

LoadResult Workbook::Load(const std::filesystem::path& file, const ZipLimits& limits) {
  LoadResult result;
  std::string bytes;
  {
    // The inner block closes the file before parsing starts, so it is not held open while a large
    // workbook is read.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      result.error = "the file cannot be opened";
      return result;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return LoadFromMemory(bytes, limits);
}

} // namespace vantrel::platform::workbook
