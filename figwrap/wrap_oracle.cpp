/*
 * Wraps each run of marker lines outside a figure, editing the LineList in place. Run moves index
 * forward and tracks in_figure; each line outside a figure goes to WrapPositionRun, which inserts
 * lines and leaves index on the line ending the run, and messages counts runs whose line before
 * could not be opened.
 */
#include "figwrap/wrap_oracle.h"

#include <cstdint>

#include "common/text.h"

namespace {

struct Walk {
  LineList* lines;
  int32_t index = 0;
  bool in_figure = false;
  int messages = 0;

  int32_t Count() const { return static_cast<int32_t>(lines->Count()); }
  Text Upper(int32_t at) const { return UpperCaseAscii(lines->Get(at)); }

  bool HoldsMarker(int32_t at) const {
    const Text upper = Upper(at);
    return Contains(upper, u"<STOP/>") || Contains(upper, u"<POSITION ");
  }

  void FollowFigureTags(int32_t at) {
    if (Contains(Upper(at), u"<FIGURE ID=")) in_figure = true;
    if (Contains(Upper(at), u"</FIGURE>")) in_figure = false;
  }

  static bool NameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           c == u':' || c >= 0x80;
  }

  // The last start tag of the line, "<" and a name, closes the element
  // when its first ">" outside quoted values ends the line behind a "/".
  Text NameOfTagEndingLine(const Text& line) const {
    // Scans backward; the first "<" met that starts a name decides the result, and earlier ones
    // are never tried.
    for (size_t open = line.size(); open-- > 0;) {
      if (line[open] != u'<' || open + 1 == line.size() || !NameStart(line[open + 1])) {
        continue;
      }
      Text name;
      size_t i = open + 1;
      while (i < line.size() && line[i] > u' ' && line[i] != u'/' && line[i] != u'>') {
        name += line[i++];
      }
      char16_t quote = 0;
      for (; i < line.size(); ++i) {
        if (quote != 0) {
          if (line[i] == quote) quote = 0;
        } else if (line[i] == u'"' || line[i] == u'\'') {
          quote = line[i];
        } else if (line[i] == u'>') {
          // For `<img alt="a>b"/>` the quoted ">" is skipped and the result is "img"; `<a/> x`
          // gives empty.
          return i == line.size() - 1 && line[i - 1] == u'/' ? name : Text();
        }
      }
      return Text();
    }
    return Text();
  }

  void WrapPositionRun() {
    const Text upper = Upper(index);
    int32_t column;
    if (Pos(u"<STOP/>", upper) > 0) {
      column = Pos(u"<STOP/>", upper) - 1;
    } else if (Pos(u"<POSITION ", upper) > 0) {
      column = Pos(u"<POSITION ", upper) - 1;
    } else {
      return;
    }

    Text before(lines->Get(index - 1));
    Text name;
    if (before.size() >= 2 && before[before.size() - 2] == u'/') {
      name = NameOfTagEndingLine(before);
      before.erase(before.size() - 2, 1);
      lines->Put(index - 1, before);
    } else {
      ++messages;
    }
    // Checked on the line after the "/" was removed, this overrides any name, opened or not.
    if (Contains(Upper(index - 1), u"<FIGURELAYOUT ")) name = u"figureLayout";
    // A marker at column 4 puts "<after>" at 6 blanks, run lines at 8, and the closing tag at 4.
    column += 2;
    lines->Insert(index, Text(column, u' ') + u"<after>");
    ++index;

    for (;;) {
      lines->Put(index, Text(column + 2, u' ') + Trim(lines->Get(index)));
      ++index;
      if (index == Count() || !HoldsMarker(index)) break;
    }

    lines->Insert(index, Text(column, u' ') + u"</after>");
    ++index;
    column -= 2;
    if (!name.empty()) {
      lines->Insert(index, Text(column, u' ') + u"</" + name + u">");
      ++index;
    }
  }

  void Run() {
    for (;;) {
      if (index >= Count()) break;
      ++index;
      if (index == Count()) break;
      FollowFigureTags(index);
      if (in_figure) continue;
      const int32_t examined = index;
      WrapPositionRun();
      // The line that ended a run is skipped by the next step, so its figure tags are followed
      // here.
      if (index != examined && index < Count()) FollowFigureTags(index);
    }
  }
};

}  // namespace

int WrapFiguresInPlace(LineList* lines) {
  Walk walk{lines};
  walk.Run();
  return walk.messages;
}
