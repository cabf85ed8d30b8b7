#pragma once

#include <string>
#include <vector>

#include "datapath/Values.h"

namespace kv4 {

// The rows of the datapath's "valores" panel, top to bottom, as every front end shows them: the
// registers, the RI fields and instruction text after RI, the word at RA (its caption "TECL" or
// "PANT" when RA names them), the buses, the ALU output and the two counters. Texts are
// Windows-1252; a value that is not there is an empty text.
struct ValuesRow {
    const char* name;    // the row's own name, "ValueA" ... "ValueCounter"
    std::string caption; // "A", "MP[RA]", "BUS DATOS", ...; empty for the two RI rows
    std::string text;
    bool emphasised = false; // changed by the last cycle: bold red
};

std::vector<ValuesRow> ValuesPanelRows(const DatapathValues& v, ValueFields changed, bool decimal);

// "001 0 0 0 001010": CO, R, I, J and CD as the RI boxes split them.
std::string RiFieldBits(std::uint16_t ri);

} // namespace kv4
