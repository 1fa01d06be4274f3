/*
 * Reads a named stream of an OLE compound file, or a plain file as one stream, and writes compound
 * files with a single stream, all through libgsf. Both open functions make a source and leave the
 * choice of stream to OpenFromSource, whose reader then owns the source, container and stream
 * together. The writer gets its three outputs in Create, passes bytes to the stream, and closes
 * them from the inside out. GRef holds the library objects on both sides, so early returns release
 * what was opened.
 */
#include "platform/compound_file/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

namespace vantrel::platform {
namespace {

// Each entry point calls this before it uses libgsf; call_once lets several threads arrive at the
// same time.
void InitGsfOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Holds one reference to a GObject and drops it on destruction.
template <typename T>
struct GRef {
  T* object = nullptr;
  GRef() = default;
  // Takes over the caller's reference without adding one, which fits the new objects the gsf
  // constructors return.
  explicit GRef(T* o) : object(o) {}
  GRef(GRef&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
  // After the swap the old object sits in other and is released when other is destroyed.
  GRef& operator=(GRef&& other) noexcept {
    std::swap(object, other.object);
    return *this;
  }
  GRef(const GRef&) = delete;
  GRef& operator=(const GRef&) = delete;
  ~GRef() {
    if (object != nullptr) g_object_unref(object);
  }
};

// Folds the ASCII letters A to Z and compares other bytes as they are.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Members are destroyed in reverse order, so the stream goes before its container and the
// container before the source.
class GsfStreamReader final : public CompoundStreamReader {
 public:
  GsfStreamReader(GRef<GsfInput> source, GRef<GsfInfile> container, GRef<GsfInput> stream)
      : source_(std::move(source)), container_(std::move(container)), stream_(std::move(stream)) {}

  size_t Read(std::uint8_t* buffer, size_t count) override {
    const auto remaining = static_cast<std::uint64_t>(gsf_input_remaining(stream_.object));
    // gsf_input_read gives nothing when it cannot supply the full count, so the count is cut
    // first: asking for 4096 with 100 left reads 100. A result of 0 means the end, a count of 0 or
    // a failed read.
    const size_t n = static_cast<size_t>(std::min<std::uint64_t>(count, remaining));
    if (n == 0) return 0;
    if (gsf_input_read(stream_.object, n, buffer) == nullptr) return 0;
    return n;
  }
  bool Seek(std::uint64_t position) override {
    // The end itself is a valid position. The test also stops values that would turn negative in
    // the cast to gsf_off_t.
    if (position > Size()) return false;
    // gsf_input_seek returns TRUE on failure.
    return !gsf_input_seek(stream_.object, static_cast<gsf_off_t>(position), G_SEEK_SET);
  }
  std::uint64_t Tell() const override { return static_cast<std::uint64_t>(gsf_input_tell(stream_.object)); }
  std::uint64_t Size() const override { return static_cast<std::uint64_t>(gsf_input_size(stream_.object)); }
  bool IsCompound() const override { return container_.object != nullptr; }

