// The help manual: its pages hang together, and every program, command and message it shows is
// what the assembler and the terminal tool really give.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "asm/Diagnostics.h"
#include "core/Charset.h"
#include "core/TextForms.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

namespace kv4::test {
namespace {

// Checks the HTML manual against the real program by pulling structured pieces out of its pages
// with plain text searches. TheManual loads the pages once and collects the programs they show;
// the tests share that object and read further blocks, links and table rows from it. Commands and
// sample statements go through runCli on files written to temporary folders, and the results are
// compared with the text on the page. The searches match exact markup, so the class names, id
// endings and attribute order in the HTML are part of the contract.
const std::filesystem::path kHelp = KV4_HELP_DIR;
const std::filesystem::path kExamples = KV4_EXAMPLES_DIR;

// The text of a <pre> block: the manual escapes only these three characters there.
std::string DecodePre(std::string_view s) {
    std::string out;
    // One pass from left to right, so decoded text is never decoded again: "&amp;lt;" gives
    // "&lt;", not "<". An '&' that starts none of the three forms is copied as it is.
    for (std::size_t i = 0; i < s.size();) {
        if (s.substr(i, 4) == "&lt;") {
            out += '<';
            i += 4;
        } else if (s.substr(i, 4) == "&gt;") {
            out += '>';
            i += 4;
        } else if (s.substr(i, 5) == "&amp;") {
            out += '&';
            i += 5;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The value of every `attr="..."` in the page.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& attr) {
    std::vector<std::string> values;
    // The blank in front and the =" behind make the match a whole attribute name: looking for
    // "name" does not stop at classname="x". An attribute that follows a line break instead of a
    // blank is not seen.
    const std::string key = " " + attr + "=\"";
    for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
        const std::size_t begin = at + key.size();
        values.push_back(html.substr(begin, html.find('"', begin) - begin));
    }
    return values;
}

// One <pre> with its class, its id (empty if the tag has none) and its text after DecodePre.
struct PreBlock {
    std::string cls, id, text;
};

// Returns the blocks in page order, which the message test relies on when it takes the first one
// after an anchor. A <pre> is found only if class is its first attribute; blanks and line breaks
// in the text are kept, since callers compare it exactly.
std::vector<PreBlock> PreBlocks(const std::string& html) {
    std::vector<PreBlock> blocks;
    const std::string open = "<pre class=\"";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        PreBlock b;
        std::size_t p = at + open.size();
        b.cls = html.substr(p, html.find('"', p) - p);
        const std::size_t close = html.find('>', p);
        const std::size_t idAt = html.find(" id=\"", p);
        // An id beyond this tag's '>' belongs to a later element and must not be taken. With no id
        // left in the page idAt is npos, which is not below close either, so b.id stays empty.
        if (idAt < close) {
            const std::size_t begin = idAt + 5;
            b.id = html.substr(begin, html.find('"', begin) - begin);
        }
        const std::size_t end = html.find("</pre>", close);
        b.text = DecodePre(std::string_view(html).substr(close + 1, end - close - 1));
        blocks.push_back(b);
    }
    return blocks;
}

// The manual in memory. The constructor fills pages first, then scans them for source listings, so
// programs holds the listings of all pages and a command on one page can use a program shown on
// another.
struct Manual {
    std::map<std::string, std::string> pages;       // file name -> HTML
    std::map<std::string, std::string> programs;    // "suma.kv4" -> source shown in the manual
    std::map<std::string, std::string> programPage; // "suma.kv4" -> page that shows it

