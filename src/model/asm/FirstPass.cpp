#include "asm/FirstPass.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "asm/SourceTokens.h"
#include "core/InstructionSet.h"
#include "core/IntegerText.h"

namespace kv4 {

namespace {

constexpr int kLineLimit = 100;
constexpr int kColumns = 80;
constexpr std::size_t kNameLength = 8;

// Only a-z are folded; accented letters stay as they are and are not letters.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    const char u = upper(c);
    return u >= 'A' && u <= 'Z';
}
bool isNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_';
}

// The mnemonics of source: every class of the instruction set but LDImm, which is LD with a
// «#» operand. No mnemonic followed by a blank begins another, so the order does not matter.
constexpr bool ReadInSource(const InstructionSpec& spec) {
    return spec.cls != InstructionClass::LDImm;
}

// «;» may follow a mnemonic without operands directly, as well as a blank.
constexpr bool SemicolonFollows(const InstructionSpec& spec) {
    return spec.operands == OperandRule::None;
}

struct Operand {
    char mode1 = '0';
    char mode2 = '0';
    int value = 0;
    std::string symbol; // not empty: resolved in the second pass
};

// Thrown at the first error after it has been reported; it never leaves this file.
struct StopRun {};

std::string bits(unsigned value, int count) {
    std::string text(static_cast<std::size_t>(count), '0');
    for (int i = 0; i < count; ++i)
        if ((value >> (count - 1 - i)) & 1u)
            text[static_cast<std::size_t>(i)] = '1';
    return text;
}

class Reader {
public:
    Reader(const std::vector<std::string>& lines, SymbolTable& symbols, AssemblyRecordList& records,
           ErrorReporter& errors)
        : m_lines(lines), m_symbols(symbols), m_records(records), m_errors(errors) {}

    // Reads one line alone for its pieces, without the checks that need other lines.
    void tokenize(std::string_view line, std::vector<TokenSpan>& spans) {
        m_spans = &spans;
        m_lineOnly = true;
        m_fullLength = static_cast<int>(line.size());
        m_line.assign(line.substr(0, kColumns));
        m_p = 1;
        m_mark = 1;
        if (m_line.empty())
            return;
        try {
            readText();
        } catch (const StopRun&) {
            return;
        }
        closeLine();
    }

    FirstPassResult run() {
        FirstPassResult result;
        try {
            for (int i = 0; i < kLineLimit && !m_endRead; ++i)
                readLine(i);
            result.end = m_endRead ? FirstPassEnd::EndRead : FirstPassEnd::LineLimit;
        } catch (const StopRun&) {
            result.end = FirstPassEnd::Error;
        }
        result.originGiven = m_originGiven;
        return result;
    }

private:
    // Column p (1-based) of the current line; NUL past its end and past column 80.
    char at(int p) const {
        return (p >= 1 && p <= static_cast<int>(m_line.size()))
                   ? m_line[static_cast<std::size_t>(p - 1)]
                   : '\0';
    }
    bool lookingAt(std::string_view word) const {
        for (std::size_t k = 0; k < word.size(); ++k)
            if (upper(at(m_p + static_cast<int>(k))) != word[k])
                return false;
        return true;
    }

    [[noreturn]] void fail(Diagnostic d) {
        if (m_spans != nullptr) {
            // What the reader rejects is shown as rejected, from the piece it was reading on.
            while (m_mark <= static_cast<int>(m_line.size()) && isBlank(at(m_mark)))
                ++m_mark;
            const int end = static_cast<int>(m_line.size()) + 1;
            if (m_mark < end)
                span(TokenClass::Bad, m_mark, end);
            else if (!m_spans->empty())
                m_spans->back().kind = TokenClass::Bad; // the line ended too early
            closeLine();
        } else {
            m_errors.report(d, m_index + 1);
        }
        throw StopRun{};
    }

    // A check that needs the other lines of the program (what came before, what follows).
    void contextFault(Diagnostic d) {
        if (!m_lineOnly)
            fail(d);
    }

    // The piece [from, to) in columns counted from 1; the next piece starts after it.
    void span(TokenClass kind, int from, int to) {
        if (m_spans != nullptr && to > from)
            m_spans->push_back({from - 1, to - from, kind});
        m_mark = to;
    }

