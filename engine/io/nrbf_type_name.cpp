/*
 * Turns a runtime type name into one without library parts, in a single left-to-right pass. Run
 * calls Type, Type calls Argument for each generic argument, and Argument calls Type again; they
 * share the cursor pos_ and append to one output string. A failure at any depth returns false up
 * to Run, which drops the partial output.
 */
#include "engine/io/nrbf_type_name.h"

namespace glow::nrbf {

namespace {

// Recursive descent over: Name ('[' Args ']' | '[' ','* ']' | '[*]' | '*' | '&')*, where an
// argument is '[' TypeName (',' Library)? ']' or a bare TypeName.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::string> Run() {
    std::string out;
    if (!Type(out, 0)) return std::nullopt;
    if (pos_ < text_.size() && text_[pos_] == ',') pos_ = text_.size();  // the type's library
    if (pos_ != text_.size()) return std::nullopt;
    return out;
  }

 private:
  static constexpr int kMaxDepth = 16;

  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  bool Type(std::string& out, int depth) {
    // Bounds the recursion: the outermost name is depth 0 and each level of generic arguments adds
    // one.
    if (depth > kMaxDepth) return false;
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '[' && text_[pos_] != ']' && text_[pos_] != ',') {
      // A name that ends in a lone backslash moves pos_ past the end, which the check after the
      // loop refuses.
      if (text_[pos_] == '\\') ++pos_;  // an escaped special character belongs to the name
      ++pos_;
    }
    if (pos_ > text_.size() || pos_ == start) return false;
    out.append(text_.substr(start, pos_ - start));
    while (At('[')) {
      size_t open = pos_++;
      // Arrays and generic arguments both open with '[', so the next character decides: "Int32[,]"
      // is copied as it stands.
      if (At(']') || At(',') || At('*')) {  // an array: [] [,,] [*]
        while (At(',') || At('*')) ++pos_;
        if (!At(']')) return false;
        ++pos_;
        out.append(text_.substr(open, pos_ - open));
        continue;
      }
      out.push_back('[');
      for (bool first = true;; first = false) {
        if (!first) {
          if (!At(',')) break;
          ++pos_;
          out.push_back(',');
        }
        if (!Argument(out, depth + 1)) return false;
      }
      if (!At(']')) return false;
      ++pos_;
      out.push_back(']');
    }
    return true;
  }

  bool Argument(std::string& out, int depth) {
    // Only a bracketed argument can carry a library; after a bare one, a comma starts the next
    // argument.
    if (!At('[')) return Type(out, depth);
    ++pos_;
    out.push_back('[');
    if (!Type(out, depth)) return false;
    if (At(',')) {  // skip the library: up to the bracket that closes this argument
      while (pos_ < text_.size() && text_[pos_] != ']') ++pos_;
    }
    if (!At(']')) return false;
    ++pos_;
    out.push_back(']');
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> BareTypeName(std::string_view typeName) {
  return Parser(typeName).Run();
}

std::string_view GenericDefinition(std::string_view typeName) {
  // Without a '[', find gives npos and substr returns the whole name.
  return typeName.substr(0, typeName.find('['));
}

}  // namespace glow::nrbf
