#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "asm/Listing.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/SourceAssembly.h"
#include "files/FileIo.h"
#include "files/ObjectFile.h"
#include "files/SourceFile.h"

namespace kv4::cli {

namespace {

// Whether two names are one file, existing or not: "same.out" and "./same.out" are, and so are
// two links to one file.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    const auto normal = [](const std::string& p) {
        std::error_code e;
        return std::filesystem::weakly_canonical(std::filesystem::absolute(p, e), e);
    };
    return normal(a) == normal(b);
}

class AsmCommand : public Command {
public:
    void define(CommandLine& line) override {
        line.positional("SOURCE", m_source, "the source file", "one source file only");
        line.file("-o", "IMAGE.ob4", m_image, "save the memory image as \"&Objeto\" saves it");
        line.file("-l", "LISTING.lst", m_listing, "save the listing as \"&Listado\" saves it");
    }
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::string m_source;
    std::optional<std::string> m_image, m_listing;
};

int AsmCommand::run(std::ostream& out, std::ostream& err) {
    if (m_source.empty())
        throw UsageError("no source file given");
    const std::string image = m_image.value_or(""), listing = m_listing.value_or("");
    const std::string& source = m_source;
    // An output must never replace the source it comes from, nor the other output.
    for (const std::string* output : {&image, &listing})
        if (!output->empty() && sameFile(*output, source))
            throw UsageError("'" + *output + "' is the source file");
    if (!image.empty() && !listing.empty() && sameFile(image, listing))
        throw UsageError("-o and -l name the same file");
    const std::optional<std::string> text = ReadSource(source, err);
    if (!text)
        return kExitUsage;
    TMachineState s;
    InitialiseMachine(s);
    MemoryGrid grid;
    Assembler assembler;
    const std::vector<std::string> lines = ModelLines(*text);
    if (const int code = AssembleEditorText(source, lines, assembler, s, grid, err);
        code != kExitDone)
        return code;

    out << "StartAddress=" << s.StartAddress << '\n';
    // Both outputs are prepared before either replaces a file, so neither is written when one
    // of them cannot be.
    std::string imageBytes, listingBytes;
    std::vector<FileWrite> writes;
    if (!image.empty()) {
        const GridRecord record = RecordFromGrid(grid);
        if (!record.record) {
            err << "kv4cli: " << image << ": " << Printable(record.message) << '\n';
            return kExitUsage;
        }
        imageBytes = ObjectImageBytes(*record.record);
        writes.push_back({image, imageBytes});
    }
    if (!listing.empty()) {
        listingBytes = ListingFileText(BuildListing(assembler.records(), lines, grid));
        writes.push_back({listing, listingBytes});
    }
    if (const FilesWritten written = WriteFilesAtomically(writes); !written.status) {
        // The image comes first when there is one. Its message is the platform's error, the
        // listing's the window's own.
        if (!image.empty() && written.failed == 0)
            err << "kv4cli: " << image << ": " << written.status.message << '\n';
        else
            err << "kv4cli: " << CannotCreateFileMessage(listing) << '\n';
        return kExitUsage;
    }
    return kExitDone;
}

} // namespace

std::unique_ptr<Command> MakeAsmCommand() {
    return std::make_unique<AsmCommand>();
}

} // namespace kv4::cli
