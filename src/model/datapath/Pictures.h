#pragma once

#include <cstdint>
#include <vector>

#include "datapath/Diagram.h"

namespace kv4 {

// The pictures of the register-transfer cycles: which signal lines and bus paths one cycle
// lights in red, and what else it changes in the window.
enum class Picture : std::uint8_t {
    FetchIncrement,
    FetchRead,
    FetchDecode,
    AddrStart,
    PointerIn,
    AddrTransfer,
    PointerTransfer,
    IndexIn,
    AddrSum,
    LoadRA,
    MemoryRead,
    MemoryWrite,
    ZeroLines,
    LoadCP,
    AluTransfer,
    AluAdd,
    AluSub,
    RegisterOut,
    RegisterLoad,
    StoreOut,
    ImmediateIn,
    HaltCycle,
    EnableCycle,
    DisableCycle,
    NextAddress,
    Inhibited,
    SaveCPOut,
    Const63,
    Const4000,
};

enum class PictureEffect : std::uint8_t {
    None,
    ClearRequest,  // the second fetch cycle drops a pending request
    InterruptsOn,  // "U E\S" caption green
    InterruptsOff, // "U E\S" caption red
    Inhibit,       // sequencer block silver, "SECUENCIADOR" red
    ClearLabel37,
};

struct PictureSpec {
    const char* name;
    // Lines and paths for register A; pictures that name no register use these for X as well.
    std::vector<SignalLine> lines;
    std::vector<BusPath> paths;
    std::vector<SignalLine> linesX;
    std::vector<BusPath> pathsX;
    const char* status; // new Label60 text, Windows-1252; nullptr leaves it as it is
    PictureEffect effect;
};

const PictureSpec& PictureOf(Picture p);
const char* PictureName(Picture p);

// Red lines (1 pixel) and paths (6 pixels) of a picture for the register that RegIsA names.
const std::vector<SignalLine>& PictureLines(Picture p, bool regIsA);
const std::vector<BusPath>& PicturePaths(Picture p, bool regIsA);

// Status texts, Windows-1252.
inline constexpr const char* kStatusFetch = "busqueda";
inline constexpr const char* kStatusExecute = "ejecuci\xF3n";
inline constexpr const char* kStatusInhibited = "secuenciador inivido";
inline constexpr const char* kStatusAttention = "habilita rutina atenci\xF3n de perif\xE9rico";
inline constexpr const char* kStatusKeyboardRequest = "solicita atenci\xF3n de teclado";
inline constexpr const char* kStatusScreenRequest = "solicita atenci\xF3n de pantalla";
// CP past main memory: no word there to execute.
inline constexpr const char* kStatusOutsideMemory = "direcci\xF3n fuera de memoria";

} // namespace kv4
