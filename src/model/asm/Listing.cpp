#include "asm/Listing.h"

namespace kv4 {

namespace {

std::string lineNumberField(std::size_t number) {
    std::string text = std::to_string(number);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
}

std::string addressField(unsigned address) {
    std::string digits = std::to_string(address);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return "(" + digits + ")";
}

} // namespace

std::vector<std::string> BuildListing(const AssemblyRecordList& records,
                                      const std::vector<std::string>& editorLines,
                                      const MemoryGrid& grid) {
    std::vector<std::string> listing;
    listing.reserve(editorLines.size());
    for (std::size_t k = 0; k < editorLines.size(); ++k)
        listing.push_back(lineNumberField(k + 1) + " -\t\t\t" + editorLines[k]);

    for (std::size_t i = 1; i < records.size(); ++i) {
        const AssemblyRecord& r = records[i];
        if (r.Tag.empty())
            break;
        // Words never stored (a run that ended in its first pass, an address outside memory)
        // have no code to show, and a line deleted since the assembly has nothing to show it on.
        if (r.Tag == kDataTag || !r.Placement || r.LineIndex >= editorLines.size())
            continue;
        const std::string octal = grid.cellAt(MemoryGrid::kOctal, *r.Placement).substr(0, 4);
        listing[r.LineIndex] = lineNumberField(r.LineIndex + 1u) + " -\t" +
                               addressField(*r.Placement) + "  " + octal + "\t" +
                               editorLines[r.LineIndex];
    }
    return listing;
}

int ListingSourceColumn(std::string_view listingLine) {
    // Plain lines: " -" and three tabs; instruction lines: " -", a tab, the code field, a tab.
    const std::size_t dash = listingLine.find(" -\t");
    if (dash == std::string_view::npos)
        return -1;
    const std::size_t codeTab = listingLine.find('\t', dash + 3);
    if (codeTab == std::string_view::npos)
        return -1;
    if (codeTab == dash + 3)
        return listingLine.substr(codeTab, 2) == "\t\t" ? static_cast<int>(codeTab + 2) : -1;
    return static_cast<int>(codeTab + 1);
}

std::string ListingFileText(const std::vector<std::string>& listing) {
    std::string text;
    for (const std::string& line : listing) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace kv4
