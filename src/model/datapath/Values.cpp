#include "datapath/Values.h"

#include <algorithm>

#include "core/Decode.h"

namespace kv4 {

namespace {

bool lights(const ClickPicture& click, std::initializer_list<BusPath> paths) {
    return std::any_of(click.strokes.begin(), click.strokes.end(), [&](const Stroke& s) {
        return s.kind == Stroke::Kind::Path &&
               std::find(paths.begin(), paths.end(), s.path) != paths.end();
    });
}

std::string instructionText(std::uint16_t word) {
    TMachineState scratch;
    DecodeWord(scratch, word);
    return scratch.MnemonicText + scratch.OperandText;
}

std::uint16_t plus(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>(a + b);
}

} // namespace

ValueFields ChangedFields(const DatapathValues& a, const DatapathValues& b) {
    ValueFields set = 0;
    auto note = [&](ValueField f, bool differs) {
        if (differs)
            set |= Bit(f);
    };
    note(ValueField::A, a.A != b.A);
    note(ValueField::X, a.X != b.X);
    note(ValueField::CP, a.CP != b.CP);
    note(ValueField::RA, a.RA != b.RA);
    note(ValueField::RI, a.RI != b.RI || a.RIText != b.RIText);
    note(ValueField::Z, a.Z != b.Z);
    note(ValueField::EI, a.EI != b.EI);
    note(ValueField::Word, a.Word != b.Word);
    note(ValueField::Datos, a.Datos != b.Datos);
    note(ValueField::Dir, a.Dir != b.Dir);
    note(ValueField::Dirint, a.Dirint != b.Dirint);
    note(ValueField::Alu, a.Alu != b.Alu);
    note(ValueField::Tecl, a.TECL != b.TECL);
    note(ValueField::Pant, a.PANT != b.PANT);
    note(ValueField::Cycle, a.Cycle != b.Cycle);
    note(ValueField::Counter, a.Counter != b.Counter);
    return set;
}

std::uint16_t ReadBus(const TMachineState& s, std::uint32_t address, bool ioMapped) {
    if (ioMapped && address == kTeclAddress)
        return s.TECL;
    if (ioMapped && address == kPantAddress)
        return s.PANT;
    return PeekWord(s, address);
}

std::optional<std::uint16_t> StoredWord(const TMachineState& s, std::uint32_t address) {
    if (IsMemoryAddress(address) || address == kTeclAddress || address == kPantAddress)
        return ReadBus(s, address, true);
    return std::nullopt;
}

// The register transfer each picture stands for. The window animates and does not execute:
// "ereg", "ecp" and "write" load nothing, so A, X, CP and MP stay as the machine has them.
void DatapathLatches::transfer(const TMachineState& s, Picture p) {
    const std::uint16_t reg = s.RegIsA ? s.A : s.X;
    // The address the window fetches after this instruction: its end advances CP by one.
    const auto next = plus(s.CP, 1);
    switch (p) {
    case Picture::FetchIncrement: // CP advances at the end of the instruction instead
    case Picture::ZeroLines:
    case Picture::LoadCP:
    case Picture::RegisterLoad:
    case Picture::HaltCycle:
    case Picture::EnableCycle:
    case Picture::DisableCycle:
    case Picture::Inhibited:
        break;
    case Picture::FetchRead:
        // The fetch reads the word at CP; RA holds it already unless the instruction was
        // restarted or CP was changed from outside.
        m_ra = s.CP;
        m_datos = PeekWord(s, s.CP);
        break;
    case Picture::FetchDecode:
        m_ri = m_datos;
        m_riText = m_ra && IsMemoryAddress(*m_ra) ? instructionText(m_datos) : std::string();
        break;
    case Picture::AddrStart: // zeros and CD through the left "dind" gate
        m_sumRight = m_ri.value_or(0) & 63u;
        break;
    case Picture::PointerIn: // the data bus through the right "dind" gate
        m_sumRight = m_datos;
        break;
    case Picture::AddrTransfer:
    case Picture::PointerTransfer:
        m_dirint = m_sumRight;
        break;
    case Picture::IndexIn:
        m_sumLeft = s.X;
        break;
    case Picture::AddrSum:
        m_dirint = plus(m_sumLeft, m_sumRight);
        break;
    case Picture::LoadRA:
        m_ra = m_dirint;
        break;
    case Picture::MemoryRead: // ADD does not see the I/O registers
        m_datos = ReadBus(s, m_ra.value_or(0), !s.ClassADD);
        break;
    case Picture::MemoryWrite: // the data bus keeps what was put on it
        break;
    case Picture::AluTransfer:
        m_alu = m_datos;
        break;
    case Picture::AluAdd:
        m_alu = plus(m_loop, m_datos);
        break;
    case Picture::AluSub:
        m_alu = static_cast<std::uint16_t>(m_loop - m_datos);
        break;
    case Picture::RegisterOut:
        m_loop = reg;
        break;
    case Picture::StoreOut:
        m_datos = m_loop;
        break;
    case Picture::ImmediateIn: // zeros and CD through "dinm"
        m_datos = m_ri.value_or(0) & 63u;
        break;
    case Picture::NextAddress:
        m_dirint = next;
        break;
    case Picture::SaveCPOut: // the return address: the word after the instruction
        m_datos = next;
        break;
    case Picture::Const63:
        m_dirint = ReturnAddressWord;
        break;
    case Picture::Const4000:
        m_dirint = InterruptEntry;
        break;
    }
}

void DatapathLatches::apply(const TMachineState& s, const ClickPicture& click) {
    for (Picture p : click.pictures)
        transfer(s, p);
    m_datosLit = lights(click, {BusPath::DataBus, BusPath::DataBusWithoutRIBar});
    m_dirLit = lights(click, {BusPath::AddressBus});
    m_dirintLit = lights(click, {BusPath::InternalAddressBus});
    m_aluLit = lights(click, {BusPath::AluOutput});
    m_cycle = click.counterBefore;
    m_counter = click.counterAfter;
}

void DatapathLatches::idle() {
    m_datosLit = m_dirLit = m_dirintLit = m_aluLit = false;
}

DatapathValues DatapathLatches::values(const TMachineState& s) const {
    DatapathValues v;
    v.A = s.A;
    v.X = s.X;
    v.CP = s.CP;
    v.Z = s.Z;
    v.EI = s.EI;
    v.TECL = s.TECL;
    v.PANT = s.PANT;
    v.RA = m_ra;
    v.RI = m_ri;
    v.RIText = m_riText;
    if (m_ra)
        v.Word = StoredWord(s, *m_ra);
    if (m_datosLit)
        v.Datos = m_datos;
    if (m_dirLit && m_ra)
        v.Dir = m_ra;
    if (m_dirintLit)
        v.Dirint = m_dirint;
    if (m_aluLit)
        v.Alu = m_alu;
    v.Cycle = m_cycle;
    v.Counter = m_counter;
    return v;
}

std::string ValueText(const std::optional<std::uint16_t>& v) {
    return v ? std::to_string(*v) : std::string("-");
}

std::string ValuesLine(const DatapathValues& v) {
    return "A=" + std::to_string(v.A) + " X=" + std::to_string(v.X) +
           " CP=" + std::to_string(v.CP) + " RA=" + ValueText(v.RA) + " RI=" + ValueText(v.RI) +
           " Z=" + std::to_string(v.Z) + " EI=" + std::to_string(v.EI) +
           " MP[RA]=" + ValueText(v.Word) + " DATOS=" + ValueText(v.Datos) +
           " DIR=" + ValueText(v.Dir) + " DIRINT=" + ValueText(v.Dirint);
}

} // namespace kv4