 private:
  GRef<GsfInput> source_;
  GRef<GsfInfile> container_;
  GRef<GsfInput> stream_;
};

CompoundOpenResult OpenFromSource(GRef<GsfInput> source, const std::vector<std::string>& streamNames) {
  CompoundOpenResult result;
  GError* error = nullptr;
  GRef<GsfInfile> container(gsf_infile_msole_new(source.object, &error));
  if (container.object == nullptr) {
    // Not a compound file: the whole file is the stream.
    if (error != nullptr) g_error_free(error);
    // The attempt to open a container may have moved the position, so the plain stream is put back
    // to its start.
    if (gsf_input_seek(source.object, 0, G_SEEK_SET)) return result;
    // Source and stream are the same object here, and each GRef drops one reference, so a second
    // one is taken.
    GRef<GsfInput> stream(GSF_INPUT(g_object_ref(source.object)));
    result.stream =
        std::make_unique<GsfStreamReader>(std::move(source), GRef<GsfInfile>(), std::move(stream));
    result.status = CompoundOpenStatus::Opened;
    return result;
  }
  // Holds from here on unless a match below replaces it.
  result.status = CompoundOpenStatus::NoStream;
  const int count = gsf_infile_num_children(container.object);
  // The order of streamNames decides, not the order in the file: for the names A and B, A is
  // opened even when B is stored first.
  for (const std::string& wanted : streamNames) {
    for (int i = 0; i < count; ++i) {
      const char* name = gsf_infile_name_by_index(container.object, i);
      if (name == nullptr || !EqualsNoCase(name, wanted)) continue;
      GRef<GsfInput> stream(gsf_infile_child_by_index(container.object, i));
      // A storage (folder) is no stream; libgsf gives a stream -1 children.
      if (stream.object == nullptr ||
          (GSF_IS_INFILE(stream.object) && gsf_infile_num_children(GSF_INFILE(stream.object)) >= 0))
        continue;
      // Ownership is moved out only on the way to the return, so the loops never go on with an
      // empty container.
      result.stream =
          std::make_unique<GsfStreamReader>(std::move(source), std::move(container), std::move(stream));
      result.status = CompoundOpenStatus::Opened;
      return result;
    }
  }
  return result;
}

} // namespace

CompoundOpenResult OpenCompoundStream(const std::filesystem::path& path,
                                      const std::vector<std::string>& streamNames) {
  InitGsfOnce();
  GError* error = nullptr;
  GRef<GsfInput> source(gsf_input_stdio_new(path.c_str(), &error));
  if (source.object == nullptr) {
    if (error != nullptr) g_error_free(error);
    return {};
  }
  return OpenFromSource(std::move(source), streamNames);
}

CompoundOpenResult OpenCompoundStreamInMemory(std::span<const std::uint8_t> bytes,
                                              const std::vector<std::string>& streamNames) {
  InitGsfOnce();
  // FALSE leaves the buffer with the caller, and libgsf does not copy it, so the bytes must
  // outlive the returned reader.
  GRef<GsfInput> source(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
  if (source.object == nullptr) return {};
  return OpenFromSource(std::move(source), streamNames);
}

// The order matters as in the reader: stream, container and sink are released in that order. In a
// finished writer all three are set, which Write and Close rely on.
struct CompoundFileWriter::Handles {
  GRef<GsfOutput> sink;
  GRef<GsfOutfile> container;
  GRef<GsfOutput> stream;
  bool closed = false;
};

CompoundFileWriter::CompoundFileWriter(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

CompoundFileWriter::~CompoundFileWriter() { Close(); }

std::unique_ptr<CompoundFileWriter> CompoundFileWriter::Create(const std::filesystem::path& path,
                                                               std::string_view streamName,
                                                               CreateError& error) {
  InitGsfOnce();
  auto handles = std::make_unique<Handles>();
  GError* gerror = nullptr;
  // Cleared first so that an older error is not reported, and read straight after the failed call,
  // before another call can change it.
  errno = 0;
  handles->sink = GRef<GsfOutput>(gsf_output_stdio_new(path.c_str(), &gerror));
  if (handles->sink.object == nullptr) {
    const int code = errno;
    error.code = code;
    error.accessDenied = code == EACCES || code == EPERM || code == EROFS ||
                         (gerror != nullptr && gerror->domain == G_FILE_ERROR &&
                          (gerror->code == G_FILE_ERROR_ACCES || gerror->code == G_FILE_ERROR_PERM));
    // The message belongs to gerror, so it is taken before the free.
    error.text = gerror != nullptr ? gerror->message : "cannot create the file";
    if (gerror != nullptr) g_error_free(gerror);
    return nullptr;
  }
  handles->container = GRef<GsfOutfile>(gsf_outfile_msole_new(handles->sink.object));
  const std::string name(streamName);
  if (handles->container.object != nullptr)
    handles->stream = GRef<GsfOutput>(gsf_outfile_new_child(handles->container.object, name.c_str(), FALSE));
  // One test covers both failures, since the stream also stays null when the container could not
  // be made. Here only the error text is set.
  if (handles->stream.object == nullptr) {
    error.text = "cannot create the stream";
    return nullptr;
  }
  return std::unique_ptr<CompoundFileWriter>(new CompoundFileWriter(std::move(handles)));
}

bool CompoundFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (handles_->closed) return false;
  // An empty span may carry a null pointer, so it succeeds without reaching libgsf.
  if (bytes.empty()) return true;
  return gsf_output_write(handles_->stream.object, bytes.size(), bytes.data()) != FALSE;
}

// The first call alone reports a failure; later ones return true. The destructor ignores the
// result, so a caller who needs to know that the file was completed must call this itself.
bool CompoundFileWriter::Close() {
  if (handles_ == nullptr || handles_->closed) return true;
  handles_->closed = true;
  // Closing the container closes the file under it; each is closed once.
  bool ok = true;
  // The stream is closed first so that its data is complete when the container is finished, and
  // the sink comes last.
  for (GsfOutput* output :
       {handles_->stream.object, GSF_OUTPUT(handles_->container.object), handles_->sink.object}) {
    // The close stands left of ok, so the remaining outputs are still closed after one has failed.
    if (!gsf_output_is_closed(output)) ok = gsf_output_close(output) != FALSE && ok;
  }
  return ok;
}

} // namespace vantrel::platform
