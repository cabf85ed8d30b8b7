/*
 * Tables of byte strings pin down how source text is converted between the file's bytes, the UTF-8
 * the program works with and the Windows-1252 the model takes. The later tests go through real
 * files in a temporary folder, so reading and writing are checked against each other as well as
 * against fixed bytes. The conversions have to agree: whatever is written must read back as the
 * same text, which is why some texts that fit Windows-1252 are still stored as UTF-8. The last
 * test provokes failing opens and saves and compares whole messages, path included.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include "files/SourceFile.h"
#include "files/SourceFile.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

using test::TempFolder;

// A CR LF pair counts as one line end, and a CR or LF outside such a pair is an end by itself. So
// LF CR gives two ends, and CR, CR LF, LF gives three.
TEST(SourceTextTest, LineEndsBecomeCrLf) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb", "a\r\nb"},     {"a\nb\n", "a\r\nb\r\n"},     {"a\rb\r", "a\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb"}, {"\r\r\n\n", "\r\n\r\n\r\n"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseLineEnds(c.in), c.out) << c.in;
}

// A line end closes a line and opens no further one: "a" with and without its CR LF is one line, a
// lone CR LF is one empty line, and the empty text has no lines.
TEST(SourceTextTest, LinesAsTheEditorCountsThem) {
    using Lines = std::vector<std::string>;
    struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},         {"a", {"a"}},
        {"a\r\n", {"a"}}, {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},   {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceLines(c.text), c.lines) << c.text;
}

// The choice is made for the whole text. E1 followed by "r" is not valid UTF-8, so the first row
// is read as Windows-1252 and its 80 becomes the euro sign. Literals are split after an escape
// because a following "a" would be taken as another hex digit.
TEST(SourceTextTest, BytesAreReadAsUtf8WhenValidElseWindows1252) {
    struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Windows-1252 accents", "\xE1rbol \x80\n", "\xC3\xA1rbol \xE2\x82\xAC\r\n"},
        {"UTF-8 accents",
         "\xC3\xB1"
         "and\xC3\xBA\r",
         "\xC3\xB1"
         "and\xC3\xBA\r\n"},
        {"UTF-8 beyond Windows-1252", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF"
         "a",
         "a"},
        {"a NUL ends the text", std::string("ab\0cd", 5), "ab"},
        {"plain ASCII", "LD A,#5\r\n", "LD A,#5\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSourceBytes(c.bytes), c.text) << c.what;
}

// Windows-1252 is used only if the bytes would not read back as UTF-8. In the last but one row the
// three characters would become E1 BF 80, a valid UTF-8 sequence for a single other character, so
// the text stays UTF-8. A leading U+FEFF gets a second mark in front, since reading drops one.
TEST(SourceTextTest, TextIsWrittenAsWindows1252WhenEveryCharacterFits) {
    struct {
        const char* what;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"accents and euro",
         "\xC2\xBF"
         "A\xC3\xB1"
         "adir \xE2\x82\xAC?\n",
         "\xBF"
         "A\xF1"
         "adir \x80?\r\n"},
        {"one character beyond keeps all UTF-8", "\xC3\xA1\xE4\xB8\xAD", "\xC3\xA1\xE4\xB8\xAD"},
        {"nothing added after the last line", "a\nb", "a\r\nb"},
        {"Windows-1252 bytes that would read as UTF-8", "\xC3\x83\xC2\xA1", "\xC3\x83\xC2\xA1"},
        {"an accent, ¿ and € whose bytes form UTF-8", "\xC3\xA1\xC2\xBF\xE2\x82\xAC",
         "\xC3\xA1\xC2\xBF\xE2\x82\xAC"},
        {"a leading U+FEFF behind a byte-order mark", "\xEF\xBB\xBFue",
         "\xEF\xBB\xBF\xEF\xBB\xBFue"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeSourceText(c.text), c.bytes) << c.what;
}

// A character with no Windows-1252 byte becomes one question mark, however many UTF-8 bytes it
// had: three here.
TEST(SourceTextTest, ModelTextIsWindows1252) {
    EXPECT_EQ(ModelText("\xC3\xA1rbol \xE2\x82\xAC \xE4\xB8\xAD"), "\xE1rbol \x80 ?");
}

TEST(SourceFileTest, SavedFilesLoadBackAsTheSameText) {
    TempFolder dir;
    const std::string path = dir.file("prog.kv4");
    // The last three texts are the ambiguous ones. The final one would be EF BB BF in
    // Windows-1252, and reading would drop those bytes as a byte-order mark.
    for (const std::string text :
         {"; \xC3\xA1ngulo\r\n\tLD A,#5\r\n", "\xE4\xB8\xAD\r\n\xC3\xB1", "", "\r\n\r\n",
          "\xC3\x83\xC2\xA1", "\xEF\xBB\xBFue", "\xC3\xAF\xC2\xBB\xC2\xBFue"}) {
        ASSERT_TRUE(WriteSourceFile(path, text));
        const SourceRead read = ReadSourceFile(path);
        ASSERT_TRUE(read.status);
        EXPECT_EQ(read.text, text);
    }
    writeBytes(path, "uno\ndos\n");
    const SourceRead read = ReadSourceFile(path);
    ASSERT_TRUE(WriteSourceFile(path, read.text));
    EXPECT_EQ(readBytes(path), "uno\r\ndos\r\n");
}

TEST(SourceFileTest, FilesOver32758BytesAreRefused) {
    TempFolder dir;
    const std::string path = dir.file("big.kv4");
    // The limit counts the bytes in the file, and 32758 is the last size accepted.
    writeBytes(path, std::string(32758, 'a'));
    EXPECT_EQ(ReadSourceFile(path).text.size(), 32758u);

    writeBytes(path, std::string(32759, 'a'));
    const SourceRead read = ReadSourceFile(path);
    EXPECT_EQ(read.status.message, "Text greater than 32K");
    EXPECT_EQ(read.text, "");
}

TEST(SourceFileTest, FailuresNameThePath) {
    TempFolder dir;
    const std::string missing = dir.file("missing.kv4");
    EXPECT_EQ(ReadSourceFile(missing).status.message, "Cannot open file " + missing);

    // The window's text, then the reason on a line of its own.
    const std::string nowhere = dir.file("no/folder.kv4");
    EXPECT_EQ(WriteSourceFile(nowhere, "x").message,
              "Cannot create file " + nowhere + "\nFile not found");
    // Nobody opens this FIFO for reading, so the save has to give up with a reason instead of
    // waiting for a reader.
    const std::string fifo = dir.file("tuberia.kv4");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(WriteSourceFile(fifo, "x").message,
              "Cannot create file " + fifo + '\n' + NoReaderMessage(fifo));
    const std::string link = dir.file("enlace.kv4");
    ASSERT_EQ(::symlink(dir.file("nada/x.kv4").c_str(), link.c_str()), 0);
    EXPECT_EQ(WriteSourceFile(link, "x").message,
              "Cannot create file " + link + '\n' + DanglingLinkMessage(link));
    // The name is used again for a link to itself, and symlink fails on a name that exists.
    std::filesystem::remove(link);
    ASSERT_EQ(::symlink(link.c_str(), link.c_str()), 0);
    EXPECT_EQ(WriteSourceFile(link, "x").message,
              "Cannot create file " + link + '\n' + LinkLoopMessage(link));

    // The file itself is writable and only its folder is not, so the refusal comes from the
    // folder: a save that replaces a file must create another one beside it.
    const std::string path = dir.file("keep.kv4");
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    // Root is not held back by permission bits, so the save must run without privileges to be
    // refused.
    EXPECT_TRUE(test::RunUnprivileged([&] {
        return WriteSourceFile(path, "new").message ==
               "Cannot create file " + path + "\nFile access denied";
    }));
    ::chmod(dir.path().c_str(), 0777);
    EXPECT_EQ(readBytes(path), "old");
}

} // namespace
} // namespace kv4
