// SeldomText: a text that is empty for almost every record holding it (the helper-series and
// definition names of a line's options, the user names of an item's status). While empty it
// costs one pointer; a non-empty text is allocated when it is assigned, and assigning an
// empty text (or clear()) releases it again, so a held text is never empty. It reads as a
// const std::string& (one shared empty string while unset): a read never allocates.
//
// Copies are deep; equality means what std::string's does.
#pragma once

#include <cstddef>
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
  SeldomText(const SeldomText& other)
      : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  SeldomText& operator=(const SeldomText& other) {
    if (this != &other) Assign(other.str());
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
  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }

  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return str().size(); }
  std::size_t length() const { return size(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  std::string::const_iterator begin() const { return str().begin(); }
  std::string::const_iterator end() const { return str().end(); }
  // Empties the text and releases it.
  void clear() { text_.reset(); }

  friend bool operator==(const SeldomText& a, const SeldomText& b) { return a.str() == b.str(); }
  friend bool operator==(const SeldomText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const SeldomText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const SeldomText& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SeldomText& text) { return out << text.str(); }

 private:
  static const std::string& Empty() {
    static const std::string kEmpty;
    return kEmpty;
  }
  void Assign(std::string_view text) {
    if (text.empty())
      text_.reset();
    else if (text_)
      text_->assign(text);
    else
      text_ = std::make_unique<std::string>(text);
  }
  void Assign(std::string&& text) {
    if (text.empty())
      text_.reset();
    else if (text_)
      *text_ = std::move(text);
    else
      text_ = std::make_unique<std::string>(std::move(text));
  }

  std::unique_ptr<std::string> text_; // null while empty
};

static_assert(sizeof(SeldomText) == sizeof(void*), "an unset text costs one pointer");

} // namespace vantrel