    // The comment after the last statement, and what the reader never sees past column 80.
    void closeLine() {
        if (at(m_p) == ';' && m_mark <= m_p)
            span(TokenClass::Comment, m_p, static_cast<int>(m_line.size()) + 1);
        if (m_fullLength > kColumns)
            span(TokenClass::Ignored, kColumns + 1, m_fullLength + 1);
    }

    void readLine(int index) {
        m_index = index;
        m_line = static_cast<std::size_t>(index) < m_lines.size()
                     ? m_lines[static_cast<std::size_t>(index)]
                     : std::string();
        if (m_line.size() > kColumns)
            m_line.resize(kColumns);
        if (m_line.empty())
            fail(Diagnostic::NullLine);
        m_p = 1;
        readText();
    }

    void readText() {
        for (;;) {
            const char c = upper(at(m_p));
            if (c == ';')
                return;
            if (isBlank(c)) {
                skipBlanks();
                // Blanks up to column 80 end no statement here: the item after them is the
                // end of the line, as on a shorter line of blanks (never read the same blank
                // again).
                if (isBlank(at(m_p)))
                    ++m_p;
                m_mark = m_p;
                continue;
            }
            if (c == '.') {
                readDirective();
                return;
            }
            if (isLetter(c)) {
                if (readWord())
                    return;
                continue;
            }
            fail(Diagnostic::UnknownSymbol);
        }
    }

    // Stops at column 80 even on a blank: a statement's blanks may run to the line's end.
    void skipBlanks() {
        const bool nothingPending = m_mark == m_p;
        while (m_p < kColumns && isBlank(at(m_p)))
            ++m_p;
        if (nothingPending)
            m_mark = m_p;
    }

    // A word starting with a letter. True when it was a statement, which finishes the line.
    bool readWord() {
        const char next = upper(at(m_p + 1));
        if (!isNameChar(next) && !isBlank(next) && next != ':')
            fail(Diagnostic::BadSymbol);
        for (const InstructionSpec& spec : kInstructionSet) {
            const std::string_view text = spec.mnemonic;
            if (!ReadInSource(spec) || !lookingAt(text))
                continue;
            const char follower = at(m_p + static_cast<int>(text.size()));
            if (isBlank(follower) || (SemicolonFollows(spec) && follower == ';')) {
                span(TokenClass::Mnemonic, m_p, m_p + static_cast<int>(text.size()));
                m_p += static_cast<int>(text.size());
                readInstruction(spec.cls);
                return true;
            }
        }
        const int nameStart = m_p;
        const std::string name = readName();
        const int nameEnd = m_p;
        // «:» at m_p ends the label `name`.
        auto label = [&] {
            defineLabel(name);
            span(TokenClass::Label, nameStart, nameEnd);
            span(TokenClass::Sign, m_p, m_p + 1);
            ++m_p;
            return false;
        };
        if (at(m_p) == ':')
            return label();
        if (isBlank(at(m_p))) {
            skipBlanks();
            if (at(m_p) == ':')
                return label();
            if (at(m_p) == '.') {
                span(TokenClass::SymbolDefinition, nameStart, nameEnd);
                readSymbolDirective(name);
                return true;
            }
            fail(Diagnostic::BadSyntax);
        }
        // A bare name: nothing is defined, reading goes on at the character after it.
        span(TokenClass::Ignored, nameStart, nameEnd);
        return false;
    }

    std::string readName() {
        std::string name;
        while (name.size() < kNameLength && isNameChar(at(m_p))) {
            name += upper(at(m_p));
            ++m_p;
        }
        return name;
    }

