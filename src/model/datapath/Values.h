#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/MachineState.h"
#include "datapath/Sequencer.h"

namespace kv4 {

// What the datapath holds at a micro-cycle: the machine's own registers as they stand (the
// animation changes only CP and EI), the datapath's registers RA and RI, and what the three
// buses and the ALU output carry in the cycle just shown. Nothing here is executed: each picture
// stands for a register transfer, and the values follow from those transfers alone.
enum class ValueField : std::uint8_t {
    A,
    X,
    CP,
    RA,
    RI,
    Z,
    EI,
    Word, // the word at RA: MP, or the I/O register at 4093 or 4095
    Datos,
    Dir,
    Dirint,
    Alu,
    Tecl,
    Pant,
    Cycle,   // the counter of the cycle shown
    Counter, // CycleCounter: the cycle the next click shows
};
inline constexpr int kValueFieldCount = 16;

struct DatapathValues {
    std::uint16_t A = 0;
    std::uint16_t X = 0;
    std::uint16_t CP = 0;
    std::uint8_t Z = 0;
    std::uint8_t EI = 0;
    std::uint16_t TECL = 0;
    std::uint16_t PANT = 0;
    std::optional<std::uint16_t> RA; // empty until the first load
    std::optional<std::uint16_t> RI;
    std::string RIText; // RI's instruction text, Windows-1252; empty for a fetch outside MP
    std::optional<std::uint16_t> Word;
    // Empty where the bus (or the ALU output) is idle in the cycle shown.
    std::optional<std::uint16_t> Datos;
    std::optional<std::uint16_t> Dir;
    std::optional<std::uint16_t> Dirint;
    std::optional<std::uint16_t> Alu;
    std::uint8_t Cycle = 0;
    std::uint8_t Counter = 0;

    bool operator==(const DatapathValues&) const = default;
};

// A set of fields, one bit per ValueField.
using ValueFields = std::uint32_t;
inline constexpr ValueFields Bit(ValueField f) {
    return ValueFields{1} << static_cast<int>(f);
}
inline bool Has(ValueFields set, ValueField f) {
    return (set & Bit(f)) != 0;
}

// The fields whose values differ.
ValueFields ChangedFields(const DatapathValues& before, const DatapathValues& after);

// The word that a read at `address` puts on the data bus: MP, the I/O registers where they are
// mapped (not for ADD), and 0 where nothing is stored.
std::uint16_t ReadBus(const TMachineState& s, std::uint32_t address, bool ioMapped);

// The word at RA as the panel shows it: MP, TECL, PANT, or nothing at 4092, 4094 and above.
std::optional<std::uint16_t> StoredWord(const TMachineState& s, std::uint32_t address);

// The datapath's registers and the latches between cycles (adder and ALU inputs, the last value
// on each bus), brought up to date by the pictures of each click.
class DatapathLatches {
public:
    // Applies the transfers of one click; `s` is the machine as the click left it.
    void apply(const TMachineState& s, const ClickPicture& click);

    // The values now: the machine's fields read from `s`, the buses as the last click left them.
    DatapathValues values(const TMachineState& s) const;

    // Forgets the last cycle's buses (a full paint shows the idle diagram).
    void idle();

private:
    void transfer(const TMachineState& s, Picture p);

    std::optional<std::uint16_t> m_ra;
    std::optional<std::uint16_t> m_ri;
    std::string m_riText;
    std::uint16_t m_datos = 0;  // last word put on the data bus
    std::uint16_t m_dirint = 0; // last address put on the internal address bus
    std::uint16_t m_sumLeft = 0;
    std::uint16_t m_sumRight = 0;
    std::uint16_t m_loop = 0; // the register on the register loop
    std::uint16_t m_alu = 0;
    bool m_datosLit = false;
    bool m_dirLit = false;
    bool m_dirintLit = false;
    bool m_aluLit = false;
    std::uint8_t m_cycle = 0;
    std::uint8_t m_counter = 0;
};

// Text of a value for "kv4cli cycles --values": unsigned decimal, "-" when there is none.
std::string ValueText(const std::optional<std::uint16_t>& v);

// "A=.. X=.. CP=.. RA=.. RI=.. Z=.. EI=.. MP[RA]=.. DATOS=.. DIR=.. DIRINT=.."
std::string ValuesLine(const DatapathValues& v);

} // namespace kv4
