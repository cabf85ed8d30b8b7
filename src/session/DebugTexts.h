#pragma once

#include <cstdint>

#include "exec/RunTexts.h"

namespace kv4 {

// The register window's debugging texts (Windows-1252).
inline constexpr const char* kContinueCaption = "continuar";
inline constexpr const char* kStepBackCaption = "paso atr\xE1s";
inline constexpr const char* kSpeedCaption = "&velocidad (instr./seg.)";
inline constexpr const char* kFullSpeed = "m\xE1xima";
inline constexpr const char* kRunning = "proceso en curso";
inline constexpr const char* kPaused = "proceso en pausa";

// Instructions "continuar" runs at full speed before it looks whether a pause was asked for;
// the run lets the windows react every few milliseconds meanwhile.
inline constexpr std::uint64_t kFullSpeedSlice = 250000;

// The memory view's and the listing's breakpoint commands.
inline constexpr const char* kToggleBreakpoint = "punto de parada\tF9";
inline constexpr const char* kToggleWatch = "parar al escribir\tShift+F9";
// A breakpoint asked for on a listing line without an instruction (a comment, a directive).
inline constexpr const char* kNoInstructionOnLine = "no hay instrucci\xF3n en esta l\xEDnea";

} // namespace kv4