    void readInstruction(InstructionClass cls) {
        AssemblyRecord r;
        int reg = 0;
        Operand operand;
        switch (SpecOf(cls).operands) {
        case OperandRule::RegisterAddress:
            reg = readRegister();
            operand = readAddress();
            break;
        case OperandRule::RegisterAddressOrImmediate:
            reg = readRegister();
            if (at(m_p) == '#') {
                span(TokenClass::Sign, m_p, m_p + 1);
                ++m_p;
                cls = InstructionClass::LDImm;
                operand.value = readSmallValue();
            } else {
                operand = readAddress();
            }
            break;
        case OperandRule::RegisterImmediate:
            reg = readRegister();
            if (at(m_p) != '#')
                fail(Diagnostic::BadSyntax);
            span(TokenClass::Sign, m_p, m_p + 1);
            ++m_p;
            skipBlanks();
            operand.value = readSmallValue();
            break;
        case OperandRule::Address:
            operand = readAddress();
            break;
        case OperandRule::None:
            if (cls == InstructionClass::HALT) {
                if (m_haltSeen)
                    contextFault(Diagnostic::RepeatedHalt);
                m_haltSeen = true;
            }
            // b3 and b4 tell HALT, EI and DI apart.
            reg = static_cast<int>((GroupBitsOf(cls) >> 1) & 1u);
            operand.mode1 = (GroupBitsOf(cls) & 1u) ? '1' : '0';
            break;
        }
        readTerminator();

        r.Tag = SpecOf(cls).tag;
        r.CoBits = bits(CodeOf(cls), 3);
        r.RegBit = reg ? "1" : "0";
        r.ModeBit1 = std::string(1, operand.mode1);
        r.ModeBit2 = std::string(1, operand.mode2);
        if (operand.symbol.empty()) {
            r.CdBits = bits(static_cast<unsigned>(operand.value), 6);
        } else {
            r.CdBits = kSymbolicCd;
            r.SymbolName = operand.symbol;
        }
        r.InBlock = m_blockOpen;
        appendRecord(std::move(r));
        ++m_blockCount;
    }

    // «A» or «X» directly followed by «,»; 0 for A, 1 for X.
    int readRegister() {
        skipBlanks();
        const char c = upper(at(m_p));
        if (c != 'A' && c != 'X')
            fail(Diagnostic::BadRegister);
        if (at(m_p + 1) != ',')
            fail(Diagnostic::BadInstruction);
        span(TokenClass::Register, m_p, m_p + 1);
        span(TokenClass::Sign, m_p + 1, m_p + 2);
        m_p += 2;
        return c == 'X' ? 1 : 0;
    }

    Operand readAddress() {
        Operand op;
        skipBlanks();
        if (at(m_p) == '/') {
            span(TokenClass::Sign, m_p, m_p + 1);
            ++m_p;
            skipBlanks();
            const char c = at(m_p);
            if (isDigit(c)) {
                op.value = readSmallValue();
            } else if (isLetter(c) || c == '_') {
                const int from = m_p;
                op.symbol = readName();
                const char f = at(m_p);
                if (!isBlank(f) && f != ';' && f != '\r')
                    fail(Diagnostic::BadInstruction);
                span(TokenClass::SymbolUse, from, m_p);
            } else {
                fail(Diagnostic::BadInstruction);
            }
        } else if (at(m_p) == '(' && at(m_p + 1) == '/') {
            span(TokenClass::Sign, m_p, m_p + 2);
            m_p += 2;
            skipBlanks();
            const char c = at(m_p);
            const int from = m_p;
            if (isDigit(c))
                op.value = readSmallValue();
            else if (isLetter(c) || c == '_')
                op.symbol = readName();
            else
                fail(Diagnostic::BadInstruction);
            if (at(m_p) != ')')
                fail(Diagnostic::BadInstruction);
            if (!op.symbol.empty())
                span(TokenClass::SymbolUse, from, m_p);
            span(TokenClass::Sign, m_p, m_p + 1);
            ++m_p;
            op.mode2 = '1';
        } else {
            fail(Diagnostic::BadInstruction);
        }
        skipBlanks();
        if (at(m_p) == '(' && at(m_p + 1) == '.' && upper(at(m_p + 2)) == 'X' &&
            at(m_p + 3) == ')') {
            span(TokenClass::Sign, m_p, m_p + 2);
            span(TokenClass::Register, m_p + 2, m_p + 3);
            span(TokenClass::Sign, m_p + 3, m_p + 4);
            m_p += 4;
            op.mode1 = '1';
        }
        return op;
    }

