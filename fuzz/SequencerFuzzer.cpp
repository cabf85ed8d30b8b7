// The datapath sequencer over many clicks: arbitrary words from an arbitrary CP, flags, peripheral
// requests, activations, and other commands changing CP, Z or the word at CP between clicks.
//
// Input, front to back (missing bytes read as 0):
//   CP         16-bit start (little-endian); EI and Z one byte each (low bit)
//   words      16 words stored from CP on (those that fall in main memory)
//   actions    one byte each: bits 0-1 click (0), "Teclado" then click (1), "Pantalla" then
//              click (2), activation then click (3); bit 2 flips Z first; bit 3 clicks eight
//              times; bit 6 sets CP to the next word; bit 7 stores the next word at CP
//   then 300 more clicks.
//
// Checked: a click changes no machine field but CP and EI (and the decode results); CP moves by
// at most one, and only at the end of an instruction; EI follows an EI or DI at CP; the counter
// goes on from where the last click left it and, while an instruction in main memory is
// animated and nobody changes it, never stops on a value that cannot start a click; a fetch drops
// the request; every stroke is in the diagram's catalogue; Label37 shows the decoded instruction.

#include <array>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/Decode.h"
#include "core/MachineState.h"
#include "datapath/Sequencer.h"

namespace {

using namespace kv4;
using kv4::fuzz::ByteReader;

constexpr int kTailClicks = 300;

struct Fixed {
    std::uint16_t A, X, TECL, PANT, ExecAddr, StartAddress;
    std::uint8_t Z;
    bool Halted;
    std::string ScreenText;

    explicit Fixed(const TMachineState& s)
        : A(s.A), X(s.X), TECL(s.TECL), PANT(s.PANT), ExecAddr(s.ExecAddr),
          StartAddress(s.StartAddress), Z(s.Z), Halted(s.Halted), ScreenText(s.ScreenText) {}
    bool operator==(const Fixed&) const = default;
};

class Session {
public:
    explicit Session(TMachineState& s) : m_s(s), m_memory(s.MP) {}

    void click() {
        const Fixed fixed(m_s);
        const std::uint16_t cp = m_s.CP;
        const std::uint8_t ei = m_s.EI;
        const std::uint8_t counter = m_seq.CycleCounter;
        const bool requested = m_seq.PeripheralRequest;

        const ClickPicture p = m_seq.Button1Click(m_s);

        KV4_FUZZ_CHECK(p.counterBefore == counter);
        KV4_FUZZ_CHECK(p.counterAfter == m_seq.CycleCounter);
        KV4_FUZZ_CHECK(Fixed(m_s) == fixed);
        KV4_FUZZ_CHECK(m_s.MP == m_memory);

        const bool advanced = m_s.CP != cp;
        KV4_FUZZ_CHECK(!advanced ||
                       (m_s.CP == static_cast<std::uint16_t>(cp + 1) && counter == 18));
        if (advanced)
            m_stable = true; // a new instruction, animated from its fetch

        // The click decoded the word at CP after its first step; a refused request moves CP on
        // after that.
        const std::uint16_t decoded = advanced && requested ? cp : m_s.CP;
        if (m_s.ClassEI)
            KV4_FUZZ_CHECK(m_s.EI == 1);
        else if (m_s.ClassDI)
            KV4_FUZZ_CHECK(m_s.EI == 0);
        else
            KV4_FUZZ_CHECK(m_s.EI == ei);
        KV4_FUZZ_CHECK(p.label37.empty() || p.label37 == m_s.MnemonicText + m_s.OperandText);
        if (!IsMemoryAddress(decoded)) {
            KV4_FUZZ_CHECK(m_s.MnemonicText.empty() && m_s.OperandText.empty());
            m_stable = false; // no instruction: the counter walks through every value
        }

        for (const Stroke& st : p.strokes) {
            if (st.kind == Stroke::Kind::Line)
                KV4_FUZZ_CHECK(static_cast<int>(st.line) < kSignalLineCount);
            else
                KV4_FUZZ_CHECK(st.path <= BusPath::DataBusWithoutRIBar);
        }
        for (const Picture pic : p.pictures)
            if (pic == Picture::FetchRead)
                KV4_FUZZ_CHECK(!m_seq.PeripheralRequest);
        if (m_stable) {
            const int after = p.counterAfter;
            KV4_FUZZ_CHECK(after != 15 && (after < 24 || after > 29));
        }
        m_captions.apply(p);
        (void)PictureNames(p);
    }

    void request(bool keyboard) {
        const RequestPicture r = keyboard ? m_seq.Button2Click() : m_seq.Button3Click();
        KV4_FUZZ_CHECK(m_seq.PeripheralRequest);
        m_captions.apply(r);
    }

    void activate() {
        m_seq.FormActivate();
        KV4_FUZZ_CHECK(m_seq.CycleCounter == 0);
        m_stable = true;
    }

    // Another command changed the instruction under the animation.
    void storeAtCP(std::uint16_t word) {
        if (!IsMemoryAddress(m_s.CP))
            return;
        m_s.MP[m_s.CP] = word;
        m_memory[m_s.CP] = word;
        m_stable = false;
    }
    void jump(std::uint16_t cp) {
        m_s.CP = cp;
        m_stable = false;
    }
    void flipZ() { m_s.Z ^= 1u; }

private:
    TMachineState& m_s;
    std::array<std::uint16_t, kMemoryWords> m_memory;
    Sequencer m_seq;
    DatapathCaptions m_captions;
    bool m_stable = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    auto machine = std::make_unique<TMachineState>();
    TMachineState& s = *machine;
    InitialiseMachine(s);
    s.A = 7, s.X = 9, s.TECL = 65, s.PANT = 66, s.ExecAddr = 123, s.StartAddress = 10;
    s.CP = in.word();
    s.EI = in.byte() & 1u;
    s.Z = in.byte() & 1u;
    for (int i = 0; i < 16; ++i) {
        const auto address = static_cast<std::uint16_t>(s.CP + i);
        const std::uint16_t word = in.word();
        if (IsMemoryAddress(address))
            s.MP[address] = word;
    }

    Session session(s);
    while (in.left() > 0) {
        const std::uint8_t action = in.byte();
        if (action & 0x80u)
            session.storeAtCP(in.word());
        if (action & 0x40u)
            session.jump(in.word());
        if (action & 0x04u)
            session.flipZ();
        switch (action & 3u) {
        case 1:
            session.request(true);
            break;
        case 2:
            session.request(false);
            break;
        case 3:
            session.activate();
            break;
        default:
            break;
        }
        for (int i = 0; i < ((action & 0x08u) ? 8 : 1); ++i)
            session.click();
    }
    for (int i = 0; i < kTailClicks; ++i)
        session.click();
    return 0;
}
