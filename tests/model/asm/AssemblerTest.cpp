#include <gtest/gtest.h>

#include "AsmTestSupport.h"
#include "core/Decode.h"

namespace kv4 {
namespace {

using test::Bench;

const char* const kExample = "; ejemplo\n.ORG 10;\nN .DATA 5;\nUNO .EQU 1;\nINICIO: LD A,/N;\n"
                             "SUB A,#1;\nST A,/N;\nBZ /FIN;\nBR /INICIO;\nFIN: HALT;\n.END;";

TEST(Assembler, WorkedExampleSymbolsAndRecords) {
    Bench b;
    ASSERT_TRUE(b.assemble(kExample).succeeded());

    struct {
        const char* name;
        std::uint16_t value;
        char kind;
    } symbols[] = {{"N", 0, 0}, {"UNO", 1, 0}, {"INICIO", 1, ':'}, {"FIN", 6, ':'}};
    const SymbolTable& table = b.assembler.symbolTable();
    ASSERT_EQ(table.size(), std::size(symbols));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, symbols[i].name);
        EXPECT_EQ(table[i].Value, symbols[i].value) << symbols[i].name;
        EXPECT_EQ(table[i].Kind, symbols[i].kind) << symbols[i].name;
    }

    struct {
        std::uint16_t address, lineIndex;
        const char *tag, *co, *reg, *m1, *m2, *cd, *symbol;
        std::uint16_t placement;
    } records[] = {
        {0, 2, "dato", "000", "0", "0", "0", "000101", "N", 0},
        {1, 4, "LD  ", "001", "0", "0", "0", "======", "N", 10},
        {2, 5, "SUB ", "110", "0", "0", "0", "000001", "", 11},
        {3, 6, "ST  ", "000", "0", "0", "0", "======", "N", 12},
        {4, 7, "BZ  ", "100", "0", "0", "0", "======", "FIN", 13},
        {5, 8, "BR  ", "011", "0", "0", "0", "======", "INICIO", 14},
        {6, 9, "HALT", "111", "0", "0", "0", "000000", "", 15},
    };
    const AssemblyRecordList& list = b.assembler.records();
    ASSERT_EQ(list.size(), std::size(records) + 1);
    EXPECT_EQ(list[0].Address, 10);
    for (std::size_t i = 0; i < std::size(records); ++i) {
        const AssemblyRecord& r = list[i + 1];
        const auto& e = records[i];
        SCOPED_TRACE(e.tag);
        EXPECT_EQ(r.Address, e.address);
        EXPECT_EQ(r.LineIndex, e.lineIndex);
        EXPECT_EQ(r.Tag, e.tag);
        EXPECT_EQ(r.CoBits, e.co);
        EXPECT_EQ(r.RegBit, e.reg);
        EXPECT_EQ(r.ModeBit1, e.m1);
        EXPECT_EQ(r.ModeBit2, e.m2);
        EXPECT_EQ(r.CdBits, e.cd);
        EXPECT_EQ(r.SymbolName, e.symbol);
        EXPECT_FALSE(r.InBlock);
        EXPECT_EQ(r.Placement, e.placement);
    }
}

TEST(Assembler, WorkedExampleWordsAndTheirTexts) {
    Bench b;
    b.state.MP[16] = 4321; // not placed by the program: kept
    ASSERT_TRUE(b.assemble(kExample).succeeded());
    EXPECT_EQ(b.state.StartAddress, 10);
    EXPECT_EQ(b.assembler.codeOrigin(), 9);

    struct {
        int address;
        std::uint16_t word;
        const char *dec, *octal, *binary;
    } words[] = {
        {0, 5, "5", "0005", "000000000101"},        {10, 512, "512", "1000", "001000000000"},
        {11, 3073, "3073", "6001", "110000000001"}, {12, 0, "0", "0000", "000000000000"},
        {13, 2063, "2063", "4017", "100000001111"}, {14, 1546, "1546", "3012", "011000001010"},
        {15, 3584, "3584", "7000", "111000000000"},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.address);
        EXPECT_EQ(b.state.MP[w.address], w.word);
        EXPECT_EQ(b.grid.cellAt(MemoryGrid::kDec, w.address), w.dec);
        EXPECT_EQ(b.grid.cellAt(MemoryGrid::kOctal, w.address), w.octal);
        EXPECT_EQ(b.grid.cellAt(MemoryGrid::kBinario, w.address), w.binary);
    }
    EXPECT_EQ(b.state.MP[16], 4321);
    EXPECT_EQ(b.state.MP[HaltGuardWord], kHaltWord);

    // A second run of the same text gives the same memory.
    const auto first = b.state.MP;
    ASSERT_TRUE(b.assemble(kExample).succeeded());
    EXPECT_EQ(b.state.MP, first);
}

