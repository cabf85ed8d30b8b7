#pragma once

namespace kv4 {

// What a run, a step and a trace report: the console's caption and the run's end states.
// Texts of the model are Windows-1252.
inline constexpr const char* kConsoleTitle = "Ejecutando...";
inline constexpr const char* kProcessHalted = "proceso detenido";
inline constexpr const char* kProcessInterrupted = "proceso interrumpido";
inline constexpr const char* kOutsideMemory = "direcci\xF3n fuera de memoria";
inline constexpr const char* kOutOfRange = "fuera de rango.";
// "paso atr\xE1s" with nothing left to take back.
inline constexpr const char* kNothingToUndo = "no hay paso anterior";

} // namespace kv4
