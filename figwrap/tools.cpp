#include "figwrap/tools.h"

#include <cstddef>

#include "common/message_box.h"
#include "figwrap/line_tags.h"

ForwardEditList Lines;
int32_t LineIndex = 0;
bool InFigure = false;

namespace {

// The column of the run marker on the line at |index|: the number of
// characters in front of the first "<STOP/>", or else of the first
// "<POSITION "; -1 when the line holds neither.
int32_t MarkerColumn(int32_t index) {
  const LineTags tags = TagsAt(index);
  return (tags.stop > 0 ? tags.stop : tags.position) - 1;
}

// The line whose tags were found last.
struct FoundTags {
  int32_t index = -1;
  uint64_t edits = 0;
  LineTags tags;
};
FoundTags found_tags;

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
// line closes the element whose "/" is removed, so that a well-formed
// document stays well-formed: nothing when the line is left alone or the
// "/" belongs to no start tag, since "</>" or a wrong name would break it.
TextView ClosedElementName(TextView line, bool opens) {
  if (PosInUpperCased(u"<FIGURELAYOUT ", line) > 0) return u"figureLayout";
  if (!opens) return TextView();
  return NameOfTagEndingLine(line);
}

// Room in which the wrapper builds the lines it writes, used again for each
// of them so that a walk allocates nothing once it runs.
Text built_line;
Text closing_line;

// Makes |built_line| |column| blanks and then |text|.
void Build(int32_t column, TextView text) {
  built_line.assign(static_cast<size_t>(column), u' ');
  built_line += text;
}

// Inserts |built_line| at `LineIndex` and moves past it.
void InsertBuiltLine() {
  Lines.Insert(static_cast<size_t>(LineIndex), built_line);
  ++LineIndex;
}

}  // namespace

LineTags TagsAt(int32_t index) {
  if (found_tags.index != index || found_tags.edits != Lines.edits()) {
    found_tags.index = index;
    found_tags.edits = Lines.edits();
    found_tags.tags = FindLineTags(Lines.Get(static_cast<size_t>(index)));
  }
  return found_tags.tags;
}

void WrapPositionRun() {
  int32_t column = MarkerColumn(LineIndex);
  if (column < 0) return;

  // The element on the line before, opened by removing the "/" in front of
  // its last character; without that "/", the message, and the line stays.
  const size_t before_index = static_cast<size_t>(LineIndex - 1);
  const TextView before = Lines.Get(before_index);
  const bool opens = before.size() >= 2 && before[before.size() - 2] == u'/';
  // Made now, while |before| still views the line.
  closing_line.assign(static_cast<size_t>(column), u' ');
  const TextView name = ClosedElementName(before, opens);
  closing_line.append(u"</").append(name).append(u">");
  const bool closes = !name.empty();
  if (opens) {
    built_line.assign(before);
    built_line.erase(built_line.size() - 2, 1);
    Lines.Put(before_index, built_line);
  } else {
    ShowMessage(u"something goes wrong");
  }
  column += 2;
  Build(column, u"<after>");
  InsertBuiltLine();

  // Every run line gets the same indentation, whatever its own was. The
  // lines in front of the run's next line are final and go on at once.
  const int32_t indentation = column + 2;
  const auto count = [] { return static_cast<int64_t>(Lines.Count()); };
  do {
    Build(indentation, TrimView(Lines.Get(LineIndex)));
    Lines.Put(static_cast<size_t>(LineIndex), built_line);
    ++LineIndex;
    Lines.SettleBefore(static_cast<size_t>(LineIndex));
    // A run that reaches the last line ends there, and the closing lines go
    // at the end of the list.
  } while (LineIndex < count() && MarkerColumn(LineIndex) >= 0);

  Build(column, u"</after>");
  InsertBuiltLine();
  // Without a name no closing line is written, so `LineIndex` then grows by
  // the run's length + 2 instead of + 3 and still ends on the line that
  // ended the run.
  if (closes) {
    Lines.Insert(static_cast<size_t>(LineIndex), closing_line);
    ++LineIndex;
  }
}
