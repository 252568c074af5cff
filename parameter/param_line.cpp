#include "parameter/param_line.h"

int32_t LastSubstringPos(TextView SubStr, TextView S) {
  int32_t result = 0;
  int32_t found = Pos(SubStr, S, 1);
  while (found > 0) {
    result = found;
    // Two on, not one: a ";" right after a hit is passed over.
    found = Pos(SubStr, S, result + 2);
  }
  return result;
}

void ParseParamLine(TextView line, AIndexEntry* entry) {
  int32_t separator = Pos(u"=", line);
  int32_t kind = 1;
  if (separator == 0) {
    separator = Pos(u":", line);
    kind = separator > 0 ? 2 : 0;
  }

  Text comment;
  Text tail;
  if (separator > 0) {
    int32_t semicolon = LastSubstringPos(u";", line);
    // The comment starts at the second character after that ";".
    size_t start = static_cast<size_t>(semicolon) + 1;
    if (semicolon > separator && start < line.size()) {
      TextView text = line.substr(start, kMaxCommentLength);
      comment.reserve(text.size() + 1);
      comment.push_back(u';');
      comment.append(text);
      tail = Text(line.substr(static_cast<size_t>(semicolon)));
    }
  }

  Text leading;
  Text key;
  if (separator > 0) {
    size_t before = static_cast<size_t>(separator) - 1;
    key = LowerCaseAscii(TrimView(line.substr(0, before)));
    if (key.compare(0, 2, u"//") == 0) key = Trim(TextView(key).substr(2));
    leading = Text(line.substr(0, before + 1));
  }

  entry->LeadingStr = std::move(leading);
  entry->CommentStr = std::move(comment);
  entry->CommentTail = std::move(tail);
  entry->IndexStr = std::move(key);
  entry->AdditionalValueStr.clear();
  entry->iType = kind;
}
