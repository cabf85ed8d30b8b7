#pragma once

#include <optional>
#include <string>

#include "datapath/Diagram.h"
#include "datapath/Values.h"

namespace kv4 {

// The elements of the diagram as the user points at them: every shape, bus path and signal line
// of the diagram's tables, found by its own geometry, with a Spanish name and, for registers and
// buses, the value it holds.
enum class ElementKind : std::uint8_t { Shape, Bus, Signal, Register };

struct DiagramElement {
    ElementKind kind;
    int index; // into DiagramShapes(), BusPath or SignalLine; unused for Register
    bool operator==(const DiagramElement&) const = default;
};

// The element drawn on top at a point of the diagram: signal lines (drawn last), then bus paths,
// then shapes. Nothing where the point is on the plain background.
std::optional<DiagramElement> ElementAt(Point p);

// The element that a caption names ("Label46" "era" names the "era" line, "Label9" "CP" the CP
// register); nothing for the status texts.
std::optional<DiagramElement> ElementOfLabel(const std::string& labelName);

// The element's Spanish name (Windows-1252), e.g. "RA (registro de direcciones)".
std::string ElementName(const DiagramElement& e);

// The value the element shows, if it is a register or a bus: the field of DatapathValues.
std::optional<ValueField> ElementValue(const DiagramElement& e);

// A value in the register window's base: unsigned decimal, or octal.
std::string ValueInBase(std::uint16_t value, bool decimal);

// The tooltip: the name, then ": " and the value for registers and buses ("sin valor" when there
// is none, "libre" for an idle bus); `active` adds that a line or bus is lit in this cycle.
std::string ElementTip(const DiagramElement& e, const DatapathValues& v, bool decimal, bool active);

} // namespace kv4