    Manual() {
        for (const auto& entry : std::filesystem::directory_iterator(kHelp))
            if (entry.path().extension() == ".html")
                pages[entry.path().filename().string()] = readBytes(entry.path());
        for (const auto& [page, html] : pages)
            for (const PreBlock& b : PreBlocks(html)) {
                // A source listing is a "programa" block whose id ends in this suffix:
                // "suma-fuente" has 11 characters, less 7 leaves "suma", stored as "suma.kv4". The
                // size test comes first so that the subtractions below cannot wrap around on a
                // short id.
                const std::string suffix = "-fuente";
                if (b.cls != "programa" || b.id.size() <= suffix.size() ||
                    b.id.compare(b.id.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                const std::string file = b.id.substr(0, b.id.size() - suffix.size()) + ".kv4";
                // File names are the keys for the whole manual, so two listings with one name
                // would clash. The check reports it and goes on; the later listing then replaces
                // the earlier.
                EXPECT_EQ(programs.count(file), 0u) << file << " is shown twice";
                programs[file] = b.text;
                programPage[file] = page;
            }
    }
};

// Built on the first call and kept until the program ends, so callers may hold references into it.
// A duplicate listing is therefore reported once, in whichever test calls this first.
const Manual& TheManual() {
    static const Manual manual;
    return manual;
}

// A command line as the manual writes it: words between blanks, 'quoted' words kept whole.
std::vector<std::string> SplitCommand(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // any records that a word has begun even if it is still empty: '' yields an empty argument,
    // while a run of blanks yields none.
    bool quoted = false, any = false;
    for (char c : line) {
        // Quotes only switch the mode and are dropped, so --keys 'a b' gives the two words --keys
        // and a b. Backslashes pass through untouched, for kv4cli to interpret.
        if (c == '\'') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\n') && !quoted) {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    // The last word has no blank after it to push it.
    if (any)
        words.push_back(word);
    return words;
}

TEST(Manual, PagesAreUtf8WithTheirCharsetAndNoScript) {
    const Manual& m = TheManual();
    ASSERT_TRUE(m.pages.count("KORVALE4.html"));
    for (const auto& [page, html] : m.pages) {
        EXPECT_TRUE(IsValidUtf8(html)) << page;
        // rfind with position 0 can match only at the very start, so nothing may stand before the
        // DOCTYPE.
        EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", 0), 0u) << page;
        EXPECT_NE(
            html.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            std::string::npos)
            << page;
        EXPECT_EQ(html.find("<script"), std::string::npos) << page;
        EXPECT_NE(html.find("</html>"), std::string::npos) << page;
    }
}

TEST(Manual, EveryLinkLandsOnAPageAndAnchorAndEveryPageIsReachable) {
    const Manual& m = TheManual();
    std::map<std::string, std::set<std::string>> anchors;
    for (const auto& [page, html] : m.pages) {
        for (const std::string& a : AttributeValues(html, "name"))
            anchors[page].insert(a);
        for (const std::string& a : AttributeValues(html, "id"))
            anchors[page].insert(a);
    }
    std::set<std::string> reached{"KORVALE4.html"};
    std::vector<std::string> todo{"KORVALE4.html"};
    while (!todo.empty()) {
        const std::string page = todo.back();
        todo.pop_back();
        for (const std::string& href : AttributeValues(m.pages.at(page), "href")) {
            // The style sheet is the one target that is not a page. Any other href must name a
            // loaded page, so a link to an outside site would fail here.
            if (href == "estilo.css")
                continue;
            const std::size_t hash = href.find('#');
            const std::string file = hash == std::string::npos ? href : href.substr(0, hash);
            // "#eco" has no file part and means the current page; "ejemplos.html#eco" splits at
            // position 13 into the page and the anchor "eco".
            const std::string target = file.empty() ? page : file;
            if (!m.pages.count(target)) {
                ADD_FAILURE() << page << " links to missing " << href;
                continue;
            }
            if (hash != std::string::npos) {
                EXPECT_TRUE(anchors[target].count(href.substr(hash + 1)))
                    << page << " links to missing anchor " << href;
            }
            // Only the first visit queues a page, so pages that link to each other do not keep the
            // loop going. Missing targets were skipped above, which keeps the lookup by page name
            // from throwing.
            if (reached.insert(target).second)
                todo.push_back(target);
        }
    }
    for (const auto& [page, html] : m.pages)
        EXPECT_TRUE(reached.count(page)) << page << " cannot be reached from the contents";
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / "estilo.css"));
}

// Every command the manual shows, run on the program it shows, prints what the manual says.
TEST(Manual, EveryCommandShownPrintsWhatTheManualSays) {
    const Manual& m = TheManual();
    int commands = 0;
    for (const auto& [page, html] : m.pages) {
        const std::vector<PreBlock> blocks = PreBlocks(html);
        // Outputs are gathered per page, before the commands, so an output may stand above or
        // below its command but must be on the same page. "suma-orden" is paired with
        // "suma-salida".
        std::map<std::string, std::string> outputs;
        for (const PreBlock& b : blocks)
            if (b.cls == "salida")
                outputs[b.id] = b.text;
        for (const PreBlock& b : blocks) {
            if (b.cls != "orden")
                continue;
            ++commands;
            SCOPED_TRACE(page + ": " + b.text);
            const std::string stem = b.id.substr(0, b.id.rfind("-orden"));
            ASSERT_TRUE(outputs.count(stem + "-salida")) << "no output shown for " << b.id;
            std::vector<std::string> args = SplitCommand(b.text);
            ASSERT_GE(args.size(), 3u);
            ASSERT_EQ(args[0], "kv4cli");
            args.erase(args.begin());
            // A new folder for each command, so files left by an earlier one cannot change its
            // result.
            TempFolder dir;
            for (std::string& a : args) {
                // "curso/entregas": a file or folder shipped under examples/.
                if (a.find('/') != std::string::npos && std::filesystem::exists(kExamples / a)) {
                    a = (kExamples / a).string();
                } else if (a.size() > 4 && a.compare(a.size() - 4, 4, ".kv4") == 0) {
                    // The program is written out as the manual shows it, not copied from
                    // examples/, so the output shown is tested against the listing the reader
                    // sees. Other arguments, such as options, stay unchanged.
                    ASSERT_TRUE(m.programs.count(a)) << "the manual does not show " << a;
                    const std::string file = dir.file(a);
                    ASSERT_TRUE(writeBytes(file, m.programs.at(a))) << file;
                    a = file;
                }
            }
            const CliResult r = runCli(args);
            // The page shows a single text, so standard output is compared first and the error
            // text is expected after it.
            EXPECT_EQ(r.out + r.err, outputs.at(stem + "-salida"));
        }
    }
    // Without this, renaming the "orden" class would leave the loop with nothing to do and the
    // test would still pass.
    EXPECT_GT(commands, 0);
}

// Compares in both directions: each shipped .kv4 must be on the examples page with the same bytes,
// and that page may show no program that is not shipped. Programs on other pages need not be
// shipped.
TEST(Manual, ExamplesPageShowsEveryShippedExampleAsShipped) {
    const Manual& m = TheManual();
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".kv4")
            continue;
        const std::string name = entry.path().filename().string();
        shipped.insert(name);
        ASSERT_TRUE(m.programs.count(name)) << name << " is not in the manual";
        EXPECT_EQ(m.programPage.at(name), "ejemplos.html") << name;
        EXPECT_EQ(m.programs.at(name), readBytes(entry.path())) << name;
    }
    for (const auto& [name, page] : m.programPage) {
        if (page == "ejemplos.html") {
            EXPECT_TRUE(shipped.count(name)) << name << " is shown but not shipped in examples/";
        }
    }
}

// A file the manual shows whole, <pre class="archivo" title="curso/eco.toml">, is the one shipped.
TEST(Manual, EveryFileShownIsTheShippedFile) {
    int shown = 0;
    // PreBlock does not keep the title, so these blocks are searched for here. title must follow
    // class directly; its value is a path relative to examples/.
    const std::string open = "<pre class=\"archivo\" title=\"";
    for (const auto& [page, html] : TheManual().pages)
        for (std::size_t at = html.find(open); at != std::string::npos;
             at = html.find(open, at + 1)) {
            const std::size_t begin = at + open.size();
            const std::string file = html.substr(begin, html.find('"', begin) - begin);
            const std::size_t text = html.find('>', begin) + 1;
            const std::string shownText =
                DecodePre(std::string_view(html).substr(text, html.find("</pre>", text) - text));
            EXPECT_EQ(shownText, readBytes(kExamples / file)) << page << ": " << file;
            ++shown;
        }
    EXPECT_GT(shown, 0);
}

// The table rows of the instructions page: a source line and the octal word it assembles to.
struct InstructionExample {
    std::string line, octal;
};

// The source cell is decoded because it may contain escaped characters. The octal cell is read as
// exactly four characters.
std::vector<InstructionExample> InstructionExamples() {
    std::vector<InstructionExample> rows;
    const std::string& html = TheManual().pages.at("instrucciones.html");
    const std::string open = "<tr class=\"ejemplo\"><td><code>";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const std::size_t begin = at + open.size();
        const std::size_t end = html.find("</code></td><td>", begin);
        const std::size_t octal = end + std::string("</code></td><td>").size();
        rows.push_back({DecodePre(html.substr(begin, end - begin)), html.substr(octal, 4)});
    }
    return rows;
}

