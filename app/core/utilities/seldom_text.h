// SeldomText: a text that is empty for almost every record holding it (the helper-series and
// definition names of a line's options, the user names of an item's status, the text of a
// report cell, most of which hold numbers). While empty it costs one pointer; a non-empty text
// is allocated when it is assigned, and assigning an empty text (or clear()) releases it
// again, so a held text is never empty. It reads as a const std::string& (one shared empty
// string while unset): a read never allocates.
//
// Copies share the held text, which no holder changes while another holds it: assigning to a
// holder that shares its text gives it a text of its own. A report's key columns repeat the
// same few texts down thousands of rows, and the cells share them (CSheetTable::SetText).
// The count of holders is atomic, so holders on different threads may copy one text.
// Equality means what std::string's does.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

class SeldomText {
 public:
  SeldomText() = default;
  // Implicit on purpose: the holder takes a text wherever a std::string member took one.
  SeldomText(std::string_view text) { Assign(text); }
  SeldomText(const std::string& text) { Assign(text); }
  SeldomText(std::string&& text) { Assign(std::move(text)); }
  SeldomText(const char* text) { Assign(std::string_view(text)); }
  SeldomText(const SeldomText& other) noexcept : held_(Share(other.held_.get())) {}
  SeldomText& operator=(const SeldomText& other) noexcept {
    held_.reset(Share(other.held_.get())); // shared before the old one is let go: self-assignment holds
    return *this;
  }
  SeldomText(SeldomText&&) noexcept = default;
  SeldomText& operator=(SeldomText&&) noexcept = default;
  ~SeldomText() = default;

  SeldomText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  SeldomText& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  SeldomText& operator=(std::string&& text) {
    Assign(std::move(text));
    return *this;
  }
  SeldomText& operator=(const char* text) {
    Assign(std::string_view(text));
    return *this;
  }

  // The text, or the shared empty string while unset.
  const std::string& str() const { return held_ ? held_->text : Empty(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  bool empty() const { return held_ == nullptr; }
  std::size_t size() const { return str().size(); }
  std::size_t length() const { return size(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  std::string::const_iterator begin() const { return str().begin(); }
  std::string::const_iterator end() const { return str().end(); }
  // Empties the text and releases it.
  void clear() { held_.reset(); }

  friend bool operator==(const SeldomText& a, const SeldomText& b) { return a.str() == b.str(); }
  friend bool operator==(const SeldomText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const SeldomText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const SeldomText& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SeldomText& text) { return out << text.str(); }

 private:
  // The text with the count of its holders.
  struct Held {
    explicit Held(std::string held) : text(std::move(held)) {}
    std::atomic<std::uint32_t> holders{1};
    std::string text;
  };
  // Each holder's pointer owns one count; the last to let go deletes the text.
  struct LetGo {
    void operator()(Held* held) const noexcept {
      if (held->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete held;
    }
  };
  static Held* Share(Held* held) noexcept {
    if (held != nullptr) held->holders.fetch_add(1, std::memory_order_relaxed);
    return held;
  }
  static const std::string& Empty() {
    static const std::string kEmpty;
    return kEmpty;
  }
  // A text held alone is changed in place; a shared one is left to its other holders.
  bool HeldAlone() const { return held_ && held_->holders.load(std::memory_order_acquire) == 1; }
  void Assign(std::string_view text) {
    if (text.empty())
      held_.reset();
    else if (HeldAlone())
      held_->text.assign(text);
    else
      held_.reset(new Held(std::string(text)));
  }
  void Assign(std::string&& text) {
    if (text.empty())
      held_.reset();
    else if (HeldAlone())
      held_->text = std::move(text);
    else
      held_.reset(new Held(std::move(text)));
  }

  std::unique_ptr<Held, LetGo> held_; // null while empty
};

static_assert(sizeof(SeldomText) == sizeof(void*), "an unset text costs one pointer");

} // namespace vantrel
