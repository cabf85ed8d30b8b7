#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv4 {

// Machine addresses: 4092 words of main memory, then the I/O registers.
inline constexpr int kMemoryWords = 4092;
inline constexpr std::uint16_t kTeclAddress = 4093;
inline constexpr std::uint16_t kPantAddress = 4095;

// Words of memory with a fixed role.
inline constexpr std::uint16_t ReturnAddressWord = 63;
inline constexpr std::uint16_t InterruptEntry = 4000;
inline constexpr std::uint16_t HaltGuardWord = 4091;
inline constexpr std::uint16_t kHaltWord = 3700;

inline constexpr int kScreenCapacity = 80;
inline constexpr int kScreenRowLength = 40;

inline constexpr bool IsMemoryAddress(std::uint32_t address) {
    return address < kMemoryWords;
}

// The flags of the last decode: one addressing mode, one instruction class (core/InstructionSet.h
// names them), and whether the instruction names register A.
struct TDecodeFlags {
    bool ModeDirect = false;
    bool ModeIndirect = false;
    bool ModeIndexed = false;
    bool ModeIndirectIndexed = false;

    bool ClassST = false;
    bool ClassLD = false;
    bool ClassADD = false;
    bool ClassBR = false;
    bool ClassBZ = false;
    bool ClassLDImm = false;
    bool ClassSUB = false;
    bool ClassHALT = false;
    bool ClassEI = false;
    bool ClassDI = false;

    bool RegIsA = false;
};

// What the last decode found; the fields live inside the machine state.
struct TDecodeInfo : TDecodeFlags {
    std::string RIText;       // twelve '0'/'1', b0 first
    std::string MnemonicText; // "LD A," ... "HALT " ... "DI"
    std::string OperandText;  // "/12", "(/63)(.X)", "#5", ""
};

// The whole simulated computer. Texts are 8-bit Windows-1252, one byte per character.
struct TMachineState : TDecodeInfo {
    std::uint16_t A = 0;
    std::uint16_t X = 0;
    std::uint16_t CP = 0;
    std::uint16_t TECL = 0;
    std::uint16_t PANT = 0;
    std::uint16_t ExecAddr = 0;
    std::uint8_t EI = 0;
    std::uint8_t Z = 0;
    bool Halted = false;

    std::array<std::uint16_t, kMemoryWords> MP{};
    std::uint16_t EA = 0;
    std::uint16_t CD = 0;

    std::string ScreenText;
    // Lines 1 and 2 of the screen window's memo, as the screen output left them.
    std::string ScreenLine1;
    std::string ScreenLine2;

    std::uint16_t StartAddress = 0;

    TMachineState();
};

// Start-up state: every register 0, memory zero except the HALT guard word, empty screen.
void InitialiseMachine(TMachineState& s);

// Memory 0-4090 := 0, 4091 := HALT ("reset  memoria").
void ResetMemory(TMachineState& s);

// Inspection read of a machine address: MP inside main memory, 0 where nothing is stored.
inline std::uint16_t PeekWord(const TMachineState& s, std::uint32_t address) {
    return IsMemoryAddress(address) ? s.MP[address] : 0;
}

} // namespace kv4