// Source -> (address, word) pairs that must be in MP afterwards, and StartAddress.
TEST(Assembler, Placement) {
    struct Placed {
        int address;
        std::uint16_t word;
    };
    struct {
        const char* what;
        const char* source;
        std::uint16_t start;
        std::vector<Placed> words;
        std::vector<int> untouched = {};
    } cases[] = {
        {"HALT alone", "HALT;\n.END;", 0, {{0, 3584}}},
        {"data first, then code at .ORG",
         ".ORG 20;\nD1 .DATA 7;\nD2 .DATA 8;\nL: LD A,/L;\nBR /L;\nHALT;\n.END;",
         20,
         {{0, 7}, {1, 8}, {20, 512 + 20}, {21, 1536 + 20}, {22, 3584}}},
        {"the same without .ORG",
         "D1 .DATA 7;\nD2 .DATA 8;\nL: LD A,/L;\nBR /L;\nHALT;\n.END;",
         0,
         {{0, 7}, {1, 8}, {2, 512 + 2}, {3, 1536 + 2}, {4, 3584}}},
        {"data after code stays at its own address",
         ".ORG 5;\nLD A,/V;\nHALT;\nV .DATA 7;\n.END;",
         5,
         {{5, 512 + 2}, {6, 3584}, {2, 7}}},
        {".ORG names a symbol", ".ORG INICIO;\nHALT;\nINICIO .EQU 30;\n.END;", 30, {{30, 3584}}},
        {".ORG names a label: its value as it stands",
         "LD A,#1;\n.ORG INICIO;\nINICIO: HALT;\n.END;",
         1,
         {{1, 2561}, {2, 3584}}},
        {"a .SUBR block after two words leaves a gap",
         "LD A,#1;\nLD A,#2;\n.SUBR 40;\nLD A,#3;\nLD A,#4;\nLD A,#5;\n.FINSUBR;\nHALT;\n.END;",
         0,
         {{0, 2561}, {1, 2562}, {40, 2563}, {41, 2564}, {42, 2565}, {5, 3584}},
         {2, 3, 4}},
        {"data inside a block: its own address, not counted",
         ".ORG 10;\nBR /R;\n.SUBR 40;\nR: LD A,/V;\nV .DATA 9;\nBR (/63);\n.FINSUBR;\nHALT;\n.END;",
         10,
         {{10, 1536 + 40}, {40, 512 + 41}, {41, 9}, {42, 1536 + 64 + 63}, {12, 3584}}},
        {".END inside an open block", "EI;\n.SUBR 50;\nHALT;\n.END;", 0, {{0, 3712}, {50, 3584}}},
        {"repeated labels: the first one counts",
         "L: LD A,#1;\nL: BR /L;\nHALT;\n.END;",
         0,
         {{1, 1536 + 0}}},
        {"modes and registers",
         "K .EQU 5;\nLD X,/K (.X);\nST A,(/K);\nADD X,(/K)(.X);\nLD X,#63;\nSUB X,#2;\nDI;\nEI;\n"
         "HALT;\n.END;",
         0,
         {{0, 512 + 256 + 128 + 5},
          {1, 64 + 5},
          {2, 1024 + 256 + 128 + 64 + 5},
          {3, 2560 + 256 + 63},
          {4, 3072 + 256 + 2},
          {5, 3584 + 256},
          {6, 3584 + 128},
          {7, 3584}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        const AssemblyOutcome out = b.assemble(c.source);
        EXPECT_TRUE(out.succeeded()) << out.message;
        EXPECT_EQ(b.state.StartAddress, c.start);
        for (const Placed& p : c.words) {
            EXPECT_EQ(b.state.MP[p.address], p.word) << "address " << p.address;
            EXPECT_EQ(b.grid.cellAt(MemoryGrid::kDec, p.address), std::to_string(p.word));
        }
        for (int address : c.untouched) {
            EXPECT_EQ(b.state.MP[address], 0) << "address " << address;
            EXPECT_EQ(b.grid.cellAt(MemoryGrid::kDec, address), "0000") << "address " << address;
        }
    }
}

TEST(Assembler, RecordsFollowTheLastRun) {
    Bench b;
    ASSERT_TRUE(b.assemble(kExample).succeeded());
    EXPECT_EQ(b.assemble("HALT;\nX;").result, AssemblyOutcome::Result::Error);
    // The failed run's words were never placed.
    const AssemblyRecordList& r = b.assembler.records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].Tag, "HALT");
    EXPECT_FALSE(r[1].Placement.has_value());
    EXPECT_EQ(b.assembler.symbolTable().size(), 0u);
}

