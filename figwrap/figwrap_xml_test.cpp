// Figwrap keeps a well-formed document well-formed: generated documents, each
// element on lines of its own as the CAM program writes them, with runs
// behind every kind of line, checked by an XML parser before and after.
#include <expat.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "figwrap/test_folder.h"

namespace {

// Whether |bytes| is a well-formed XML document; |error| says where not.
bool IsWellFormed(const std::string& bytes, std::string* error) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()),
                                /*isFinal=*/1) == XML_STATUS_OK;
  if (!parsed) {
    *error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
             std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return parsed;
}

// Builds documents line by line. A line that holds a run marker is complete
// in itself, since the run is moved into an element of its own; a line that
// holds "<FIGURELAYOUT " ends with that element's self-closing tag, since
// such a line is closed as "figureLayout" whatever it ends with.
class DocumentGenerator {
 public:
  explicit DocumentGenerator(uint32_t seed) : random_(seed) {}

  std::string Generate(size_t lines) {
    std::vector<std::string> out = {"<?xml version='1.0'?>", "<program>"};
    std::vector<std::string> open;
    for (size_t i = 0; i < lines; ++i) {
      switch (Pick(8)) {
        case 0:
        case 1:
        case 2:
          out.push_back(Indent() + MarkerLine() + Pick({"", "", " ", "\t "}));
          break;
        case 3:
        case 4:
          out.push_back(Indent() + ElementLine());
          break;
        case 5: {
          const std::string name = Pick({"sheet", "part", "figure", "FIGURE", "Group"});
          open.push_back(name);
          const std::string attributes =
              name == "figure" || name == "FIGURE" ? " ID='7'" : Attributes();
          out.push_back(Indent() + Items(Pick(2)) + "<" + name + attributes + ">" +
                        Pick({"", " "}));
          break;
        }
        case 6:
          if (open.empty()) break;
          out.push_back(Indent() + "</" + open.back() + ">" + Items(Pick(2)) +
                        Pick({"", "", "<a/>", "<figureLayout no='9'/>"}));
          open.pop_back();
          break;
        default:
          out.push_back(Pick({"", "  ", "\t", "origin 0 0", "x/>", "1/2"}));
          break;
      }
    }
    while (!open.empty()) {
      out.push_back("</" + open.back() + ">");
      open.pop_back();
    }
    out.push_back("</program>");
    return Crlf(out);
  }

 private:
  size_t Pick(size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random_);
  }
  std::string Pick(std::initializer_list<std::string> choices) {
    return *(choices.begin() + Pick(choices.size()));
  }

  std::string Indent() { return Pick({"", "  ", "    ", "\t", " \t "}); }

  std::string Attributes() {
    return Pick({"", " no='1'", " x=\"10\" y='20'", " a='/>' b=\"x>\"", " t='&lt;/b&gt;'",
                 " s=\"'/'\""});
  }

  // A piece of content that is complete in itself.
  std::string Item() {
    switch (Pick(9)) {
      case 0:
        return "<!-- c -->";
      case 1:
        return "<!-- <b x='1'/> --><figureLayout/>";
      case 2:
        return "<?pi <stop?>";
      case 3:
        return "<![CDATA[<b/> & ]]>";
      case 4:
        return "<t>x &lt; y</t>";
      case 5:
        return "text/";
      case 6:
        // "<figureLayout " only where it ends the line.
        return "<" + Pick({"a", "b", "Part", "x:y", "_z"}) + Attributes() + "/>";
      case 7:
        return "<t" + Attributes() + "><a/></t>";
      default:
        return "&amp;";
    }
  }

  std::string Items(size_t count) {
    std::string items;
    for (size_t i = 0; i < count; ++i) items += Item();
    return items;
  }

  std::string Marker() {
    return Pick({"<position x='10' y='20'/>", "<POSITION x=\"1\"/>", "<Stop/>", "<stop/>",
                 "<!-- <stop/> -->", "<![CDATA[<position a]]>"});
  }

  std::string MarkerLine() {
    std::string line = Items(Pick(2)) + Marker();
    return line + Items(Pick(2));
  }

  // A line that can stand before a run.
  std::string ElementLine() {
    const std::string items = Items(Pick(3));
    switch (Pick(5)) {
      case 0:
        return items + "<figureLayout no='1' x='100' y='50'/>";
      case 1:
        return items + Item() + Pick({"", "", " ", "\t"});
      case 2:
        return items + "x/>";
      case 3:
        return items + "<" + Pick({"a", "part", "figureLayout", "Tool"}) + Attributes() +
               "/>";
      default:
        return items + "<tool" + Attributes() + "></tool>";
    }
  }

  std::mt19937 random_;
};

TEST(FigwrapXml, WellFormedDocumentsStayWellFormed) {
  DocumentGenerator generator(20260614);
  for (int round = 0; round < 60; ++round) {
    const std::string input = generator.Generate(60);
    SCOPED_TRACE(input);
    std::string error;
    ASSERT_TRUE(IsWellFormed(input, &error)) << "the generated input: " << error;
    FigwrapFolder folder;
    std::string output;
    const ProcessResult result = folder.RunOn(input, &output);
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_TRUE(IsWellFormed(output, &error)) << error << "\n" << output;
  }
}

}  // namespace