TEST(Manual, EveryInstructionExampleAssemblesToTheWordShown) {
    const std::vector<InstructionExample> rows = InstructionExamples();
    std::set<std::string> mnemonics;
    for (const InstructionExample& row : rows) {
        SCOPED_TRACE(row.line);
        const std::string statement = row.line.substr(0, row.line.find_first_of(" ;"));
        // Immediate forms count separately: a row starting "LD A,#5" is recorded as "LD #", one
        // without '#' as plain "LD".
        mnemonics.insert(row.line.find('#') != std::string::npos ? statement + " #" : statement);
        TempFolder dir;
        std::string source = "        " + row.line + "\n";
        if (statement != "HALT")
            source += "        HALT;\n";
        source += "        .END;\n";
        ASSERT_TRUE(writeBytes(dir.file("linea.kv4"), source));
        const std::filesystem::path image = dir.path() / "linea.ob4";
        const CliResult r =
            runCli({"asm", (dir.path() / "linea.kv4").string(), "-o", image.string()});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string bytes = readBytes(image);
        // The image holds all of memory, addresses 0 to 4091 at two bytes a word: 4092 * 2 = 8184.
        ASSERT_EQ(bytes.size(), 8184u);
        // Word 0 is the statement under test, low byte first: bytes 0x75 0x05 make 0x0575, octal
        // 2565. The casts to unsigned char matter, since a negative char would be sign-extended
        // and spoil the high bits.
        const auto word = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) |
                                                     static_cast<unsigned char>(bytes[1]) << 8);
        EXPECT_EQ(OctalText(word), row.octal);
    }
    // The sets must be equal, so both a form dropped from the table and a new one added to it fail
    // until this list is changed too.
    EXPECT_EQ(mnemonics, (std::set<std::string>{"ST", "LD", "LD #", "ADD", "SUB #", "BR", "BZ",
                                                "HALT", "EI", "DI"}));
}

