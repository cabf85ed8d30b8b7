/*
 * Follows the animated sequencer click by click, comparing the counter before, the pictures shown
 * and the counter after. A test loads a word at 100, clicks through its fetch, its body and the
 * tail that ends at counter 18, and may press a request button or reactivate the form on the way.
 * The next click from 18 moves CP on, or serves a pending request first. Machine, sequencer and
 * captions live on between clicks, so a test with several cases resets the first two for each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datapath/Sequencer.h"
#include "support/MachineTest.h"

namespace kv4 {
namespace {

constexpr std::uint16_t kAt = 100;

// One click as "counter-before pictures counter-after", e.g. "5 LoadRA 11".
std::string describe(const ClickPicture& c) {
    // Writing a click as text lets whole sequences be compared as lists and makes failures
    // readable. A click without pictures shows a dash, and several pictures are joined with a
    // plus.
    return std::to_string(c.counterBefore) + ' ' + PictureNames(c) + ' ' +
           std::to_string(c.counterAfter);
}

class Cycles : public MachineTest {
protected:
    // The sequencer is not touched here, so a reused one keeps its counter and any request unless
    // it is replaced as well.
    void load(std::uint16_t word, std::uint8_t z = 0, std::uint8_t ei = 0) {
        s.MP[kAt] = word;
        s.MP[kAt + 1] = 07400; // DI, so a stray click past the end stays recognisable
        s.CP = kAt;
        s.Z = z;
        s.EI = ei;
    }

    ClickPicture click() {
        // The captions are applied after every click because they build up: a click that leaves
        // one unset keeps its former text or colour.
        ClickPicture c = seq.Button1Click(s);
        captions.apply(c);
        return c;
    }

    std::vector<std::string> clicks(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(describe(click()));
        return out;
    }

    Sequencer seq;
    DatapathCaptions captions;
};

// The fetch is the same for every word, so the tables list only what comes between it and the
// tail.
const std::vector<std::string> kFetch = {"0 FetchIncrement 1", "1 FetchRead 2", "2 FetchDecode 3"};
const std::vector<std::string> kTail = {"16 NextAddress 17", "17 LoadRA 18"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The counter skips the stages a word does not need. Direct addressing jumps from 5 to 11, past
// the pointer cycles; an immediate operand goes from 3 straight to 12; a load leaves out the ALU
// result cycle and goes from 13 to 16.
struct SequenceCase {
    const char* name;
    std::uint16_t word; // octal: CO, register and mode, CD
    std::uint8_t z;
    std::vector<std::string> body; // the clicks between the fetch and the tail
};

// Every class in every mode, from counter 0 to the end of the instruction at 18.
const std::vector<SequenceCase> kSequences = {
    {"LD A direct",
     01012,
     0,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadRA 11", "11 MemoryRead 12", "12 AluTransfer 13",
      "13 RegisterLoad 16"}},
    {"LD X indirect",
     01512,
     0,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadRA 6", "6 MemoryRead 7", "7 PointerIn 8",
      "8 PointerTransfer 9", "9 LoadRA 11", "11 MemoryRead 12", "12 AluTransfer 13",
      "13 RegisterLoad 16"}},
    {"ADD A indexed",
     02212,
     0,
     {"3 AddrStart 4", "4 IndexIn 5", "5 AddrSum 6", "6 LoadRA 11", "11 MemoryRead 12",
      "12 RegisterOut 13", "13 AluAdd 14", "14 RegisterLoad 16"}},
    {"ST A indirect-indexed skips 12",
     00312,
     0,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadRA 6", "6 MemoryRead 7", "7 PointerIn 8",
      "8 IndexIn 9", "9 AddrSum 10", "10 LoadRA 11", "11 RegisterOut 13", "13 StoreOut 14",
      "14 MemoryWrite 16"}},
    {"ST X direct",
     00412,
     0,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadRA 11", "11 RegisterOut 13", "13 StoreOut 14",
      "14 MemoryWrite 16"}},
    {"BR direct loads CP, never RA",
     03012,
     0,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadCP 16"}},
    {"BR indirect",
     03112,
     1,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadRA 6", "6 MemoryRead 7", "7 PointerIn 8",
      "8 PointerTransfer 9", "9 LoadCP 16"}},
    {"BR indexed", 03212, 0, {"3 AddrStart 4", "4 IndexIn 5", "5 AddrSum 6", "6 LoadCP 16"}},
    {"BZ direct, Z 1",
     04012,
     1,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 ZeroLines+LoadRA 11", "11 LoadCP 16"}},
    {"BZ indirect-indexed, Z 1",
     04312,
     1,
     {"3 AddrStart 4", "4 AddrTransfer 5", "5 LoadRA 6", "6 MemoryRead 7", "7 PointerIn 8",
      "8 IndexIn 9", "9 AddrSum 10", "10 ZeroLines+LoadRA 11", "11 LoadCP 16"}},
    {"LD A #5", 05005, 0, {"3 ImmediateIn 12", "12 AluTransfer 13", "13 RegisterLoad 16"}},
    {"LD X #5 ignores its mode bits",
     05305,
     0,
     {"3 ImmediateIn 12", "12 AluTransfer 13", "13 RegisterLoad 16"}},
    {"SUB X #1",
     06601,
     1,
     {"3 ImmediateIn 12", "12 RegisterOut 13", "13 AluSub 14", "14 RegisterLoad 16"}},
    {"EI", 07200, 0, {"3 EnableCycle 16"}},
    {"DI", 07400, 0, {"3 DisableCycle 16"}},
};

TEST_F(Cycles, EveryClassAndModeRunsItsSequenceThenFetchesTheNextWord) {
    for (const SequenceCase& c : kSequences) {
        SCOPED_TRACE(c.name);
        // A new state, a new sequencer and a counter of 0 keep one case from influencing the next.
        s = TMachineState{};
        InitialiseMachine(s);
        seq = Sequencer{};
        load(c.word, c.z);
        const auto expected = join({kFetch, c.body, kTail});
        // The number of clicks comes from the expected list: LD A,/10 has 3 + 6 + 2 = 11.
        EXPECT_EQ(clicks(static_cast<int>(expected.size())), expected);
        EXPECT_EQ(s.CP, kAt) << "CP moves only when the next instruction starts";
        // The fetch from 18 shows the same picture as the one from 0, but only from 18 does CP
        // move on.
        EXPECT_EQ(describe(click()), "18 FetchIncrement 1");
        EXPECT_EQ(s.CP, kAt + 1);
    }
}

TEST_F(Cycles, BzWithZeroClearFallsThroughToTheTail) {
    struct {
        std::uint16_t word;
        std::vector<std::string> body;
    } cases[] = {
        {04012, {"3 AddrStart 4", "4 AddrTransfer 5", "5 NextAddress 17"}},
        {04212, {"3 AddrStart 4", "4 IndexIn 5", "5 AddrSum 6", "6 NextAddress 17"}},
    };
    for (const auto& c : cases) {
        InitialiseMachine(s);
        seq = Sequencer{};
        load(c.word, 0);
        const auto expected = join({kFetch, c.body, {"17 LoadRA 18"}});
        EXPECT_EQ(clicks(static_cast<int>(expected.size())), expected);
    }
}

TEST_F(Cycles, BzTestsZAsItStandsAtTheClick) {
    load(04012, 0);
    // Five clicks bring the counter to 5, where the test of Z is made, so a value set this late
    // still decides the branch.
    clicks(5);
    s.Z = 1; // set by another window halfway through
    EXPECT_EQ(describe(click()), "5 ZeroLines+LoadRA 11");
}

TEST_F(Cycles, HaltInhibitsThenIdlesAndFetchesTheSameHaltAgain) {
    load(kHaltWord);
    const auto expected =
        join({kFetch, {"3 HaltCycle 16", "16 NextAddress 17", "17 LoadRA 30", "30 Inhibited 31"}});
    EXPECT_EQ(clicks(static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(captions.label60 == kStatusInhibited);
    EXPECT_EQ(captions.label5Colour, kRed);

    // The idle stretch is 225 clicks, from 31 to 255. The counter then wraps from 255 to 0 as an
    // 8-bit value.
    for (int n = 31; n <= 255; ++n) {
        const ClickPicture c = click();
        ASSERT_EQ(c.counterBefore, n);
        ASSERT_TRUE(c.pictures.empty()) << n;
        ASSERT_EQ(c.counterAfter, (n + 1) & 0xFF);
    }
    EXPECT_EQ(describe(click()), "0 FetchIncrement 1");
    // Since the restart comes from 0 and not from 18, CP stays and the same HALT is fetched again.
    EXPECT_EQ(s.CP, kAt);
    EXPECT_EQ(captions.label5Colour, kRed) << "the sequencer caption stays red";
}

TEST_F(Cycles, StatusTextsAndTheInstructionText) {
    load(01012); // LD A,/10
    // The three fetch clicks carry the search status, and the execution status begins with the
    // click at 3. The instruction text is already there at the first click.
    struct {
        std::string label37;
        std::string label60;
    } expected[] = {
        {"LD A,/10", "busqueda"},     {"LD A,/10", "busqueda"},     {"LD A,/10", "busqueda"},
        {"LD A,/10", "ejecuci\xF3n"}, {"LD A,/10", "ejecuci\xF3n"},
    };
    for (const auto& e : expected) {
        click();
        EXPECT_EQ(captions.label37, e.label37);
        EXPECT_EQ(captions.label60, e.label60);
    }
}

TEST_F(Cycles, RegisterPicturesFollowTheNamedRegister) {
    using L = SignalLine;
    using P = BusPath;
    auto line = [](L l) { return Stroke{Stroke::Kind::Line, l, {}}; };
    auto path = [](P p) { return Stroke{Stroke::Kind::Path, {}, p}; };
    struct {
        std::uint16_t word;
        // Clicks to pass before the one examined. Direct addressing visits 0, 1, 2, 3, 4, 5 and
        // 11, so seven clicks lead to 12 and eight lead to 13.
        int skip;
        std::vector<Stroke> strokes;
    } cases[] = {
        {02012, 7, {line(L::OpA), path(P::AStub), path(P::RegisterLoop)}}, // ADD A at 12
        {02412, 7, {line(L::OpX), path(P::XStub), path(P::RegisterLoop)}}, // ADD X at 12
        {01412, 8, {line(L::Ereg), path(P::XStub)}},                       // LD X at 13
        {01012, 8, {line(L::Ereg), path(P::AStub)}},                       // LD A at 13
    };
    for (const auto& c : cases) {
        InitialiseMachine(s);
        seq = Sequencer{};
        load(c.word);
        clicks(c.skip);
        EXPECT_EQ(click().strokes, c.strokes) << std::oct << c.word;
    }
}

TEST_F(Cycles, FetchLightsTheWholeDataBusOtherTransfersLeaveOutTheRiBar) {
    load(01012);
    // One click leads to the fetch read at 1; after it, four more at 2, 3, 4 and 5 lead to the
    // operand read at 11.
    clicks(1);
    const auto fetch = click().strokes;
    ASSERT_EQ(fetch.size(), 3u);
    EXPECT_EQ(fetch[0].line, SignalLine::Read);
    EXPECT_EQ(fetch[1].path, BusPath::DataBus);
    EXPECT_EQ(fetch[2].path, BusPath::AddressBus);
    clicks(4);
    const auto read = click().strokes; // counter 11
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].path, BusPath::DataBusWithoutRIBar);
}

TEST_F(Cycles, EiSetsTheFlagOnItsFirstClickAndTheCaptionAtThree) {
    load(07200);
    click();
    EXPECT_EQ(s.EI, 1);
    // The machine flag is already set, but the caption keeps its colour until the enable cycle
    // itself is drawn.
    EXPECT_EQ(captions.label6Colour, kBlack);
    clicks(2);
    click();
    EXPECT_EQ(captions.label6Colour, kGreen);

    InitialiseMachine(s);
    seq = Sequencer{};
    // Beginning with EI 1 makes the clearing by DI visible. The captions are not reset, so the
    // label is still green from the first half until it turns red.
    load(07400, 0, 1);
    click();
    EXPECT_EQ(s.EI, 0);
    clicks(3);
    EXPECT_EQ(captions.label6Colour, kRed);
}

const std::vector<std::string> kAttention = {
    "18 SaveCPOut 19", "19 Const63 20",     "20 LoadRA 21", "21 MemoryWrite 22",  "22 Const4000 23",
    "23 LoadCP 16",    "16 NextAddress 17", "17 LoadRA 18", "18 FetchIncrement 1"};

TEST_F(Cycles, RequestsByTheCounterTheyArriveAt) {
    // The read at counter 1 clears a request, so only one made after it survives to 18. There EI
    // decides: with 1 the attention sequence runs, with 0 the request is dropped by a click
    // without pictures.
    struct {
        const char* name;
        int pressAt; // clicks done before the press
        std::uint8_t ei;
        std::vector<std::string> after; // from counter 18 on
        // CP advances by one in all cases. The attention sequence only draws the load of 4000 and
        // does not put that address in CP, and a refused request moves CP with its empty click at
        // 18.
        std::uint16_t cpAtEnd;
    } cases[] = {
        {"at 0, cleared by FetchRead", 0, 1, {"18 FetchIncrement 1"}, kAt + 1},
        {"at 1, cleared by FetchRead", 1, 1, {"18 FetchIncrement 1"}, kAt + 1},
        {"at 2, served at 18", 2, 1, kAttention, kAt + 1},
        {"at 17, served at 18", 10, 1, kAttention, kAt + 1},
        {"at 18, served by the next click", 11, 1, kAttention, kAt + 1},
        {"refused with EI 0", 5, 0, {"18 - 0", "0 FetchIncrement 1"}, kAt + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitialiseMachine(s);
        seq = Sequencer{};
        load(01012, 0, c.ei); // eleven clicks from 0 to 18
        clicks(c.pressAt);
        captions.apply(seq.Button2Click());
        // Whatever the moment of the press, eleven clicks in all bring the counter to 18.
        clicks(11 - c.pressAt);
        ASSERT_EQ(seq.CycleCounter, 18);
        EXPECT_EQ(clicks(static_cast<int>(c.after.size())), c.after);
        EXPECT_EQ(s.CP, c.cpAtEnd);
        EXPECT_FALSE(seq.PeripheralRequest);
    }
}

TEST_F(Cycles, AttentionSequenceTexts) {
    load(01012, 0, 1);
    clicks(11);
    captions.apply(seq.Button3Click());
    EXPECT_EQ(captions.label60, "solicita atenci\xF3n de pantalla");
    click();
    EXPECT_EQ(captions.label37, "");
    EXPECT_EQ(captions.label60, "habilita rutina atenci\xF3n de perif\xE9rico");
    click();
    // The text of the old instruction returns because CP has not moved yet.
    EXPECT_EQ(captions.label37, "LD A,/10");
}

TEST_F(Cycles, RefusedRequestLeavesTheStatusAndDrawsNothing) {
    load(01012);
    clicks(11);
    captions.apply(seq.Button2Click());
    const ClickPicture c = click();
    EXPECT_TRUE(c.strokes.empty());
    EXPECT_EQ(captions.label60, "solicita atenci\xF3n de teclado");
    EXPECT_EQ(s.CP, kAt + 1);
}

TEST_F(Cycles, EiJustAnimatedAdmitsARequestAndDiRefusesIt) {
    load(07200, 0, 0);
    // Two clicks pass the read that would clear the request, and EI was already set by the first
    // of them.
    clicks(2);
    seq.Button2Click();
    clicks(3); // 2, 3, 16, 17 -> 18
    click();
    ASSERT_EQ(seq.CycleCounter, 18);
    EXPECT_EQ(describe(click()), "18 SaveCPOut 19");

    InitialiseMachine(s);
    seq = Sequencer{};
    load(07400, 0, 1);
    // DI takes six clicks in all, so after five the counter is 17 and the request arrives just
    // before the decision at 18.
    clicks(5);
    seq.Button3Click();
    click();
    ASSERT_EQ(seq.CycleCounter, 18);
    EXPECT_EQ(describe(click()), "18 - 0");
}

TEST_F(Cycles, RequestPressedDuringTheAttentionSequenceIsClearedByItsEnd) {
    load(01012, 0, 1);
    clicks(11);
    seq.Button2Click();
    // The second press comes with the counter at 20. The end of the sequence at 23 clears it with
    // the first, so the sequence is not run twice in a row.
    clicks(2); // 18, 19
    seq.Button2Click();
    clicks(4); // 20 .. 23
    EXPECT_FALSE(seq.PeripheralRequest);
    EXPECT_EQ(clicks(3), (std::vector<std::string>{"16 NextAddress 17", "17 LoadRA 18",
                                                   "18 FetchIncrement 1"}));
}

TEST_F(Cycles, ActivationRestartsTheFetchOfTheSameWord) {
    load(01012);
    seq.Button2Click();
    clicks(6);
    seq.FormActivate();
    EXPECT_EQ(describe(click()), "0 FetchIncrement 1");
    EXPECT_EQ(s.CP, kAt);

    clicks(10); // back at 18
    // Activation sets the counter to 0, so the pending step of CP that a click from 18 would have
    // made does not happen.
    seq.FormActivate();
    EXPECT_EQ(describe(click()), "0 FetchIncrement 1");
    EXPECT_EQ(s.CP, kAt) << "an instruction left at its end is animated again";
}

TEST_F(Cycles, ActivationKeepsThePendingRequest) {
    load(01012, 0, 1);
    clicks(3);
    seq.Button2Click();
    seq.FormActivate();
    EXPECT_TRUE(seq.PeripheralRequest);
}

TEST_F(Cycles, AWordChangedHalfwayContinuesFromTheCounter) {
    load(01012); // LD A,/10
    clicks(5);
    // The word at CP is looked up again at each click. At 5 the direct form would load RA and go
    // to 11, while the indexed form still has to add and goes to 6.
    s.MP[kAt] = 01212; // LD A,/10(.X)
    EXPECT_EQ(clicks(2), (std::vector<std::string>{"5 AddrSum 6", "6 LoadRA 11"}));

    s.MP[kAt] = 05005; // LD A,#5 at 11: no rule draws
    // An immediate load never passes 11 by itself; without a matching rule the counter just goes
    // up by one and nothing is drawn.
    EXPECT_EQ(describe(click()), "11 - 12");
}

TEST_F(Cycles, PastMainMemoryOnlyTheFetchAndTailShowAndNothingIsRead) {
    struct {
        std::uint16_t cp;
        std::uint16_t next;
    } cases[] = {{4091, 4092}, {4092, 4093}, {65535, 0}};
    for (const auto& c : cases) {
        InitialiseMachine(s);
        seq = Sequencer{};
        s.CP = c.cp;
        // Setting the counter to 18 makes the first click advance CP, which is how it gets past
        // memory or wraps from 65535 to 0.
        seq.CycleCounter = 18;
        seq.Button1Click(s); // moves CP to c.next
        ASSERT_EQ(s.CP, c.next);
        std::vector<std::string> got;
        // Without a word to decode the counter climbs one at a time, so these 17 clicks cover 1 to
        // 17. For the case that wraps to 0 only the new CP is checked.
        for (int i = 1; i < 18; ++i) {
            const ClickPicture p = seq.Button1Click(s);
            if (!p.pictures.empty())
                got.push_back(describe(p));
            if (c.next >= kMemoryWords) {
                EXPECT_EQ(p.label37, "");
            }
        }
        if (c.next >= kMemoryWords) {
            EXPECT_EQ(got, (std::vector<std::string>{"1 FetchRead 2", "2 FetchDecode 3",
                                                     "16 NextAddress 17", "17 LoadRA 18"}));
        }
    }
}

TEST_F(Cycles, OnlyCpAndEiOfTheMachineChange) {
    load(00312, 1, 1); // ST A,(/10)(.X)
    // Distinct values that are not zero make an accidental write or reset visible.
    s.A = 11;
    s.X = 22;
    s.MP[10] = 30;
    s.ExecAddr = 7;
    const TMachineState before = s;
    seq.Button2Click();
    // The store takes 16 clicks, so 40 run on into the words after it. CP and EI are left out of
    // the comparison because the sequencer does change them.
    clicks(40);
    EXPECT_EQ(s.A, before.A);
    EXPECT_EQ(s.X, before.X);
    EXPECT_EQ(s.Z, before.Z);
    EXPECT_EQ(s.TECL, before.TECL);
    EXPECT_EQ(s.PANT, before.PANT);
    EXPECT_EQ(s.ExecAddr, before.ExecAddr);
    EXPECT_EQ(s.EA, before.EA);
    EXPECT_EQ(s.Halted, before.Halted);
    EXPECT_EQ(s.MP, before.MP);
    EXPECT_EQ(s.ScreenText, before.ScreenText);
}

} // namespace
} // namespace kv4
