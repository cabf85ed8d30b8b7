#include <gtest/gtest.h>

#include <filesystem>

#include "AsmTestSupport.h"
#include "cli/Command.h"
#include "support/Files.h"
#include "support/RunCli.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

namespace fs = std::filesystem;

const std::string kData = test::kDataFolder.string();

// A fresh folder for the files a test writes.
class AsmCommand : public ::testing::Test {
protected:
    std::string path(const char* name) const { return m_dir.file(name); }

    test::TempFolder m_dir;
};

TEST_F(AsmCommand, WritesTheImageAndTheListingOfASource) {
    struct {
        const char* source;
        const char* start;
        const char* image;   // golden image, or nullptr
        const char* listing; // golden listing
    } cases[] = {
        {"ejemplo.kv4", "StartAddress=10\n", "ejemplo.ob4", "ejemplo.lst"},
        // UTF-8 comments with accents: the listing comes out in Windows-1252.
        {"acentos.kv4", "StartAddress=20\n", nullptr, "acentos.lst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const CliResult o =
            runCli({"asm", kData + "/" + c.source, "-o", path("out.ob4"), "-l", path("out.lst")});
        EXPECT_EQ(o.code, cli::kExitDone);
        EXPECT_EQ(o.out, c.start);
        EXPECT_EQ(o.err, "");
        if (c.image != nullptr) {
            test::ExpectGolden(readBytes(path("out.ob4")), c.image);
        }
        EXPECT_EQ(readBytes(path("out.ob4")).size(), 8184u);
        test::ExpectGolden(readBytes(path("out.lst")), c.listing);
    }
    // Without outputs it only tells the start address.
    const CliResult o = runCli({"asm", kData + "/ejemplo.kv4"});
    EXPECT_EQ(o.code, cli::kExitDone);
    EXPECT_EQ(o.out, "StartAddress=10\n");
}

TEST_F(AsmCommand, AnAssemblyErrorWritesNoFile) {
    writeBytes(path("old.ob4"), "old image");
    const CliResult o =
        runCli({"asm", kData + "/etiqueta.kv4", "-o", path("old.ob4"), "-l", path("new.lst")});
    EXPECT_EQ(o.code, cli::kExitAssemblyError);
    EXPECT_EQ(o.out, "");
    test::ExpectGolden(o.err, "etiqueta.err");
    EXPECT_EQ(readBytes(path("old.ob4")), "old image");
    EXPECT_FALSE(fs::exists(path("new.lst")));

    // A hundred lines without .END: the editor shows nothing, the tool says why it failed.
    std::string lines = "HALT;\r\n";
    for (int i = 1; i < 100; ++i)
        lines += "; x\r\n";
    writeBytes(path("sin-end.kv4"), lines + ".END;\r\n");
    const CliResult limit = runCli({"asm", path("sin-end.kv4"), "-o", path("x.ob4")});
    EXPECT_EQ(limit.code, cli::kExitAssemblyError);
    EXPECT_NE(limit.err.find("no .END in the first 100 lines"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("x.ob4")));
}

TEST_F(AsmCommand, UsageAndFileErrors) {
    const std::string source = path("prog.kv4");
    writeBytes(source, "HALT;\r\n.END;\r\n");
    struct {
        std::vector<std::string> args;
        std::string firstErrorLine;
    } cases[] = {
        {{"asm"}, "kv4cli asm: no source file given"},
        {{"asm", source, source}, "kv4cli asm: one source file only"},
        {{"asm", source, "-o"}, "kv4cli asm: option -o needs a file name"},
        {{"asm", source, "-o", ""}, "kv4cli asm: option -o needs a file name"},
        {{"asm", source, "-o", path("a"), "-o", path("b")},
         "kv4cli asm: option -o given more than once"},
        {{"asm", source, "-l", path("a"), "-l", path("a")},
         "kv4cli asm: option -l given more than once"},
        {{"asm", source, "--fast"}, "kv4cli asm: unknown option '--fast'"},
        {{"asm", source, "-o", source}, "kv4cli asm: '" + source + "' is the source file"},
        {{"asm", source, "-l", path("./prog.kv4")},
         "kv4cli asm: '" + path("./prog.kv4") + "' is the source file"},
        {{"asm", source, "-o", path("a"), "-l", path("a")},
         "kv4cli asm: -o and -l name the same file"},
        {{"asm", path("missing.kv4")}, "kv4cli: Cannot open file " + path("missing.kv4")},
        {{"asm", path("a\xC3\xB1o.kv4")}, "kv4cli: Cannot open file " + path("a\xC3\xB1o.kv4")},
        {{"run", path("a\xC3\xB1o.kv4")}, "kv4cli: Cannot open file " + path("a\xC3\xB1o.kv4")},
    };
    for (const auto& c : cases) {
        const CliResult o = runCli(c.args);
        EXPECT_EQ(o.code, cli::kExitUsage) << c.firstErrorLine;
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.firstErrorLine);
    }
    EXPECT_EQ(readBytes(source), "HALT;\r\n.END;\r\n");
    EXPECT_FALSE(fs::exists(path("a")));
}

