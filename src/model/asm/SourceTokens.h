#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kv4 {

// What a piece of a source line is to the assembler's reader.
enum class TokenClass : std::uint8_t {
    Mnemonic,  // ST, LD, ADD, SUB, BR, BZ, HALT, EI, DI
    Directive, // .ORG, .END, .SUBR, .FINSUBR, .EQU, .DATA, .RESW
    Register,  // A and X, also the X of «(.X)»
    Sign,   // the addressing-mode and punctuation signs: «/», «(/», «)», «#», «,», «:»
    Number, // values the reader takes as numbers
    Label,  // a label being defined («INICIO:»)
    SymbolDefinition, // the name before .EQU, .DATA or .RESW
    SymbolUse,        // a symbol named as an operand or as the «.ORG» origin
    Comment,          // from «;» to the end of the line
    Ignored,          // text the reader skips: past column 80, a bare name
    Bad,              // from where the reader would stop with an error to the end of the line
};

// Columns count characters from 0 (one byte, one character, as the reader counts them).
struct TokenSpan {
    int start = 0;
    int length = 0;
    TokenClass kind = TokenClass::Bad;

    friend bool operator==(const TokenSpan&, const TokenSpan&) = default;
};

// The pieces of one source line (Windows-1252), read by the assembler's own reader on that line
// alone: rules that need other lines (a repeated HALT or symbol, «.FINSUBR» outside a block,
// «.END» before HALT) are left to the assembly. Blanks belong to no span.
std::vector<TokenSpan> SourceLineTokens(std::string_view line);

} // namespace kv4
