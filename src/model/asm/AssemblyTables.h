#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv4 {

// A symbol of the last run. Kind ':' marks a label outside a «.SUBR» block, which the code
// origin is added to; every other symbol is absolute (Kind 0).
struct SymbolEntry {
    std::string Name; // upper case, at most 8 characters
    std::uint16_t Value = 0;
    char Kind = 0;
};
using SymbolTable = std::vector<SymbolEntry>;

inline constexpr char kLabelKind = ':';

// One word of the program as the first pass saw it, bits kept as '0'/'1' texts.
struct AssemblyRecord {
    std::uint16_t Address = 0; // location counter when the word was defined
    std::uint16_t LineIndex = 0;
    std::string Tag; // "ST  ", "LD  ", ..., "HALT", "dato"; empty for the origin record
    std::string CoBits;
    std::string RegBit;
    std::string ModeBit1;
    std::string ModeBit2;
    std::string CdBits; // six bits, or "======" for a symbol resolved in the second pass
    std::string SymbolName;
    bool InBlock = false;

    // Where the second pass stored the word; empty when it was not stored (the run ended in the
    // first pass, or the address lies outside main memory).
    std::optional<std::uint16_t> Placement;
};

// The records of a run: the first one holds the «.ORG» operand (Address, or kSymbolicOrigin
// with the name in SymbolName), the words of the program follow in source order.
using AssemblyRecordList = std::vector<AssemblyRecord>;

inline constexpr std::uint16_t kSymbolicOrigin = 9999;
inline constexpr const char* kSymbolicCd = "======";
inline constexpr const char* kDataTag = "dato";

} // namespace kv4
