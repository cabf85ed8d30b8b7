/*
 * Checks the listing that BuildListing makes from the records of the last assembly, the lines now
 * in the editor and the octal text in the memory grid. A line shows its number, then the address
 * and word if its record has them, then the source. Records and editor lines are paired by
 * position, so edits made after assembling shift the code against the text. A golden file and a
 * table cover whole listings, and the other tests take up single properties of the format.
 */
#include <gtest/gtest.h>

#include "AsmTestSupport.h"
#include "asm/Listing.h"

namespace kv4 {
namespace {

using test::Bench;
using test::Lines;

// Splits text at CRLF and drops the line ends. A final CRLF adds no empty line, because the loop
// stops once start reaches the size: "a\r\nb\r\n" gives two lines and empty text gives none.
std::vector<std::string> FileLines(const std::string& crlfText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < crlfText.size()) {
        const std::size_t end = crlfText.find("\r\n", start);
        // With no further CRLF, end is npos and the count is huge; substr cuts it to the rest of
        // the text, so an unfinished last line is kept.
        lines.push_back(crlfText.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

TEST(Listing, WorkedExampleMatchesTheGoldenFile) {
    Bench b;
    const std::vector<std::string> source = FileLines(test::DataFile("ejemplo.kv4"));
    ASSERT_EQ(source.size(), 11u);
    ASSERT_TRUE(b.assembler.AssembleSource(b.state, b.grid, source, "ejemplo.kv4").succeeded());
    const std::vector<std::string> listing = BuildListing(b.assembler.records(), source, b.grid);
    test::ExpectGolden(ListingFileText(listing), "ejemplo.lst");
}

// Assemble `source`, then list with the editor holding `editor` (the same text when empty).
struct Case {
    const char* what;
    const char* source;
    // nullptr means the editor still holds the source. An empty string is a different case: an
    // editor without text, whose listing has no lines.
    const char* editor;
    std::vector<std::string> listing;
};

const Case kCases[] = {
    {"data before code",
     "D .DATA 3;\n.ORG 7;\nLD A,/D;\nHALT;\n.END;",
     nullptr,
     {"   1 -\t\t\tD .DATA 3;", "   2 -\t\t\t.ORG 7;", "   3 -\t(0007)  1000\tLD A,/D;",
      "   4 -\t(0008)  7000\tHALT;", "   5 -\t\t\t.END;"}},
    {"a .SUBR block shows its absolute addresses",
     ".ORG 10;\nLD A,#1;\n.SUBR 40;\nS: LD A,#2;\n.FINSUBR;\nHALT;\n.END;",
     nullptr,
     {"   1 -\t\t\t.ORG 10;", "   2 -\t(0010)  5001\tLD A,#1;", "   3 -\t\t\t.SUBR 40;",
      "   4 -\t(0040)  5002\tS: LD A,#2;", "   5 -\t\t\t.FINSUBR;", "   6 -\t(0012)  7000\tHALT;",
      "   7 -\t\t\t.END;"}},
    {"a label alone, and lines after .END",
     "L: ;\nBR /L;\nHALT;\n.END;\nLD A,#1;",
     nullptr,
     {"   1 -\t\t\tL: ;", "   2 -\t(0000)  3000\tBR /L;", "   3 -\t(0001)  7000\tHALT;",
      "   4 -\t\t\t.END;", "   5 -\t\t\tLD A,#1;"}},
    {"a line inserted after the assembly",
     "LD A,#1;\nHALT;\n.END;",
     "; new\nLD A,#1;\nHALT;\n.END;",
     {"   1 -\t(0000)  5001\t; new", "   2 -\t(0001)  7000\tLD A,#1;", "   3 -\t\t\tHALT;",
      "   4 -\t\t\t.END;"}},
    {"lines deleted after the assembly",
     "; a\n; b\nLD A,#1;\nHALT;\n.END;",
     "; a\nLD A,#1;\nHALT;",
     {"   1 -\t\t\t; a", "   2 -\t\t\tLD A,#1;", "   3 -\t(0000)  5001\tHALT;"}},
    {"an empty editor", "HALT;\n.END;", "", {}},
    {"a word outside memory shows no code",
     ".ORG 4091;\nLD A,#1;\nHALT;\n.END;",
     nullptr,
     {"   1 -\t\t\t.ORG 4091;", "   2 -\t(4091)  5001\tLD A,#1;", "   3 -\t\t\tHALT;",
      "   4 -\t\t\t.END;"}},
    {"a run that failed in its first pass",
     "LD A,#1;\nHALT;\nX;",
     nullptr,
     {"   1 -\t\t\tLD A,#1;", "   2 -\t\t\tHALT;", "   3 -\t\t\tX;"}},
};

TEST(Listing, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.assemble(c.source);
        const auto editor = Lines(c.editor != nullptr ? c.editor : c.source);
        EXPECT_EQ(BuildListing(b.assembler.records(), editor, b.grid), c.listing);
    }
}

TEST(Listing, ShowsTheGridsOctalTextNotMemory) {
    Bench b;
    ASSERT_TRUE(b.assemble("LD A,#1;\nLD A,#2;\nHALT;\n.END;").succeeded());
    // The row passed to setCell is one more than the address, so 1 + 1 is the cell of address 1.
    // Five characters go in and the listing shows the first four, 1234.
    b.grid.setCell(MemoryGrid::kOctal, 1 + 1, "12345"); // typed into the memory editor
    b.state.MP[0] = 7;                                  // stored by a running program
    const auto listing =
        BuildListing(b.assembler.records(), Lines("LD A,#1;\nLD A,#2;\nHALT;\n.END;"), b.grid);
    ASSERT_EQ(listing.size(), 4u);
    EXPECT_EQ(listing[0], "   1 -\t(0000)  5001\tLD A,#1;");
    EXPECT_EQ(listing[1], "   2 -\t(0001)  1234\tLD A,#2;");
}

TEST(Listing, LineNumbersFillTheFieldFromOneThousandOn) {
    Bench b;
    ASSERT_TRUE(b.assemble("HALT;\n.END;").succeeded());
    std::vector<std::string> editor = Lines("HALT;\n.END;");
    // Lines past the two records are listed without code. The number is right-aligned in four
    // characters, so 999 has one blank before it and 1000 has none.
    editor.resize(1001, "; x");
    const auto listing = BuildListing(b.assembler.records(), editor, b.grid);
    ASSERT_EQ(listing.size(), 1001u);
    EXPECT_EQ(listing[0], "   1 -\t(0000)  7000\tHALT;");
    EXPECT_EQ(listing[9], "  10 -\t\t\t; x");
    EXPECT_EQ(listing[99], " 100 -\t\t\t; x");
    EXPECT_EQ(listing[998], " 999 -\t\t\t; x");
    EXPECT_EQ(listing[999], "1000 -\t\t\t; x");
    EXPECT_EQ(listing[1000], "1001 -\t\t\t; x");
}

TEST(Listing, SourceColumnFindsTheSourceOnEveryKindOfLine) {
    Bench b;
    const char* source = "; tabla\n.ORG 7;\n\tLD A,#1;\nD .DATA 3;\n\t; sangr\u00eda\nHALT;\n.END;";
    ASSERT_TRUE(b.assemble(source).succeeded());
    std::vector<std::string> editor = Lines(source);
    editor.resize(1200, "\t\t");
    const auto listing = BuildListing(b.assembler.records(), editor, b.grid);
    // A line with code has two tabs before its source and a line without code has three, and some
    // sources here begin with tabs themselves, so the column cannot be found by counting tabs
    // alone.
    for (std::size_t i = 0; i < listing.size(); ++i)
        ASSERT_EQ(listing[i].substr(static_cast<std::size_t>(ListingSourceColumn(listing[i]))),
                  editor[i])
            << i;
    EXPECT_EQ(ListingSourceColumn("texto sin campos"), -1);
    EXPECT_EQ(ListingSourceColumn("   1 -\t(0000)"), -1);
}

TEST(Listing, FileTextEndsEveryLineWithCrLf) {
    EXPECT_EQ(ListingFileText({}), "");
    EXPECT_EQ(ListingFileText({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

} // namespace
} // namespace kv4