TEST(Manual, CoversEveryInstructionModeAndDirective) {
    const Manual& m = TheManual();
    auto anchorsOf = [&](const std::string& page) {
        std::set<std::string> a;
        for (const std::string& v : AttributeValues(m.pages.at(page), "name"))
            a.insert(v);
        return a;
    };
    const std::set<std::string> instructions = anchorsOf("instrucciones.html");
    for (const char* name : {"ST", "LD", "ADD", "LDI", "SUB", "BR", "BZ", "HALT", "EI", "DI"})
        EXPECT_TRUE(instructions.count(name)) << name;
    const std::set<std::string> modes = anchorsOf("modos.html");
    for (const char* name : {"directo", "indirecto", "indexado", "indind"})
        EXPECT_TRUE(modes.count(name)) << name;
    const std::string& language = m.pages.at("lenguaje.html");
    // The blank or ';' after the name makes sure the whole directive was found, not the start of a
    // longer word.
    for (const std::string directive :
         {".ORG", ".END", ".SUBR", ".FINSUBR", ".EQU", ".DATA", ".RESW"})
        EXPECT_TRUE(language.find(directive + " ") != std::string::npos ||
                    language.find(directive + ";") != std::string::npos)
            << directive;
}

// Each message section quotes the assembler's own text, with the line number of its example.
TEST(Manual, QuotesEveryAssemblerMessageInItsOwnSection) {
    const std::string& html = TheManual().pages.at("mensajes.html");
    std::vector<std::pair<std::string, Diagnostic>> sections;
    // Anchors count from 1 and the enum from 0, so D1 is value 0 and D20 value 19. Reordering the
    // first twenty Diagnostic values would pair sections with the wrong texts.
    for (int k = 1; k <= 20; ++k)
        sections.emplace_back("D" + std::to_string(k), static_cast<Diagnostic>(k - 1));
    sections.emplace_back("fuera", Diagnostic::OutsideMemory);
    sections.emplace_back("ocupada", Diagnostic::AddressTaken);
    sections.emplace_back("sinfin", Diagnostic::NoEnd);
    for (const auto& [anchor, diagnostic] : sections) {
        SCOPED_TRACE(anchor);
        const std::size_t at = html.find("<a name=\"" + anchor + "\">");
        ASSERT_NE(at, std::string::npos);
        // Searching from the anchor on makes blocks[0] the section's quotation. A section without
        // one would pick up the next section's block and fail the comparison.
        const std::vector<PreBlock> blocks = PreBlocks(html.substr(at));
        ASSERT_FALSE(blocks.empty());
        ASSERT_EQ(blocks[0].cls, "mensaje");
        bool found = false;
        // The page does not say separately which line its example reports, so each number from 1
        // to 100 is tried until the whole text matches.
        for (int line = 1; line <= 100 && !found; ++line) {
            std::string text = Cp1252ToUtf8(DiagnosticText(diagnostic, line));
            // The assembler's text breaks lines with '\r', the page with '\n'; they must agree
            // before the comparison.
            for (char& c : text)
                if (c == '\r')
                    c = '\n';
            found = text == blocks[0].text;
        }
        EXPECT_TRUE(found) << "the manual quotes \"" << blocks[0].text << "\"";
    }
}

} // namespace
} // namespace kv4::test
