/*
 * Turns a Value into JSON text and JSON text back into a Value. Writing is a recursive walk that
 * appends to one output string: write handles the scalars and calls write_array or write_object,
 * which call write again one level deeper. Reading first checks the whole text as UTF-8 and then
 * descends through it with a single cursor, pos_, which each parsing method expects on the first
 * character of its item and leaves just past the last. That order matters, because strings are
 * copied byte by byte with no further encoding check. Errors in the text end in a ValueError, so
 * no partial Value is returned.
 */
#include "base/json_text.h"

#include "base/errors.h"
#include "base/num.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvu::json {

namespace {

// ---------------------------------------------------------------- writer

void put_hex4(std::string& out, unsigned v) {
  static const char* kHex = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Values are
// validated on input, so a malformed byte is passed through as itself.
unsigned decode_utf8(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many continuation bytes follow. E4 B8 AD has two: 0x4, then 0x138,
  // then 0x4E2D as each adds six bits.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  unsigned cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
  ++i;
  for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

void put_string(std::string& out, const std::string& s, bool ensure_ascii) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
          if (c < 0x20) put_hex4(out, c);
          else out += char(c);
      }
      ++i;
      continue;
    }
    if (!ensure_ascii) {
      out += char(c);
      ++i;
      continue;
    }
    // decode_utf8 moves i past the whole sequence, so this branch has no increment of its own.
    unsigned cp = decode_utf8(s, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put_hex4(out, 0xD800 + (cp >> 10));
      put_hex4(out, 0xDC00 + (cp & 0x3FF));
    } else {
      put_hex4(out, cp);
    }
  }
  out += '"';
}

// Non-finite values are handled before num::repr because its "nan" and "inf" are words the Reader
// does not accept. For finite values repr writes a point or an exponent, so 1.0 comes back as a
// double and not as an integer.
void put_double(std::string& out, double d) {
  if (std::isnan(d)) out += "NaN";
  else if (std::isinf(d)) out += d > 0 ? "Infinity" : "-Infinity";
  else out += num::repr(d);
}

// Keeps only a reference to the options, so they must outlive the Writer.
class Writer {
 public:
  Writer(const DumpOptions& o) : opt_(o) {}

  void write(std::string& out, const Value& v, int level) {
    switch (v.type()) {
      case Value::value_t::null:
      case Value::value_t::discarded:
        out += "null";
        break;
      case Value::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
      case Value::value_t::number_integer:
        out += std::to_string(v.get<std::int64_t>());
        break;
      case Value::value_t::number_unsigned:
        out += std::to_string(v.get<std::uint64_t>());
        break;
      case Value::value_t::number_float:
        put_double(out, v.get<double>());
        break;
      case Value::value_t::string:
        put_string(out, v.get_ref<const std::string&>(), opt_.ensure_ascii);
        break;
      case Value::value_t::array:
        write_array(out, v, level);
        break;
      case Value::value_t::object:
        write_object(out, v, level);
        break;
      // Binary data has no JSON form here; it is written as null and reads back as null.
      case Value::value_t::binary:
        out += "null";
        break;
    }
  }

 private:
  void newline(std::string& out, int level) {
    // Callers test for indent >= 0 first: a negative indent cast to size_t would ask for an
    // enormous run of blanks.
    out += '\n';
    out.append(size_t(opt_.indent) * size_t(level), ' ');
  }
  // When indenting, a line end follows the comma, so a blank there would trail on every line.
  const char* item_sep() const { return opt_.indent >= 0 || opt_.compact ? "," : ", "; }
  const char* key_sep() const { return opt_.compact ? ":" : ": "; }

  void write_array(std::string& out, const Value& v, int level) {
    // Returning early keeps the brackets together; the code below would put a line end between
    // them when indenting.
    if (v.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += item_sep();
      first = false;
      if (opt_.indent >= 0) newline(out, level + 1);
      write(out, item, level + 1);
    }
    if (opt_.indent >= 0) newline(out, level);
    out += ']';
  }

  void write_object(std::string& out, const Value& v, int level) {
    if (v.empty()) {
      out += "{}";
      return;
    }
    // Pointers let the members be sorted without copying keys or subtrees. They stay valid because
    // v is not changed during the walk.
    std::vector<std::pair<const std::string*, const Value*>> members;
    members.reserve(v.size());
    for (auto it = v.begin(); it != v.end(); ++it) members.emplace_back(&it.key(), &it.value());
    // Keys compare byte by byte, so "Z" comes before "a". Without sorting, the order is the one in
    // which the object iterates.
    if (opt_.sort_keys)
      std::stable_sort(members.begin(), members.end(), [](auto& a, auto& b) { return *a.first < *b.first; });
    out += '{';
    bool first = true;
    for (auto& [key, val] : members) {
      if (!first) out += item_sep();
      first = false;
      if (opt_.indent >= 0) newline(out, level + 1);
      put_string(out, *key, opt_.ensure_ascii);
      out += key_sep();
      write(out, *val, level + 1);
    }
    if (opt_.indent >= 0) newline(out, level);
    out += '}';
  }

