#include "figwrap/tools.h"

#include <cstddef>

#include "common/message_box.h"

ForwardEditList Lines;
int32_t LineIndex = 0;
bool InFigure = false;

namespace {

char16_t UpperAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The column of the run marker on |line|: the number of characters in front
// of the first "<STOP/>", or else of the first "<POSITION "; -1 when the
// line holds neither.
int32_t MarkerColumn(TextView line) {
  int position = PosInUpperCased(u"<STOP/>", line);
  if (position == 0) position = PosInUpperCased(u"<POSITION ", line);
  return position - 1;
}

bool StartsXmlName(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
         c == u':' || c >= 0x80;
}

// The name of the element that the run's closing line closes. A
// "<FIGURELAYOUT " line closes as "figureLayout"; any other line closes
// under the name of the first tag it holds, as written, so that
// "<figureLayout/>" still closes as "</figureLayout>". A line whose first
// tag has no name (an end tag, a comment, a declaration) or that holds no
// tag gives an empty name, and then no closing line is written: "</>" would
// break the document.
Text ElementName(TextView line) {
  if (PosInUpperCased(u"<FIGURELAYOUT ", line) > 0) return u"figureLayout";
  const size_t open = line.find(u'<');
  if (open == TextView::npos || open + 1 == line.size() ||
      !StartsXmlName(line[open + 1])) {
    return Text();
  }
  size_t end = open + 1;
  while (end < line.size() && line[end] > u' ' && line[end] != u'/' &&
         line[end] != u'>') {
    ++end;
  }
  return Text(line.substr(open + 1, end - open - 1));
}

// Opens the self-closing element on the line at |index| by removing the "/"
// in front of its last character; shows the message and leaves the line
// alone when that character is no "/".
void OpenElement(size_t index) {
  const TextView line = Lines.Get(index);
  if (line.size() < 2 || line[line.size() - 2] != u'/') {
    ShowMessage(u"something goes wrong");
    return;
  }
  Text opened(line);
  opened.erase(opened.size() - 2, 1);
  Lines.Put(index, opened);
}

void InsertLine(const Text &text) {
  Lines.Insert(static_cast<size_t>(LineIndex), text);
  ++LineIndex;
}

}  // namespace

void WrapPositionRun() {
  int32_t column = MarkerColumn(Lines.Get(LineIndex));
  if (column < 0) return;

  const Text element_name = ElementName(Lines.Get(LineIndex - 1));
  OpenElement(static_cast<size_t>(LineIndex - 1));
  column += 2;
  InsertLine(Text(column, u' ') + u"<after>");

  // Every run line gets the same indentation, whatever its own was.
  const Text indentation(column + 2, u' ');
  Text rewritten;
  const auto count = [] { return static_cast<int64_t>(Lines.Count()); };
  do {
    rewritten = indentation;
    rewritten += TrimView(Lines.Get(LineIndex));
    Lines.Put(static_cast<size_t>(LineIndex), rewritten);
    ++LineIndex;
    // A run that reaches the last line ends there, and the closing lines go
    // at the end of the list.
  } while (LineIndex < count() && MarkerColumn(Lines.Get(LineIndex)) >= 0);

  InsertLine(Text(column, u' ') + u"</after>");
  column -= 2;
  // Without a name no closing line is written, so `LineIndex` then grows by
  // the run's length + 2 instead of + 3 and still ends on the line that
  // ended the run.
  if (!element_name.empty()) {
    InsertLine(Text(column, u' ') + u"</" + element_name + u">");
  }
}

int PosInUpperCased(TextView needle, TextView line) {
  if (needle.empty()) return 0;
  for (size_t at = line.find(needle[0]);
       at != TextView::npos && line.size() - at >= needle.size();
       at = line.find(needle[0], at + 1)) {
    size_t i = 1;
    while (i < needle.size() && UpperAscii(line[at + i]) == needle[i]) ++i;
    if (i == needle.size()) return static_cast<int>(at + 1);
  }
  return 0;
}
