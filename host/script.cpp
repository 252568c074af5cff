/*
 * Reads orvohost scripts and applies their directives to HostBehaviour. SplitLines cuts the bytes
 * at LF. ParseScriptLine turns each line into a kind, a name and HostArg values through
 * ReadArgument, ReadQuoted and ReadInteger. ApplyDirective then maps a directive's name and
 * arguments onto HostBehaviour fields. Call lines accept only quoted text, integers and null,
 * while directive lines also take bare words as text.
 */
#include "host/script.h"

#include <cstdint>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// Reads the quoted text that starts at |at|; |at| ends after the closing
// quote.
bool ReadQuoted(std::string_view line, size_t* at, std::string* text) {
  // Starts past the opening quote. A quote followed by another quote adds one quote and skips
  // both, and a lone quote closes the text: "a""b" yields a"b.
  for (size_t i = *at + 1; i < line.size(); ++i) {
    if (line[i] != '"') {
      *text += line[i];
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == '"') {
      *text += '"';
      ++i;
      continue;
    }
    *at = i + 1;
    return true;
  }
  // The line ended without a closing quote; |at| is left where it was.
  return false;
}

bool ReadInteger(std::string_view word, int64_t* value) {
  // Accepts only an optional minus followed by decimal digits, so a plus sign, a lone minus or an
  // empty word fails.
  size_t start = !word.empty() && word[0] == '-' ? 1 : 0;
  if (start == word.size()) return false;
  uint64_t magnitude = 0;
  // A negative number may reach INT64_MAX + 1, the magnitude of INT64_MIN; a positive one may
  // reach only INT64_MAX.
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + (start ? 1 : 0);
  for (size_t i = start; i < word.size(); ++i) {
    if (!IsDigit(word[i])) return false;
    unsigned digit = static_cast<unsigned>(word[i] - '0');
    // Checks before multiplying, so the unsigned magnitude never wraps. For 9223372036854775808
    // with no minus, the last step has magnitude 922337203685477580 against (9223372036854775807 -
    // 8) / 10 = 922337203685477579, and the word fails. With a minus the bound is
    // 922337203685477580, and it passes.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  *value = start ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// A directive also takes bare words, as text.
bool ReadArgument(std::string_view line, size_t* at, bool words, HostArg* arg,
                  std::string* error) {
  // |at| always points at a non-blank character inside the line, because ParseScriptLine calls
  // this only while at < size.
  if (line[*at] == '"') {
    std::string text;
    if (!ReadQuoted(line, at, &text)) {
      *error = "text without its closing quote";
      return false;
    }
    *arg = HostArg::Text(std::move(text));
  } else {
    size_t end = *at;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::string_view word = line.substr(*at, end - *at);
    int64_t value = 0;
    // null is matched case-sensitively and before the integer test, so NULL is rejected on a call
    // line and becomes the text NULL in a directive.
    if (word == "null") {
      *arg = HostArg::Null();
    } else if (ReadInteger(word, &value)) {
      *arg = HostArg::Integer(value);
    } else if (words) {
      *arg = HostArg::Text(std::string(word));
    } else {
      *error = "no argument: " + std::string(word);
      return false;
    }
    *at = end;
  }
  // A bare word already stops at a blank, so this rejects text right after a closing quote, as in
  // "a"1.
  if (*at < line.size() && !IsBlank(line[*at])) {
    *error = "no blank after an argument";
    return false;
  }
  return true;
}

// The argument of a directive that takes a text: text, an integer as its
// decimal text, or null.
std::optional<std::string> TextOf(const HostArg& arg) {
  switch (arg.kind) {
    case HostArg::Kind::kText:
      return arg.text;
    case HostArg::Kind::kInteger:
      return std::to_string(arg.value);
    case HostArg::Kind::kNull:
      // null gives nullopt, which directives store as no text at all, for example a null pointer
      // for the missing-API result.
      break;
  }
  return std::nullopt;
}

}  // namespace

// Each LF ends a line; the last line needs none, and a trailing LF adds no empty line. CRs stay
// for ParseScriptLine to drop. The views point into |bytes|, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool ParseScriptLine(std::string_view line, ScriptLine* parsed, std::string* error) {
  *parsed = ScriptLine();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t at = SkipBlanks(line, 0);
  // Blank and comment lines return true with |parsed| still the reset default, kSkip with no name
  // or arguments.
  if (at == line.size() || line[at] == '#') return true;
  size_t end = at;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  parsed->name = std::string(line.substr(at, end - at));
  parsed->kind = ScriptLine::Kind::kCall;
  // The name is not empty, because |at| points at a non-blank character. A leading @ marks a
  // directive and is removed, so @trace gives the name trace.
  if (parsed->name[0] == '@') {
    parsed->kind = ScriptLine::Kind::kDirective;
    parsed->name.erase(0, 1);
  }
  at = SkipBlanks(line, end);
  while (at < line.size()) {
    HostArg arg;
    bool words = parsed->kind == ScriptLine::Kind::kDirective;
    if (!ReadArgument(line, &at, words, &arg, error)) return false;
    parsed->args.push_back(std::move(arg));
    at = SkipBlanks(line, at);
  }
  return true;
}

