#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Decode.h"
#include "core/Execute.h"
#include "datapath/Values.h"

namespace kv4 {
namespace {

constexpr std::uint16_t kAt = 20;

// A machine with a word at 20 and recognisable values around it.
class Values : public testing::Test {
protected:
    Values() {
        InitialiseMachine(s);
        s.A = 7;
        s.X = 3;
        s.MP[21] = 0x0ABC & 0xFFF;
        s.CP = kAt;
    }

    // The click's picture names, then its values line, as "kv4cli cycles --values" gives them.
    std::string click() {
        const ClickPicture c = seq.Button1Click(s);
        latches.apply(s, c);
        last = latches.values(s);
        return std::to_string(c.counterBefore) + ' ' + PictureNames(c) + " | " + ValuesLine(last);
    }
    std::vector<std::string> clicks(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(click());
        return out;
    }

    TMachineState s;
    Sequencer seq;
    DatapathLatches latches;
    DatapathValues last;
};

TEST_F(Values, DirectLoadCarriesTheOperandOnTheDataBus) {
    s.MP[kAt] = 01012; // LD A,/10
    s.MP[10] = 65;
    const std::vector<std::string> expected = {
        "0 FetchIncrement | A=7 X=3 CP=20 RA=- RI=- Z=0 EI=0 MP[RA]=- DATOS=- DIR=- DIRINT=-",
        "1 FetchRead | A=7 X=3 CP=20 RA=20 RI=- Z=0 EI=0 MP[RA]=522 DATOS=522 DIR=20 DIRINT=-",
        "2 FetchDecode | A=7 X=3 CP=20 RA=20 RI=522 Z=0 EI=0 MP[RA]=522 DATOS=- DIR=- DIRINT=-",
        "3 AddrStart | A=7 X=3 CP=20 RA=20 RI=522 Z=0 EI=0 MP[RA]=522 DATOS=- DIR=- DIRINT=-",
        "4 AddrTransfer | A=7 X=3 CP=20 RA=20 RI=522 Z=0 EI=0 MP[RA]=522 DATOS=- DIR=- DIRINT=10",
        "5 LoadRA | A=7 X=3 CP=20 RA=10 RI=522 Z=0 EI=0 MP[RA]=65 DATOS=- DIR=10 DIRINT=-",
        "11 MemoryRead | A=7 X=3 CP=20 RA=10 RI=522 Z=0 EI=0 MP[RA]=65 DATOS=65 DIR=10 DIRINT=-",
        "12 AluTransfer | A=7 X=3 CP=20 RA=10 RI=522 Z=0 EI=0 MP[RA]=65 DATOS=- DIR=- DIRINT=-",
        "13 RegisterLoad | A=7 X=3 CP=20 RA=10 RI=522 Z=0 EI=0 MP[RA]=65 DATOS=- DIR=- DIRINT=-",
        "16 NextAddress | A=7 X=3 CP=20 RA=10 RI=522 Z=0 EI=0 MP[RA]=65 DATOS=- DIR=- DIRINT=21",
        "17 LoadRA | A=7 X=3 CP=20 RA=21 RI=522 Z=0 EI=0 MP[RA]=2748 DATOS=- DIR=21 DIRINT=-",
        // the end of the instruction advances CP to the word RA already holds
        "18 FetchIncrement | A=7 X=3 CP=21 RA=21 RI=522 Z=0 EI=0 MP[RA]=2748 DATOS=- DIR=- "
        "DIRINT=-",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(click(), expected[i]) << "click " << i + 1;
        if (i == 2) {
            EXPECT_EQ(last.RIText, "LD A,/10");
        }
        // the ALU passes the operand on in the cycle that lights its output, and only then
        EXPECT_EQ(last.Alu, i == 7 ? std::optional<std::uint16_t>(65) : std::nullopt);
    }
}

TEST_F(Values, IndirectIndexedStoreAddsXToThePointer) {
    s.MP[kAt] = 00705; // ST X,(/5)(.X)
    s.MP[5] = 100;
    s.MP[103] = 9;
    const std::vector<std::string> expected = {
        "0 FetchIncrement | A=7 X=3 CP=20 RA=- RI=- Z=0 EI=0 MP[RA]=- DATOS=- DIR=- DIRINT=-",
        "1 FetchRead | A=7 X=3 CP=20 RA=20 RI=- Z=0 EI=0 MP[RA]=453 DATOS=453 DIR=20 DIRINT=-",
        "2 FetchDecode | A=7 X=3 CP=20 RA=20 RI=453 Z=0 EI=0 MP[RA]=453 DATOS=- DIR=- DIRINT=-",
        "3 AddrStart | A=7 X=3 CP=20 RA=20 RI=453 Z=0 EI=0 MP[RA]=453 DATOS=- DIR=- DIRINT=-",
        "4 AddrTransfer | A=7 X=3 CP=20 RA=20 RI=453 Z=0 EI=0 MP[RA]=453 DATOS=- DIR=- DIRINT=5",
        "5 LoadRA | A=7 X=3 CP=20 RA=5 RI=453 Z=0 EI=0 MP[RA]=100 DATOS=- DIR=5 DIRINT=-",
        "6 MemoryRead | A=7 X=3 CP=20 RA=5 RI=453 Z=0 EI=0 MP[RA]=100 DATOS=100 DIR=5 DIRINT=-",
        "7 PointerIn | A=7 X=3 CP=20 RA=5 RI=453 Z=0 EI=0 MP[RA]=100 DATOS=- DIR=- DIRINT=-",
        "8 IndexIn | A=7 X=3 CP=20 RA=5 RI=453 Z=0 EI=0 MP[RA]=100 DATOS=- DIR=- DIRINT=-",
        "9 AddrSum | A=7 X=3 CP=20 RA=5 RI=453 Z=0 EI=0 MP[RA]=100 DATOS=- DIR=- DIRINT=103",
        "10 LoadRA | A=7 X=3 CP=20 RA=103 RI=453 Z=0 EI=0 MP[RA]=9 DATOS=- DIR=103 DIRINT=-",
        "11 RegisterOut | A=7 X=3 CP=20 RA=103 RI=453 Z=0 EI=0 MP[RA]=9 DATOS=- DIR=- DIRINT=-",
        "13 StoreOut | A=7 X=3 CP=20 RA=103 RI=453 Z=0 EI=0 MP[RA]=9 DATOS=3 DIR=- DIRINT=-",
        // the word is shown leaving, and MP keeps its 9: the window does not execute
        "14 MemoryWrite | A=7 X=3 CP=20 RA=103 RI=453 Z=0 EI=0 MP[RA]=9 DATOS=3 DIR=103 DIRINT=-",
        "16 NextAddress | A=7 X=3 CP=20 RA=103 RI=453 Z=0 EI=0 MP[RA]=9 DATOS=- DIR=- DIRINT=21",
        "17 LoadRA | A=7 X=3 CP=20 RA=21 RI=453 Z=0 EI=0 MP[RA]=2748 DATOS=- DIR=21 DIRINT=-",
    };
    EXPECT_EQ(clicks(static_cast<int>(expected.size())), expected);
    EXPECT_EQ(last.RIText, "ST X,(/5)(.X)");
}

TEST_F(Values, BranchOnZeroCarriesItsTargetOnlyWhenTaken) {
    struct Case {
        std::uint8_t z;
        std::vector<std::string> clicks;
    } cases[] = {
        {1,
         {"4 AddrTransfer | A=7 X=3 CP=20 RA=20 RI=2078 Z=1 EI=0 MP[RA]=2078 DATOS=- DIR=- "
          "DIRINT=30",
          "5 ZeroLines+LoadRA | A=7 X=3 CP=20 RA=30 RI=2078 Z=1 EI=0 MP[RA]=0 DATOS=- DIR=30 "
          "DIRINT=-",
          // "ecp" is shown, but the window does not branch: CP stays and the tail says so
          "11 LoadCP | A=7 X=3 CP=20 RA=30 RI=2078 Z=1 EI=0 MP[RA]=0 DATOS=- DIR=- DIRINT=-",
          "16 NextAddress | A=7 X=3 CP=20 RA=30 RI=2078 Z=1 EI=0 MP[RA]=0 DATOS=- DIR=- "
          "DIRINT=21",
          "17 LoadRA | A=7 X=3 CP=20 RA=21 RI=2078 Z=1 EI=0 MP[RA]=2748 DATOS=- DIR=21 "
          "DIRINT=-"}},
        {0,
         {"4 AddrTransfer | A=7 X=3 CP=20 RA=20 RI=2078 Z=0 EI=0 MP[RA]=2078 DATOS=- DIR=- "
          "DIRINT=30",
          "5 NextAddress | A=7 X=3 CP=20 RA=20 RI=2078 Z=0 EI=0 MP[RA]=2078 DATOS=- DIR=- "
          "DIRINT=21",
          "17 LoadRA | A=7 X=3 CP=20 RA=21 RI=2078 Z=0 EI=0 MP[RA]=2748 DATOS=- DIR=21 "
          "DIRINT=-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Z " << int{c.z});
        InitialiseMachine(s);
        s.A = 7;
        s.X = 3;
        s.MP[21] = 0x0ABC;
        s.MP[kAt] = 04036; // BZ,/30
        s.CP = kAt;
        s.Z = c.z;
        seq = {};
        latches = {};
        clicks(4);
        EXPECT_EQ(clicks(static_cast<int>(c.clicks.size())), c.clicks);
        EXPECT_EQ(int{seq.CycleCounter}, 18);
    }
}

TEST_F(Values, InterruptEntrySavesTheReturnAddressAtSixtyThree) {
    s.MP[kAt] = 05005; // LD A,#5
    s.MP[63] = 11;
    s.EI = 1;
    clicks(2);
    seq.Button2Click(); // "Teclado" after the fetch has read
    const std::vector<std::string> expected = {
        "2 FetchDecode | A=7 X=3 CP=20 RA=20 RI=2565 Z=0 EI=1 MP[RA]=2565 DATOS=- DIR=- DIRINT=-",
        "3 ImmediateIn | A=7 X=3 CP=20 RA=20 RI=2565 Z=0 EI=1 MP[RA]=2565 DATOS=5 DIR=- DIRINT=-",
        "12 AluTransfer | A=7 X=3 CP=20 RA=20 RI=2565 Z=0 EI=1 MP[RA]=2565 DATOS=- DIR=- DIRINT=-",
        "13 RegisterLoad | A=7 X=3 CP=20 RA=20 RI=2565 Z=0 EI=1 MP[RA]=2565 DATOS=- DIR=- "
        "DIRINT=-",
        "16 NextAddress | A=7 X=3 CP=20 RA=20 RI=2565 Z=0 EI=1 MP[RA]=2565 DATOS=- DIR=- "
        "DIRINT=21",
        "17 LoadRA | A=7 X=3 CP=20 RA=21 RI=2565 Z=0 EI=1 MP[RA]=2748 DATOS=- DIR=21 DIRINT=-",
        // CP goes to the data bus's gate: the return address is the word after the LD
        "18 SaveCPOut | A=7 X=3 CP=20 RA=21 RI=2565 Z=0 EI=1 MP[RA]=2748 DATOS=- DIR=21 DIRINT=-",
        "19 Const63 | A=7 X=3 CP=20 RA=21 RI=2565 Z=0 EI=1 MP[RA]=2748 DATOS=- DIR=- DIRINT=63",
        "20 LoadRA | A=7 X=3 CP=20 RA=63 RI=2565 Z=0 EI=1 MP[RA]=11 DATOS=- DIR=63 DIRINT=-",
        "21 MemoryWrite | A=7 X=3 CP=20 RA=63 RI=2565 Z=0 EI=1 MP[RA]=11 DATOS=21 DIR=63 DIRINT=-",
        "22 Const4000 | A=7 X=3 CP=20 RA=63 RI=2565 Z=0 EI=1 MP[RA]=11 DATOS=- DIR=- DIRINT=4000",
        "23 LoadCP | A=7 X=3 CP=20 RA=63 RI=2565 Z=0 EI=1 MP[RA]=11 DATOS=- DIR=- DIRINT=-",
        "16 NextAddress | A=7 X=3 CP=20 RA=63 RI=2565 Z=0 EI=1 MP[RA]=11 DATOS=- DIR=- DIRINT=21",
        "17 LoadRA | A=7 X=3 CP=20 RA=21 RI=2565 Z=0 EI=1 MP[RA]=2748 DATOS=- DIR=21 DIRINT=-",
        "18 FetchIncrement | A=7 X=3 CP=21 RA=21 RI=2565 Z=0 EI=1 MP[RA]=2748 DATOS=- DIR=- "
        "DIRINT=-",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(click(), expected[i]) << "click " << i + 1;
        if (i == 2) {
            EXPECT_EQ(last.Alu, std::optional<std::uint16_t>(5));
        }
    }
}

TEST_F(Values, TheFetchReadsAtCPWhereverRAWasLeft) {
    s.MP[kAt] = 01012;
    clicks(7); // RA = 10 after the operand's address
    seq.FormActivate();
    clicks(2);
    EXPECT_EQ(last.RA, std::optional<std::uint16_t>(20));
    EXPECT_EQ(last.Dir, std::optional<std::uint16_t>(20));
    EXPECT_EQ(last.Datos, std::optional<std::uint16_t>(01012));
}

// A fetch outside main memory reads 0, which RI shows without an instruction's text.
TEST_F(Values, AFetchOutsideMemoryHasNoInstructionText) {
    for (const std::uint16_t cp : {std::uint16_t{4092}, kTeclAddress, kPantAddress}) {
        SCOPED_TRACE(cp);
        s.CP = cp;
        s.TECL = 65;
        s.PANT = 66;
        seq = {};
        latches = {};
        clicks(3);
        EXPECT_EQ(last.RA, std::optional<std::uint16_t>(cp));
        EXPECT_EQ(last.RI, std::optional<std::uint16_t>(0));
        EXPECT_EQ(last.RIText, "");
    }
    // Back in memory, the text is there again.
    s.CP = kAt;
    s.MP[kAt] = 01012;
    seq = {};
    clicks(3);
    EXPECT_EQ(last.RIText, "LD A,/10");
}

TEST(StoredWord, IoRegistersAndAddressesWithoutStorage) {
    TMachineState s;
    InitialiseMachine(s);
    s.MP[4091] = 12;
    s.TECL = 65;
    s.PANT = 66;
    using W = std::optional<std::uint16_t>;
    EXPECT_EQ(StoredWord(s, 4091), W(12));
    EXPECT_EQ(StoredWord(s, 4092), std::nullopt);
    EXPECT_EQ(StoredWord(s, 4093), W(65));
    EXPECT_EQ(StoredWord(s, 4094), std::nullopt);
    EXPECT_EQ(StoredWord(s, 4095), W(66));
    EXPECT_EQ(StoredWord(s, 65535), std::nullopt);
    // ADD does not see the I/O registers: its read carries 0
    EXPECT_EQ(ReadBus(s, 4093, false), 0);
    EXPECT_EQ(ReadBus(s, 4093, true), 65);
}

TEST(ChangedFields, NamesWhatDiffers) {
    DatapathValues a;
    DatapathValues b = a;
    EXPECT_EQ(ChangedFields(a, b), 0u);
    b.CP = 1;
    b.Datos = 0; // a bus that starts carrying 0 has changed too
    b.RIText = "HALT ";
    EXPECT_EQ(ChangedFields(a, b),
              Bit(ValueField::CP) | Bit(ValueField::Datos) | Bit(ValueField::RI));
}

// The transfers alone, with no execution, must carry what the executor computes: the address in
// RA when the operand moves, the word read, the word written and the ALU's result. Three layouts
// of memory: pointers into ordinary memory; pointers at the I/O registers (4093, 4095), reached
// through the indirect modes; and an index that takes CD past the end of main memory, onto the
// I/O registers and the addresses with no storage (4092, 4094).
TEST(ValuesCoSimulation, TransfersCarryWhatTheExecutorComputes) {
    struct Layout {
        const char* what;
        std::uint16_t (*pointer)(int a);
        std::uint16_t x;
    } layouts[] = {
        {"pointers into memory", [](int a) { return static_cast<std::uint16_t>(900 + a); }, 50},
        {"pointers at the I/O registers",
         [](int a) { return a % 2 ? kPantAddress : kTeclAddress; }, 0},
        {"an index past main memory",
         [](int a) { return static_cast<std::uint16_t>(a % 2 ? 63 : 61); }, 4032},
    };
    int ioOperands = 0;
    for (const Layout& layout : layouts) {
        for (unsigned word = 0; word < 4096; ++word) {
            SCOPED_TRACE(testing::Message() << layout.what << ", word " << std::oct << word);
            TMachineState s;
            InitialiseMachine(s);
            for (int a = 0; a < 64; ++a)
                s.MP[a] = layout.pointer(a);
            for (int a = 64; a < kMemoryWords; ++a)
                s.MP[a] = static_cast<std::uint16_t>(a * 7);
            s.MP[kAt] = static_cast<std::uint16_t>(word);
            s.CP = s.ExecAddr = kAt;
            s.A = 1234;
            s.X = layout.x;
            s.Z = 1;
            s.TECL = 77;
            s.PANT = 88;
            TMachineState e = s;
            ExecuteInstruction(e);
            DecodeWord(e, static_cast<std::uint16_t>(word));

            Sequencer seq;
            DatapathLatches latches;
            std::optional<std::uint16_t> operandAddress, written, result, target, lastDirint;
            std::optional<std::uint16_t> wordAtOperand;
            do {
                const ClickPicture c = seq.Button1Click(s);
                latches.apply(s, c);
                const DatapathValues v = latches.values(s);
                if (v.Dirint)
                    lastDirint = v.Dirint;
                for (Picture p : c.pictures) {
                    if ((p == Picture::MemoryRead && c.counterBefore == 11) ||
                        p == Picture::MemoryWrite) {
                        operandAddress = v.RA;
                        wordAtOperand = v.Word;
                    }
                    if (p == Picture::MemoryWrite)
                        written = v.Datos;
                    if (v.Alu)
                        result = v.Alu;
                    if (p == Picture::LoadCP)
                        target = lastDirint;
                }
            } while (seq.CycleCounter != 18 && seq.CycleCounter != 31);

            const std::uint16_t reg = e.RegIsA ? e.A : e.X;
            const bool io = e.EA == kTeclAddress || e.EA == kPantAddress;
            if (e.ClassST) {
                EXPECT_EQ(operandAddress, e.EA);
                EXPECT_EQ(written, e.RegIsA ? s.A : s.X);
            } else if (e.ClassLD || e.ClassADD) {
                EXPECT_EQ(operandAddress, e.EA);
                EXPECT_EQ(result, reg);
                // The MP[RA] row shows the register RA names, or nothing where there is no
                // storage; the machine leaves those registers as they were.
                EXPECT_EQ(wordAtOperand, e.EA == kTeclAddress   ? std::optional(e.TECL)
                                         : e.EA == kPantAddress ? std::optional(e.PANT)
                                         : IsMemoryAddress(e.EA)
                                             ? std::optional(e.MP[e.EA])
                                             : std::nullopt);
                ioOperands += io;
            } else if (e.ClassLDImm || e.ClassSUB) {
                EXPECT_EQ(result, reg);
            } else if (e.ClassBR || (e.ClassBZ && s.Z == 1)) {
                // "ecp" is offered the target that the internal address bus carried last
                EXPECT_EQ(target, e.EA);
            }
            if (testing::Test::HasFailure())
                return;
        }
    }
    // Loads and adds of both registers reach both I/O registers.
    EXPECT_GT(ioOperands, 100);
}

} // namespace
} // namespace kv4
