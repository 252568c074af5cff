#include "figwrap/line_tags.h"

#include <algorithm>
#include <cstddef>

namespace {

char16_t UpperAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Whether |needle| stands at |at| in |line| upper-cased.
bool UpperMatchAt(TextView line, size_t at, TextView needle) {
  if (line.size() - at < needle.size()) return false;
  for (size_t i = 0; i < needle.size(); ++i) {
    if (UpperAscii(line[at + i]) != needle[i]) return false;
  }
  return true;
}

// Records |at| as the tag's position when |needle| stands there and the
// tag has not been seen before.
void Note(TextView line, size_t at, TextView needle, int* position) {
  if (*position == 0 && UpperMatchAt(line, at, needle)) {
    *position = static_cast<int>(at + 1);
  }
}

}  // namespace

LineTags FindLineTags(TextView line) {
  LineTags tags;
  // Every tag begins with "<", so only those places need a closer look.
  const char16_t* const begin = line.data();
  const char16_t* const end = begin + line.size();
  for (const char16_t* p = std::find(begin, end, u'<'); p != end;
       p = std::find(p + 1, end, u'<')) {
    const size_t at = static_cast<size_t>(p - begin);
    Note(line, at, u"<STOP/>", &tags.stop);
    Note(line, at, u"<POSITION ", &tags.position);
    Note(line, at, u"<FIGURE ID=", &tags.figure_open);
    Note(line, at, u"</FIGURE>", &tags.figure_close);
  }
  return tags;
}

int PosInUpperCased(TextView needle, TextView line) {
  if (needle.empty()) return 0;
  for (size_t at = line.find(needle[0]); at != TextView::npos;
       at = line.find(needle[0], at + 1)) {
    if (UpperMatchAt(line, at, needle)) return static_cast<int>(at + 1);
  }
  return 0;
}
