#include "figwrap/tools.h"

#include <cstddef>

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

// The name of the element whose start tag ends |line| with "/>", as
// written, or empty: the last start tag of the line counts, and only when
// its first ">" outside quoted values is the line's last character.
TextView NameOfTagEndingLine(TextView line) {
  size_t open = line.size();
  do {
    if (open == 0) return TextView();
    open = line.rfind(u'<', open - 1);
    if (open == TextView::npos) return TextView();
  } while (open + 1 == line.size() || !StartsXmlName(line[open + 1]));
  size_t end = open + 1;
  while (end < line.size() && line[end] > u' ' && line[end] != u'/' &&
         line[end] != u'>') {
    ++end;
  }
  char16_t quote = 0;
  for (size_t i = end; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      if (i + 1 != line.size() || line[i - 1] != u'/') return TextView();
      return line.substr(open + 1, end - open - 1);
    }
  }
  return TextView();
}

// The name that the run's closing line closes, empty for no closing line.
// A "<FIGURELAYOUT " line closes as "figureLayout", opened or not. Any other
// line closes the element whose "/" was removed, so that a well-formed
// document stays well-formed: nothing when the line was left alone or the
// "/" belonged to no start tag, since "</>" or a wrong name would break it.
Text ClosedElementName(TextView line, bool opened) {
  if (PosInUpperCased(u"<FIGURELAYOUT ", line) > 0) return u"figureLayout";
  if (!opened) return Text();
  return Text(NameOfTagEndingLine(line));
}

// Opens the self-closing element on the line at |index| by removing the "/"
// in front of its last character and returns true; shows the message and
// leaves the line alone when that character is no "/".
bool OpenElement(size_t index) {
  const TextView line = Lines.Get(index);
  if (line.size() < 2 || line[line.size() - 2] != u'/') {
    ShowMessage(u"something goes wrong");
    return false;
  }
  Text opened(line);
  opened.erase(opened.size() - 2, 1);
  Lines.Put(index, opened);
  return true;
}

// The inserted lines repeat from run to run, so each distinct text is
// stored once and shared.
void InsertLine(const Text& text) {
  Lines.InsertShared(static_cast<size_t>(LineIndex), text);
  ++LineIndex;
}

}  // namespace

void WrapPositionRun() {
  int32_t column = MarkerColumn(Lines.Get(LineIndex));
  if (column < 0) return;

  // The line's views stay valid when it is replaced.
  const TextView before = Lines.Get(LineIndex - 1);
  const bool opened = OpenElement(static_cast<size_t>(LineIndex - 1));
  const Text element_name = ClosedElementName(before, opened);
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