bool ApplyDirective(const ScriptLine& line, HostBehaviour* behaviour,
                    std::string* error) {
  const std::vector<HostArg>& args = line.args;
  // Sets |error| and returns false when the count differs, so every branch can return its result
  // directly.
  auto arity = [&](size_t wanted) {
    if (args.size() == wanted) return true;
    *error = "@" + line.name + " takes " + std::to_string(wanted) + " argument(s)";
    return false;
  };
  if (line.name == "trace") {
    if (!arity(0)) return false;
    behaviour->trace = true;
    return true;
  }
  if (line.name == "overwrite-points") {
    if (!arity(0)) return false;
    behaviour->overwrite_points = true;
    return true;
  }
  if (line.name == "no-struct") {
    if (!arity(0)) return false;
    behaviour->no_struct = true;
    return true;
  }
  if (line.name == "missing-api-result") {
    if (!arity(1)) return false;
    behaviour->missing_api_result = TextOf(args[0]);
    return true;
  }
  if (line.name == "missing-api-args") {
    // An empty list is an error; arity(1) returns false here and supplies the message.
    if (args.empty()) return arity(1);
    std::vector<bool> modes;
    for (const HostArg& arg : args) {
      if (arg.kind != HostArg::Kind::kText ||
          (arg.text != "none" && arg.text != "text")) {
        *error = "@missing-api-args takes none or text per call";
        return false;
      }
      modes.push_back(arg.text == "text");
    }
    // The modes are replaced only after every word has checked out, so a bad word leaves the old
    // modes in place.
    behaviour->missing_api_text_args = modes;
    return true;
  }
  if (line.name == "i-result") {
    if (!arity(1)) return false;
    if (args[0].kind == HostArg::Kind::kNull) {
      behaviour->i_result.reset();
      return true;
    }
    if (args[0].kind != HostArg::Kind::kInteger) {
      *error = "@i-result takes an integer or null";
      return false;
    }
    behaviour->i_result = static_cast<int32_t>(args[0].value);
    return true;
  }
  if (line.name == "result") {
    if (!arity(2) || args[0].kind != HostArg::Kind::kText) {
      // arity may already have set a message; the generic one covers a first argument that is not
      // text.
      if (error->empty()) *error = "@result takes a name and a value";
      return false;
    }
    HostResult result;
    // The value keeps its text form, and an integer also keeps its number. So @result "X" 7 stores
    // 7 and "7", steering functions that return numbers as well as those that return text.
    result.text = TextOf(args[1]);
    if (args[1].kind == HostArg::Kind::kInteger) {
      result.number = static_cast<double>(args[1].value);
    }
    behaviour->results[args[0].text] = result;
    return true;
  }
  *error = "unknown directive @" + line.name;
  return false;
}