    // One or two characters, 0-63, ended by a blank, «)» or «;».
    int readSmallValue() {
        const auto endsValue = [](char c) { return isBlank(c) || c == ')' || c == ';'; };
        const char c1 = at(m_p);
        const char c2 = at(m_p + 1);
        std::string text(1, c1);
        if (isDigit(c2)) {
            if (!endsValue(at(m_p + 2)))
                fail(Diagnostic::BadSmallValue);
            text += c2;
        } else if (!endsValue(c2)) {
            fail(Diagnostic::BadSmallValue);
        }
        return takeValue(text, 63, Diagnostic::BadSmallValue);
    }

    // One to four characters, 0-4095, ended by a blank or «;».
    int readWordValue() {
        std::string text(1, at(m_p));
        while (text.size() < 4 && isDigit(at(m_p + static_cast<int>(text.size()))))
            text += at(m_p + static_cast<int>(text.size()));
        const char f = at(m_p + static_cast<int>(text.size()));
        if (!isBlank(f) && f != ';')
            fail(Diagnostic::BadWordValue);
        return takeValue(text, 4095, Diagnostic::BadWordValue);
    }

    // Moves past `text`, the value's characters at m_p, which must read as 0 to `highest`.
    int takeValue(const std::string& text, int highest, Diagnostic fault) {
        m_p += static_cast<int>(text.size());
        const auto value = StrToInt(text);
        if (!value || *value < 0 || *value > highest)
            fail(fault);
        span(TokenClass::Number, m_p - static_cast<int>(text.size()), m_p);
        return *value;
    }

    // Blanks, then «;»; blanks that reach column 80 end the statement too.
    void readTerminator() {
        skipBlanks();
        if (isBlank(at(m_p)) || at(m_p) == ';')
            return;
        fail(Diagnostic::SemicolonExpected);
    }

    void readDirective() {
        const int from = m_p;
        ++m_p;
        if (lookingAt("ORG")) {
            if (!isBlank(at(m_p + 3)))
                fail(Diagnostic::BadDirective);
            if (m_originGiven)
                contextFault(Diagnostic::RepeatedOrg);
            span(TokenClass::Directive, from, m_p + 3);
            m_p += 4;
            skipBlanks();
            const char c = at(m_p);
            AssemblyRecord& origin = m_records.front();
            if (isDigit(c)) {
                origin.Address = static_cast<std::uint16_t>(readWordValue());
            } else if (isLetter(c) || c == '_') {
                origin.Address = kSymbolicOrigin;
                origin.SymbolName = readName();
                span(TokenClass::SymbolUse, m_p - static_cast<int>(origin.SymbolName.size()), m_p);
            } else {
                fail(Diagnostic::BadDirective);
            }
            m_originGiven = true;
            readTerminator();
            return;
        }
        if (lookingAt("END")) {
            const char f = at(m_p + 3);
            if (!isBlank(f) && f != ';')
                fail(Diagnostic::BadDirective);
            m_p += 3;
            span(TokenClass::Directive, from, m_p);
            readTerminator();
            if (!m_haltSeen)
                contextFault(Diagnostic::MissingHalt);
            m_endRead = true;
            return;
        }
        if (lookingAt("SUBR")) {
            if (m_blockOpen)
                contextFault(Diagnostic::FinsubrExpected);
            if (!isBlank(at(m_p + 4)))
                fail(Diagnostic::BadDirective);
            span(TokenClass::Directive, from, m_p + 4);
            m_p += 5;
            skipBlanks();
            if (!isDigit(at(m_p)))
                fail(Diagnostic::BadDirective);
            const int start = readWordValue();
            m_blockStart = m_locationCounter;
            m_locationCounter = static_cast<std::uint16_t>(start);
            m_blockOpen = true;
            m_blockCount = 0;
            readTerminator();
            return;
        }
        if (lookingAt("FINSUBR")) {
            if (!m_blockOpen)
                contextFault(Diagnostic::InvalidDirective);
            const char f = at(m_p + 7);
            if (!isBlank(f) && f != ';')
                fail(Diagnostic::BadDirective);
            m_p += 7;
            span(TokenClass::Directive, from, m_p);
            // The code after the block goes on as if the block had been written in place.
            m_locationCounter = static_cast<std::uint16_t>(m_blockStart + m_blockCount);
            m_blockOpen = false;
            readTerminator();
            return;
        }
        fail(Diagnostic::BadDirective);
    }