TEST(Assembler, ManySymbolsHaveRoom) {
    std::string source;
    for (int i = 0; i < 40; ++i)
        source += "S" + std::to_string(i) + " .EQU " + std::to_string(i) + ";\n";
    source += "LD A,/S39;\nHALT;\n.END;";
    Bench b;
    ASSERT_TRUE(b.assemble(source).succeeded());
    EXPECT_EQ(b.assembler.symbolTable().size(), 40u);
    EXPECT_EQ(b.state.MP[0], 512 + 39);
}

// The assembler and the decoder read one instruction table: the text the decode shows for any
// word assembles to a word that decodes to the same text and class, and to the word itself
// where its unused bits are clear.
TEST(Assembler, DecodedTextOfEveryWordAssemblesBackToIt) {
    Bench b;
    TMachineState decoded;
    for (unsigned word = 0; word < 4096; ++word) {
        DecodeWord(decoded, static_cast<std::uint16_t>(word));
        const std::string line = decoded.MnemonicText + decoded.OperandText;
        SCOPED_TRACE(std::to_string(word) + " " + line);
        // In source a value ends at a blank ("/5 (.X)" for the decode's "/5(.X)"), and a branch
        // takes no comma ("BR /5" for "BR,/5").
        InstructionClass cls{};
        ASSERT_TRUE(CurrentClass(decoded, cls));
        std::string text = line;
        if (SpecOf(cls).operands == OperandRule::Address)
            text = std::string(SpecOf(cls).mnemonic) + " " + decoded.OperandText;
        if (const std::size_t x = text.find("(.X)"); x != std::string::npos)
            text.insert(x, " ");
        std::string source = ".ORG 10;\n" + text + ";\n";
        if (!decoded.ClassHALT)
            source += "HALT;\n";
        ASSERT_TRUE(b.assemble(source + ".END;").succeeded());
        const std::uint16_t again = b.state.MP[10];
        TMachineState back;
        DecodeWord(back, again);
        EXPECT_EQ(back.MnemonicText + back.OperandText, line);
        InstructionClass backCls{};
        ASSERT_TRUE(CurrentClass(back, backCls));
        EXPECT_EQ(backCls, cls);
        // The bits the class reads; the assembler leaves the others clear.
        const InstructionSpec& spec = SpecOf(cls);
        unsigned used = 07777;
        if (!spec.namesRegister)
            used &= ~0400u; // b3
        if (spec.form == OperandForm::Immediate)
            used &= ~0300u; // b4 b5
        if (spec.form == OperandForm::None)
            used = 07000u | (spec.groupMask << 7u); // b0-b2 and what selects HALT, EI or DI
        EXPECT_EQ(again & used, word & used);
        EXPECT_EQ(again & ~used, 0u);
    }
}

} // namespace
} // namespace kv4