TEST_F(AsmCommand, AnUnwritableOutputIsReported) {
    const std::string listing = path("no/such/dir/a\xC3\xB1o.lst");
    CliResult o = runCli({"asm", kData + "/ejemplo.kv4", "-l", listing});
    EXPECT_EQ(o.code, cli::kExitUsage);
    EXPECT_EQ(o.err, "kv4cli: Cannot create file " + listing + "\n");

    const std::string image = path("no/such/dir/x.ob4");
    o = runCli({"asm", kData + "/ejemplo.kv4", "-o", image});
    EXPECT_EQ(o.code, cli::kExitUsage);
    EXPECT_EQ(o.err.rfind("kv4cli: " + image + ": ", 0), 0u) << o.err;
}

// Two spellings of one new file, relative and absolute: the listing would overwrite the image.
TEST_F(AsmCommand, OutputsNamingOneNewFileAreRefused) {
    const std::string source = path("prog.kv4");
    writeBytes(source, "HALT;\r\n.END;\r\n");
    fs::create_directory(path("sub"));
    const fs::path before = fs::current_path();
    fs::current_path(m_dir.path());
    const std::pair<std::string, std::string> spellings[] = {
        {"same.out", "./same.out"},
        {"same.out", m_dir.file("same.out")},
        {"sub/../same.out", "same.out"},
        {"new/x.lst", "new/./x.lst"},
    };
    for (const auto& [image, listing] : spellings) {
        const CliResult o = runCli({"asm", source, "-o", image, "-l", listing});
        EXPECT_EQ(o.code, cli::kExitUsage) << image << " " << listing;
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "kv4cli asm: -o and -l name the same file");
    }
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(path("same.out")));
}

// When one of the two outputs cannot be written, neither is: no half of the pair is left.
TEST_F(AsmCommand, OneUnwritableOutputWritesNeither) {
    const std::string image = path("prog.ob4"), listing = path("prog.lst");
    writeBytes(image, "old image");
    CliResult o = runCli({"asm", kData + "/ejemplo.kv4", "-o", image, "-l", path("no/dir/x.lst")});
    EXPECT_EQ(o.code, cli::kExitUsage);
    EXPECT_EQ(o.err, "kv4cli: Cannot create file " + path("no/dir/x.lst") + "\n");
    EXPECT_EQ(readBytes(image), "old image");

    o = runCli({"asm", kData + "/ejemplo.kv4", "-o", path("no/dir/x.ob4"), "-l", listing});
    EXPECT_EQ(o.code, cli::kExitUsage);
    EXPECT_FALSE(fs::exists(listing));
    EXPECT_EQ(m_dir.entries(), 1u) << "no temporary file is left either";
}

// The editor's bare "Text greater than 32K" does not say which file a batch run refused.
TEST_F(AsmCommand, ATooLongSourceIsNamed) {
    const std::string source = path("largo.kv4");
    writeBytes(source, std::string(40000, ';'));
    for (const char* command : {"asm", "run"}) {
        const CliResult o = runCli({command, source});
        EXPECT_EQ(o.code, cli::kExitUsage);
        EXPECT_EQ(o.err, "kv4cli: " + source + ": Text greater than 32K\n");
    }
}

TEST_F(AsmCommand, RunStartsASourceAtItsStartAddress) {
    const CliResult fromSource = runCli({"run", kData + "/ejemplo.kv4", "--dump", "0:0"});
    const CliResult fromImage =
        runCli({"run", kData + "/ejemplo.ob4", "--start", "10", "--dump", "0:0"});
    EXPECT_EQ(fromSource.code, cli::kExitDone) << fromSource.err;
    EXPECT_EQ(fromSource.out, fromImage.out);
    EXPECT_EQ(runCli({"run", kData + "/ejemplo.kv4", "--start", "10", "--dump", "0:0"}).out,
              fromImage.out);

    const CliResult failed = runCli({"run", kData + "/etiqueta.kv4"});
    EXPECT_EQ(failed.code, cli::kExitAssemblyError);
    test::ExpectGolden(failed.err, "etiqueta.err");
    EXPECT_EQ(failed.out, "");
}

} // namespace
} // namespace kv4
