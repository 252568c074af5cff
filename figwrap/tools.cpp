#include "figwrap/tools.h"

#include <cstddef>
#include <unordered_map>

#include "common/message_box.h"
#include "figwrap/line_tags.h"

ForwardEditList Lines;
int32_t LineIndex = 0;
bool InFigure = false;

namespace {

// The column of the run marker on |line|: the number of characters in front
// of the first "<STOP/>", or else of the first "<POSITION "; -1 when the
// line holds neither.
int32_t MarkerColumn(TextView line) {
  const LineTags tags = FindLineTags(line);
  return (tags.stop > 0 ? tags.stop : tags.position) - 1;
}

bool StartsXmlName(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' ||
         c >= 0x80;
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

// The inserted lines repeat from run to run, so each distinct text is
// stored once and shared; the views stay valid because `Lines` is never
// cleared.
void InsertLine(const Text& text) {
  static std::unordered_map<Text, TextView> stored_texts;
  auto found = stored_texts.find(text);
  if (found == stored_texts.end()) {
    found = stored_texts.emplace(text, Lines.Store(text)).first;
  }
  Lines.InsertStored(static_cast<size_t>(LineIndex), found->second);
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
