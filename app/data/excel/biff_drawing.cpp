// Pictures in BIFF8 workbooks: the OfficeArt drawing group of the globals (one PNG blip per
// picture) and the drawing with one picture shape on a worksheet.
#include <fstream>
#include <iterator>
#include <random>

#include "app/data/excel/biff_writer_tables.h"
#include "app/data/excel/xls_file.h"
#include "platform/temp_files/temp_files.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {
namespace {

using biff::ByteBuffer;

// An OfficeArt record header: version (4 bits) and instance (12 bits), type, length.
void ArtHeader(ByteBuffer& out, std::uint16_t version, std::uint16_t instance, std::uint16_t type,
               std::uint32_t length) {
  out.U16(static_cast<std::uint16_t>((instance << 4) | version));
  out.U16(type);
  out.U32(length);
}

void ArtProperty(ByteBuffer& out, std::uint16_t id, std::uint32_t value) {
  out.U16(id);
  out.U32(value);
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

void ReportFileError(platform::UserPrompt& prompt, const std::filesystem::path& path, std::string_view what) {
  platform::AskUser(prompt, "Error - " + std::string(what) + " " + path.string() + ".",
                    platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

// The drawing-group container for the pictures.
ByteBuffer BuildDrawingGroup(const std::vector<std::vector<std::uint8_t>>& pictures) {
  const auto n = static_cast<std::uint32_t>(pictures.size());
  std::uint32_t total = 0;
  for (const auto& picture : pictures) total += static_cast<std::uint32_t>(picture.size());
  std::mt19937 random(std::random_device{}());
  ByteBuffer art;
  ArtHeader(art, 0xF, 0, 0xF000, total + 77 * n + 82); // DggContainer
  ArtHeader(art, 0, 0, 0xF006, 16 + 8 * n);            // FDGG
  art.U32(1024 * n + 2);                               // largest shape id
  art.U32(n + 1);                                      // clusters
  art.U32(2 * n);                                      // shapes saved
  art.U32(n);                                          // drawings saved
  for (std::uint32_t i = 1; i <= n; ++i) {
    art.U32(i); // drawing id
    art.U32(2); // shape ids used in the cluster
  }
  ArtHeader(art, 0xF, static_cast<std::uint16_t>(n), 0xF001, total + 69 * n); // BStoreContainer
  for (const auto& picture : pictures) {
    const auto size = static_cast<std::uint32_t>(picture.size());
    std::uint8_t id[16];
    for (std::uint8_t& byte : id) byte = static_cast<std::uint8_t>(random());
    ArtHeader(art, 2, 6, 0xF007, size + 61); // FBSE of a PNG
    art.U8(6);
    art.U8(6);
    art.Bytes(id);
    art.U16(0x00FF);
    art.U32(size + 25);
    art.U32(1); // references
    art.U32(0); // delay offset
    art.Zeros(4);
    ArtHeader(art, 0, 0x6E0, 0xF01E, size + 17); // PNG blip
    art.Bytes(id);
    art.U8(0xFF);
    art.Bytes(picture);
  }
  ArtHeader(art, 3, 3, 0xF00B, 18); // FOPT
  ArtProperty(art, 0x00BF, 0x00080008);
  ArtProperty(art, 0x0181, 0x08000041);
  ArtProperty(art, 0x01C0, 0x08000040);
  ArtHeader(art, 0, 4, 0xF11E, 16); // split-menu colours
  for (const std::uint32_t colour : {0x0800000DU, 0x0800000CU, 0x08000017U, 0x100000F7U}) art.U32(colour);
  return art;
}

} // namespace

bool BiffWorkbook::WriteDrawingGroup(ByteBuffer& out, platform::UserPrompt& prompt) {
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const std::string& path : pictureFiles_) {
    if (path.empty()) continue;
    if (!ReadWholeFile(path, pictures.emplace_back())) {
      ReportFileError(prompt, path, "cannot read the picture file");
      return false;
    }
  }
  const ByteBuffer art = BuildDrawingGroup(pictures);
  if (art.size() > UINT32_MAX) return false;

  // The container goes through a temporary file of our own (a fresh name, created in one
  // step), which is the only file this writer deletes; the caller's pictures stay.
  const auto temp = platform::CreateTempFile(outputFolder_.empty() ? path_.parent_path() : outputFolder_,
                                             "~MSODRAWINGGROUP", ".BIF");
  if (!temp) {
    ReportFileError(prompt, outputFolder_, "cannot create a temporary file in");
    return false;
  }
  std::vector<std::uint8_t> copy;
  {
    std::ofstream file(*temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(art.bytes().data()), static_cast<std::streamsize>(art.size()));
    file.close();
    if (!file || !ReadWholeFile(*temp, copy) || copy.size() != art.size()) {
      ReportFileError(prompt, *temp, "cannot write the temporary file");
      std::error_code ignored;
      std::filesystem::remove(*temp, ignored);
      return false;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(*temp, ignored);

  for (size_t at = 0; at < copy.size(); at += biff::kMaxRecordBody) {
    const size_t piece = std::min(biff::kMaxRecordBody, copy.size() - at);
    out.U16(at == 0 ? biff::kMsoDrawingGroup : biff::kContinue);
    out.U16(static_cast<std::uint16_t>(piece));
    out.Bytes(std::span<const std::uint8_t>(copy).subspan(at, piece));
  }
  return true;
}

void BiffWorkbook::WriteSheetDrawing(size_t sheetIndex, ByteBuffer& out) const {
  std::uint32_t p = 0; // the picture's 1-based number among the non-empty paths
  for (size_t i = 0; i <= sheetIndex && i < pictureFiles_.size(); ++i)
    if (!pictureFiles_[i].empty()) ++p;
  const std::u16string name = sheetIndex < sheetNames_.size()
                                  ? biff::ToUtf16Capped(sheetNames_[sheetIndex], kMaxSheetNameChars)
                                  : u"";
  const auto nameLength = static_cast<std::uint32_t>(name.size());
  const std::uint32_t s = 2 * nameLength + 140;

  ByteBuffer art;
  ArtHeader(art, 0xF, 0, 0xF002, s + 24);                      // DgContainer
  ArtHeader(art, 0, static_cast<std::uint16_t>(p), 0xF008, 8); // FDG
  art.U32(2);
  art.U32(1024 * p + 1);
  ArtHeader(art, 0xF, 0, 0xF003, s);  // SpgrContainer
  ArtHeader(art, 0xF, 0, 0xF004, 40); // the group shape
  ArtHeader(art, 1, 0, 0xF009, 16);
  art.Zeros(16);
  ArtHeader(art, 2, 0, 0xF00A, 8);
  art.U32(1024 * p);
  art.U32(0x0005);                                     // group, patriarch
  ArtHeader(art, 0xF, 0, 0xF004, 2 * nameLength + 84); // the picture shape
  ArtHeader(art, 2, 75, 0xF00A, 8);
  art.U32(1024 * p + 1);
  art.U32(0x0A00); // has anchor, has shape type
  ArtHeader(art, 3, 4, 0xF00B, 2 * nameLength + 26);
  ArtProperty(art, 0x4104, p);                  // the picture: blip p
  ArtProperty(art, 0xC105, 2 * nameLength + 2); // its name (complex)
  ArtProperty(art, 0x01CB, 12700);              // line width
  ArtProperty(art, 0x01FF, 0x00080008);
  for (const char16_t unit : name) art.U16(static_cast<std::uint16_t>(unit));
  art.U16(0);
  ArtHeader(art, 0, 0, 0xF010, 18); // client anchor
  for (const int word : {2, 0, 186, 0, 45, 14, 1008, 15, 226}) art.U16(static_cast<std::uint16_t>(word));
  ArtHeader(art, 0, 0, 0xF011, 0); // client data
  biff::WriteRecord(out, biff::kMsoDrawing, art);

  ByteBuffer obj;
  obj.U16(0x0015); // common object data
  obj.U16(18);
  obj.U16(8); // picture
  obj.U16(1); // id
  obj.U16(0x6011);
  obj.Zeros(12);
  obj.U16(0x0007); // clipboard format
  obj.U16(2);
  obj.U16(0xFFFF);
  obj.U16(0x0008); // picture options
  obj.U16(2);
  obj.U16(0x0001);
  obj.U16(0x0000); // end
  obj.U16(0);
  biff::WriteRecord(out, biff::kObj, obj);
}

} // namespace vantrel::app
