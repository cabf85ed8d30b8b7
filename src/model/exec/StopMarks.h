#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv4 {

// Status texts of a run that a breakpoint or a write-watch stopped (Windows-1252).
inline constexpr const char* kBreakpointStop = "punto de parada";
// "parada por escritura en N", N the watched address in decimal.
std::string WatchStopText(std::uint16_t address);

// Breakpoints and write-watches, one flag byte per address of the 4096, so a run loop tests them
// as cheaply as its other per-instruction checks and a run with none set pays nothing.
// A breakpoint stops a run before the instruction at its address (not the run's first one); a
// watch stops it right after an instruction that stored into its word.
class StopMarks {
public:
    static constexpr std::uint8_t kBreak = 1;
    static constexpr std::uint8_t kWatch = 2;
    static constexpr int kAddresses = 4096;

    std::uint8_t flags(std::uint16_t address) const { return m_flags[address & 0xFFF]; }
    bool breakAt(std::uint16_t address) const { return flags(address) & kBreak; }
    bool watchAt(std::uint16_t address) const { return flags(address) & kWatch; }
    bool anyBreak() const { return m_breaks > 0; }
    bool anyWatch() const { return m_watches > 0; }
    bool empty() const { return m_breaks == 0 && m_watches == 0; }

    void setBreak(std::uint16_t address, bool on) { set(address, kBreak, on, m_breaks); }
    void setWatch(std::uint16_t address, bool on) { set(address, kWatch, on, m_watches); }
    void clear() {
        m_flags.fill(0);
        m_breaks = m_watches = 0;
        ++m_version;
    }

    // Changes with every set or clear, so a loop that derived something from the marks can
    // tell that it must derive it again.
    std::uint64_t version() const { return m_version; }

    const std::array<std::uint8_t, kAddresses>& table() const { return m_flags; }

private:
    void set(std::uint16_t address, std::uint8_t bit, bool on, int& count) {
        std::uint8_t& f = m_flags[address & 0xFFF];
        if (bool(f & bit) == on)
            return;
        f = on ? f | bit : f & ~bit;
        count += on ? 1 : -1;
        ++m_version;
    }

    std::array<std::uint8_t, kAddresses> m_flags{};
    int m_breaks = 0;
    int m_watches = 0;
    std::uint64_t m_version = 0;
};

} // namespace kv4
