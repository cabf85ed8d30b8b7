/*
 * Assembles one source file and, on request, saves the memory image and the listing. The arguments
 * and the file names are checked before anything is read or written. The source text is then split
 * into lines and assembled into a fresh machine and grid; the image comes from that grid, the
 * listing from the assembler's records together with the same lines and grid. Any failure ends the
 * command with a non-zero exit code.
 */
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/FileIo.h"
#include "app/ObjectFile.h"
#include "app/SourceFile.h"
#include "asm/Listing.h"
#include "cli/Command.h"
#include "cli/Options.h"
#include "cli/SourceAssembly.h"

namespace kv4::cli {

namespace {

constexpr const char* kAsmUsage = "usage: kv4cli asm SOURCE [-o IMAGE.ob4] [-l LISTING.lst]\n";

int usageError(std::ostream& err, const std::string& message) {
    err << "kv4cli asm: " << message << '\n' << kAsmUsage;
    return kExitUsage;
}

// Existing files are compared by identity, which also catches links. An output often does not
// exist yet, so the fallback compares resolved paths: with a folder out, "out/a.lst" and
// "out/../out/a.lst" are the same.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) &&
           !ec;
}

} // namespace

int AsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string source, image, listing;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "-l") {
            // The next argument is taken as the name whatever it looks like, so "-o -l" names the
            // image "-l". A repeated option keeps its last value.
            if (i + 1 == args.size())
                return usageError(err, "option " + arg + " needs a file name");
            (arg == "-o" ? image : listing) = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is not an option here; it counts as the source name.
            return usageError(err, "unknown option '" + arg + "'");
        } else if (!source.empty()) {
            return usageError(err, "one source file only");
        } else {
            source = arg;
        }
    }
    if (source.empty())
        return usageError(err, "no source file given");
    // An output must never replace the source it comes from, nor the other output.
    for (const std::string* output : {&image, &listing})
        if (!output->empty() && sameFile(*output, source))
            return usageError(err, "'" + *output + "' is the source file");
    if (!image.empty() && !listing.empty() && sameFile(image, listing))
        return usageError(err, "-o and -l name the same file");

    const SourceRead read = ReadSourceFile(source);
    if (!read.status) {
        // The message names the path as given, already UTF-8.
        err << "kv4cli: " << read.status.message << '\n';
        return kExitUsage;
    }
    TMachineState s;
    InitialiseMachine(s);
    MemoryGrid grid;
    Assembler assembler;
    // The listing below needs these same lines, since each record's LineIndex counts into them.
    const std::vector<std::string> lines = ModelLines(read.text);
    // An assembly error returns here, before either output file is touched.
    if (const int code = AssembleEditorText(source, lines, assembler, s, grid, err);
        code != kExitDone)
        return code;

    out << "StartAddress=" << s.StartAddress << '\n';
    if (!image.empty()) {
        if (const FileStatus st = WriteObjectFile(image, grid); !st) {
            err << "kv4cli: " << image << ": " << Printable(st.message) << '\n';
            return kExitUsage;
        }
    }
    // The image is already on disk by now and stays there if the listing cannot be written.
    if (!listing.empty()) {
        const std::string text = ListingFileText(BuildListing(assembler.records(), lines, grid));
        if (!WriteFileAtomically(listing, text)) {
            err << "kv4cli: " << CannotCreateFileMessage(listing) << '\n';
            return kExitUsage;
        }
    }
    return kExitDone;
}

} // namespace kv4::cli
