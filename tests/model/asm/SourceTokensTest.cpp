#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "asm/SourceTokens.h"
#include "core/Charset.h"

namespace kv4 {
namespace {

// One letter per column: what the reader took that character for ('.' for no piece).
std::string ClassMap(const std::string& line) {
    std::string map(line.size(), '.');
    for (const TokenSpan& s : SourceLineTokens(line)) {
        static constexpr char kLetters[] = "MDRSNLYUCIB";
        for (int c = s.start; c < s.start + s.length; ++c)
            map.at(static_cast<std::size_t>(c)) = kLetters[static_cast<int>(s.kind)];
    }
    return map;
}

TEST(SourceTokens, EveryClassAsTheReaderReadsIt) {
    // M mnemonic, D directive, R register, S sign, N number, L label, Y symbol definition,
    // U symbol use, C comment, I ignored, B rejected.
    struct {
        const char* line;
        const char* map;
    } cases[] = {
        {"; ejemplo", "CCCCCCCCC"},
        {".ORG 10;", "DDDD.NNC"},
        {".org inicio ; origen", "DDDD.UUUUUU.CCCCCCCC"},
        {"N .DATA 5;", "Y.DDDDD.NC"},
        {"UNO .EQU 1;", "YYY.DDDD.NC"},
        {"TABLA .RESW;", "YYYYY.DDDDDC"},
        {"INICIO: LD A,/N; bucle", "LLLLLLS.MM.RSSUCCCCCCC"},
        {"FIN : HALT;", "LLL.S.MMMMC"},
        {"  sub x,#1;", "..MMM.RSSNC"},
        {"LD A,#63;", "MM.RSSNNC"},
        {"ADD A,(/PUNT);", "MMM.RSSSUUUUSC"},
        {"ST X,/ 5 (.X);", "MM.RSS.N.SSRSC"},
        {"BZ (/12)(.x);", "MM.SSNNSSSRSC"},
        {"EI;", "MMC"},
        {"DI ;", "MM.C"},
        {".SUBR 4000;", "DDDDD.NNNNC"},
        {".FINSUBR;", "DDDDDDDDC"},
        {".END;", "DDDDC"},
        {"HALT;", "MMMMC"},
        // A bare name is skipped; the statement after it is read.
        {"nota;", "IIIIC"},
        // Rejected text looks rejected, from the piece the reader was on; a line that ends
        // too early shows its last piece rejected.
        {"LD A,/70;", "MM.RSSBBB"},
        {"LD A,#64;", "MM.RSSBBB"},
        {"LD B,/1;", "MM.BBBBB"},
        {"LD A /1;", "MM.BBBBB"},
        {"SUB A,/1;", "MMM.RSBBB"},
        {"BR /FIN X;", "MM.SUUU.BB"},
        {"HALT", "BBBB"},
        {"LD A,/N", "MM.RSSB"},
        {"HALT x;", "MMMM.BB"},
        {".ORGA 1;", "BBBBBBBB"},
        {".DATO 1;", "BBBBBBBB"},
        {"X .DAT 1;", "Y.BBBBBBB"},
        {"ETIQ X;", "BBBBBBB"},
        {"1 HALT;", "BBBBBBB"},
        {"N .DATA 4096;", "Y.DDDDD.BBBBB"},
        {"A;", "BB"},
        {"LD A,/N;\t; dos", "MM.RSSUCCCCCCC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassMap(c.line), c.map) << c.line;
}

TEST(SourceTokens, ChecksThatNeedOtherLinesAreLeftToTheAssembly) {
    // Each of these fails only in the context of a whole program.
    EXPECT_EQ(ClassMap(".FINSUBR;"), "DDDDDDDDC");
    EXPECT_EQ(ClassMap(".END;"), "DDDDC");
    EXPECT_EQ(ClassMap("N .EQU 5;"), "Y.DDDD.NC");
}

TEST(SourceTokens, ExactSpansAndColumnEighty) {
    const std::vector<TokenSpan> spans = SourceLineTokens("L: LD A,/N;x");
    const std::vector<TokenSpan> expected = {
        {0, 1, TokenClass::Label},     {1, 1, TokenClass::Sign},     {3, 2, TokenClass::Mnemonic},
        {6, 1, TokenClass::Register},  {7, 1, TokenClass::Sign},     {8, 1, TokenClass::Sign},
        {9, 1, TokenClass::SymbolUse}, {10, 2, TokenClass::Comment},
    };
    EXPECT_EQ(spans, expected);

    // The reader sees 80 columns; the rest is ignored, whatever it holds.
    const std::string longLine = "HALT;" + std::string(75, ' ') + "LD Z";
    const std::vector<TokenSpan> cut = SourceLineTokens(longLine);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.back(), (TokenSpan{80, 4, TokenClass::Ignored}));

    EXPECT_TRUE(SourceLineTokens("").empty());
    EXPECT_TRUE(SourceLineTokens("    ").empty());
}

TEST(SourceTokens, TheExamplesShowNothingRejected) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KV4_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".kv4")
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::istringstream text(Utf8ToCp1252Replacing(bytes.str(), '?'));
        std::string line;
        while (std::getline(text, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            for (const TokenSpan& s : SourceLineTokens(line))
                EXPECT_NE(s.kind, TokenClass::Bad) << entry.path() << ": " << line;
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace kv4
