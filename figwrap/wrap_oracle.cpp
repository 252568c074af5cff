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

  Text ElementName(int32_t at) const {
    if (Contains(Upper(at), u"<FIGURELAYOUT ")) return u"figureLayout";
    const Text line(lines->Get(at));
    const int open = Pos(u"<", line);
    if (open == 0) return Text();
    Text name;
    for (size_t i = open; i < line.size(); ++i) {
      const char16_t c = line[i];
      if (c <= u' ' || c == u'/' || c == u'>') break;
      if (name.empty() && !NameStart(c)) break;
      name += c;
    }
    return name;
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

    const Text name = ElementName(index - 1);
    Text before(lines->Get(index - 1));
    if (before.size() >= 2 && before[before.size() - 2] == u'/') {
      before.erase(before.size() - 2, 1);
      lines->Put(index - 1, before);
    } else {
      ++messages;
    }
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