  const DumpOptions& opt_;
};

// ---------------------------------------------------------------- reader

constexpr int kMaxDepth = 512;

// Accepts only the shortest encoding of each code point. Lead bytes C0 and C1 could only start
// overlong forms of ASCII, and those from F5 up lie beyond U+10FFFF.
bool valid_utf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    unsigned cp;
    if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
    else return false;
    for (int k = 1; k <= extra; ++k) {
      if (i + size_t(k) >= n) return false;
      unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // E0 80 AF would decode to 0x2F, which fits in one byte, so it is refused. Two-byte forms need
    // no such test, since C2 already starts at 0x80.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    // Surrogates are halves of UTF-16 pairs and are not characters, so ED A0 80 (0xD800) is
    // refused.
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += size_t(extra) + 1;
  }
  return true;
}

// The reverse of decode_utf8: 0xE9 splits into 3 and 0x29 and becomes C3 A9. Surrogates are not
// tested here; string() replaces them before the call.
void append_utf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Views the text without owning it, so the text must outlive the Reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  // Exactly one value is allowed, with blanks around it. Empty text fails inside value().
  Value document() {
    skip_ws();
    Value v = value(0);
    skip_ws();
    if (pos_ != s_.size()) fail("多余的内容");
    return v;
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    // Line and column help a user find the fault in a hand-edited file.
    size_t line = 1, col = 1;
    // Rescans from the start, which costs nothing until an error occurs. Continuation bytes are
    // not counted, so a three-byte character advances the column by one.
    for (size_t i = 0; i < pos_ && i < s_.size(); ++i) {
      if (s_[i] == '\n') { ++line; col = 1; }
      else if ((static_cast<unsigned char>(s_[i]) & 0xC0) != 0x80) ++col;
    }
    throw ValueError("JSON 格式错误（第 " + std::to_string(line) + " 行第 " + std::to_string(col) + " 列）：" + what);
  }

  void skip_ws() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') ++pos_;
      else break;
    }
  }

  // Moves the cursor only on a full match, so a caller can try something else from the same place.
  // It does not look at what follows: in "truex" the x is left for the caller to reject.
  bool consume(std::string_view word) {
    if (s_.substr(pos_, word.size()) == word) {
      pos_ += word.size();
      return true;
    }
    return false;
  }

  Value value(int depth) {
    // Each level of nesting is a level of recursion, so this bound keeps deep input from
    // exhausting the stack.
    if (depth > kMaxDepth) fail("嵌套层次过深");
    if (pos_ >= s_.size()) fail("内容意外结束");
    char c = s_[pos_];
    switch (c) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': return Value(string());
      case 't': if (consume("true")) return Value(true); break;
      case 'f': if (consume("false")) return Value(false); break;
      case 'n': if (consume("null")) return Value(nullptr); break;
      case 'N': if (consume("NaN")) return Value(std::numeric_limits<double>::quiet_NaN()); break;
      case 'I': if (consume("Infinity")) return Value(std::numeric_limits<double>::infinity()); break;
      case '-':
        // Tried before number() because both start with a minus; when it does not match, the
        // cursor is still on the sign.
        if (consume("-Infinity")) return Value(-std::numeric_limits<double>::infinity());
        return number();
      default:
        if (c >= '0' && c <= '9') return number();
    }
    fail("无法识别的值");
  }

  Value object(int depth) {
    ++pos_;  // '{'
    Value obj = Value::object();
    skip_ws();
    // Only here may the brace close without a member. After a comma the loop demands a quote, so
    // {"a":1,} is refused.
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return obj;
    }
    std::vector<std::pair<std::string, Value>> members;
    for (;;) {
      skip_ws();
      if (pos_ >= s_.size() || s_[pos_] != '"') fail("缺少键名");
      std::string key = string();
      skip_ws();
      if (pos_ >= s_.size() || s_[pos_] != ':') fail("缺少冒号");
      ++pos_;
      skip_ws();
      members.emplace_back(std::move(key), value(depth + 1));
      skip_ws();
      if (pos_ >= s_.size()) fail("内容意外结束");
      if (s_[pos_] == ',') { ++pos_; continue; }
      if (s_[pos_] == '}') { ++pos_; break; }
      fail("缺少逗号或右花括号");
    }
    build_object(obj.get_ref<Value::object_t&>(), members);
    return obj;
  }

  // A repeated key keeps its first place and takes the last value. The
  // object's own insert searches linearly, so large objects are built here in
  // one pass over a hash of their keys.
  static void build_object(Value::object_t& out, std::vector<std::pair<std::string, Value>>& members) {
    const size_t n = members.size();
    // source[i]: the member whose value goes to the place of member i; npos
    // for a repeated key, which has no place of its own.
    constexpr size_t npos = size_t(-1);
    // For keys a, b, a the result is {2, 1, npos}: a stays first with the third member's value,
    // then comes b. Both branches below produce the same table.
    std::vector<size_t> source(n);
    if (n <= 16) {
      for (size_t i = 0; i < n; ++i) {
        source[i] = i;
        for (size_t j = 0; j < i; ++j) {
          // Skipping npos entries means a match is found at the key's first place, so a third
          // repeat updates that same entry.
          if (source[j] != npos && members[j].first == members[i].first) {
            source[j] = i;
            source[i] = npos;
            break;
          }
        }
      }
    } else {
      // The views point into the keys in members, so the map must be gone before those keys are
      // moved out below, as its scope ensures.
      std::unordered_map<std::string_view, size_t> first;
      first.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        auto [it, fresh] = first.try_emplace(members[i].first, i);
        source[i] = fresh ? i : npos;
        if (!fresh) source[it->second] = i;
      }
    }
    out.reserve(n);
    // No index appears twice in source, so no value is moved from twice.
    for (size_t i = 0; i < n; ++i)
      if (source[i] != npos) out.emplace_back(std::move(members[i].first), std::move(members[source[i]].second));
  }

  Value array(int depth) {
    ++pos_;  // '['
    Value arr = Value::array();
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return arr;
    }
    for (;;) {
      skip_ws();
      // After a comma a value is required, so [1,] fails here on the bracket.
      arr.push_back(value(depth + 1));
      skip_ws();
      if (pos_ >= s_.size()) fail("内容意外结束");
      if (s_[pos_] == ',') { ++pos_; continue; }
      if (s_[pos_] == ']') { ++pos_; return arr; }
      fail("缺少逗号或右方括号");
    }
  }

  unsigned hex4() {
    // One check covers all four reads in the loop.
    if (pos_ + 4 > s_.size()) fail("转义序列不完整");
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else fail("转义序列无效");
    }
    return v;
  }

  // Scanning bytes is enough: in valid UTF-8 a quote or backslash byte is never part of a longer
  // character.
  std::string string() {
    ++pos_;  // opening quote
    std::string out;
    for (;;) {
      if (pos_ >= s_.size()) fail("字符串没有结束");
      char c = s_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (static_cast<unsigned char>(c) < 0x20) fail("字符串中有控制字符");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      if (pos_ >= s_.size()) fail("转义序列不完整");
      char e = s_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = hex4();
          // A high surrogate counts only together with a low one, so the next escape is read
          // ahead. D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
            size_t save = pos_;
            pos_ += 2;
            unsigned lo = hex4();
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            } else {
              pos_ = save;
            }
          }
          // A lone surrogate cannot be stored as UTF-8: keep the text valid.
          if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
          append_utf8(out, cp);
          break;
        }
        default:
          fail("转义序列无效");
      }
    }
  }

  // Checks the JSON grammar first and converts the matched slice afterwards. A point or an
  // exponent makes the value a double, even for 1.0 or 1e2.
  Value number() {
    size_t start = pos_;
    if (s_[pos_] == '-') ++pos_;
    auto digits = [&] {
      size_t d0 = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ - d0;
    };
    if (pos_ >= s_.size()) fail("数字不完整");
    // A leading zero stands alone: 012 ends after the 0, and the caller then rejects the 1.
    if (s_[pos_] == '0') {
      ++pos_;
    } else if (digits() == 0) {
      fail("数字不完整");
    }
    bool is_float = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      is_float = true;
      if (digits() == 0) fail("数字不完整");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      is_float = true;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (digits() == 0) fail("数字不完整");
    }
    std::string_view text = s_.substr(start, pos_ - start);
    if (!is_float) {
      std::int64_t i = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), i);
      if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return Value(i);
      // Reached when int64 cannot hold the number: 9223372036854775808 fits here. A negative one
      // fails again, since an unsigned conversion takes no minus sign.
      std::uint64_t u = 0;
      r = std::from_chars(text.data(), text.data() + text.size(), u);
      if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return Value(u);
      // A nearest double would change the number and make it a float on the
      // next save: an integer that no 64-bit type holds is refused.
      pos_ = start;
      // With the cursor back at the start, the message points at the number's first character.
      fail("整数超出范围");
    }
    auto d = num::parse_float(text);
    if (!d) fail("数字无效");
    return Value(*d);
  }

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

std::string dump(const Value& v) {
  DumpOptions o;
  // {"a":[1]} takes five lines this way, with "a" indented by one blank and 1 by two.
  o.indent = 1;
  return dump(v, o);
}

std::string dump(const Value& v, const DumpOptions& options) {
  std::string out;
  Writer(options).write(out, v, 0);
  return out;
}

Value parse(std::string_view text) {
  // A byte order mark is valid UTF-8 but starts no JSON value, so value() would reject it if it
  // stayed.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!valid_utf8(text)) throw ValueError("文件不是有效的 UTF-8 文本");
  // Strings are copied out of the text, so it need not outlive this call.
  return Reader(text).document();
}

}  // namespace orvu::json