    void readSymbolDirective(const std::string& name) {
        const int from = m_p;
        ++m_p;
        if (lookingAt("EQU") && isBlank(at(m_p + 3))) {
            m_p += 3;
            span(TokenClass::Directive, from, m_p);
            skipBlanks();
            if (!isDigit(at(m_p)))
                fail(Diagnostic::BadSymbolDirective);
            const int value = readSmallValue();
            defineAbsolute(name, static_cast<std::uint16_t>(value));
            readTerminator();
            return;
        }
        if (lookingAt("RESW") && (isBlank(at(m_p + 4)) || at(m_p + 4) == ';')) {
            m_p += 4;
            span(TokenClass::Directive, from, m_p);
            defineAbsolute(name, m_locationCounter);
            appendData(name, 0);
            readTerminator();
            return;
        }
        if (lookingAt("DATA") && isBlank(at(m_p + 4))) {
            span(TokenClass::Directive, from, m_p + 4);
            m_p += 5;
            const int value = readWordValue();
            defineAbsolute(name, m_locationCounter);
            appendData(name, static_cast<unsigned>(value));
            readTerminator();
            return;
        }
        fail(Diagnostic::BadSymbolDirective);
    }

    // Labels may repeat a name; the second pass then finds the first one. A label inside a
    // «.SUBR» block names an absolute address, like the block's words.
    void defineLabel(const std::string& name) {
        m_symbols.push_back({name, m_locationCounter, m_blockOpen ? char(0) : kLabelKind});
    }

    void defineAbsolute(const std::string& name, std::uint16_t value) {
        for (const SymbolEntry& e : m_symbols)
            if (e.Name == name)
                contextFault(Diagnostic::RepeatedSymbol);
        m_symbols.push_back({name, value, 0});
    }

    void appendData(const std::string& name, unsigned value) {
        AssemblyRecord r;
        r.Tag = kDataTag;
        r.CoBits = bits(value >> 9, 3);
        r.RegBit = bits(value >> 8, 1);
        r.ModeBit1 = bits(value >> 7, 1);
        r.ModeBit2 = bits(value >> 6, 1);
        r.CdBits = bits(value, 6);
        r.SymbolName = name;
        appendRecord(std::move(r));
    }

    void appendRecord(AssemblyRecord r) {
        r.Address = m_locationCounter;
        r.LineIndex = static_cast<std::uint16_t>(m_index);
        m_records.push_back(std::move(r));
        ++m_locationCounter;
    }

    const std::vector<std::string>& m_lines;
    SymbolTable& m_symbols;
    AssemblyRecordList& m_records;
    ErrorReporter& m_errors;

    int m_index = 0;
    std::string m_line;
    int m_p = 1;

    // Set while a line is read for its pieces only.
    std::vector<TokenSpan>* m_spans = nullptr;
    bool m_lineOnly = false;
    int m_mark = 1;       // where the next piece starts; what lies before it has its span
    int m_fullLength = 0; // the line's length before it was cut at column 80

    std::uint16_t m_locationCounter = 0;
    bool m_originGiven = false;
    bool m_haltSeen = false;
    bool m_blockOpen = false;
    bool m_endRead = false;
    std::uint16_t m_blockStart = 0;
    std::uint16_t m_blockCount = 0;
};

} // namespace

FirstPassResult ReadSource(const std::vector<std::string>& lines, SymbolTable& symbols,
                           AssemblyRecordList& records, ErrorReporter& errors) {
    symbols.clear();
    records.assign(1, AssemblyRecord{});
    return Reader(lines, symbols, records, errors).run();
}

} // namespace kv4

namespace kv4 {

std::vector<TokenSpan> SourceLineTokens(std::string_view line) {
    static const std::vector<std::string> kNoLines;
    SymbolTable symbols;
    AssemblyRecordList records(1);
    ErrorReporter errors;
    std::vector<TokenSpan> spans;
    Reader(kNoLines, symbols, records, errors).tokenize(line, spans);
    return spans;
}

} // namespace kv4
