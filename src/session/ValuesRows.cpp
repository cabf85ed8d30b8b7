/*
 * Builds the text of the values panel from one snapshot of the datapath and the set of fields
 * changed. It keeps no state: each call makes the full list again, with absent values as empty
 * texts, so the rows keep their number and order.
 */
#include "session/ValuesRows.h"

#include "core/MachineState.h"
#include "core/TextForms.h"
#include "datapath/Elements.h"

namespace kv4 {

std::string RiFieldBits(std::uint16_t ri) {
    // Cuts by position, so the text needs its twelve digits: 522 gives "001000001010", shown as
    // "001 0 0 0 001010".
    const std::string bits = BinaryText(ri);
    return bits.substr(0, 3) + ' ' + bits.substr(3, 1) + ' ' + bits.substr(4, 1) + ' ' +
           bits.substr(5, 1) + ' ' + bits.substr(6);
}

std::vector<ValuesRow> ValuesPanelRows(const DatapathValues& v, ValueFields changed, bool decimal) {
    // Zero is a value and is shown; an empty text means there is none.
    auto number = [&](std::optional<std::uint16_t> n) {
        return n ? ValueInBase(*n, decimal) : std::string();
    };
    const bool riChanged = Has(changed, ValueField::RI);
    const char* wordCaption = "MP[RA]";
    // With no RA both comparisons are false and the caption stays "MP[RA]".
    if (v.RA == kTeclAddress)
        wordCaption = "TECL";
    else if (v.RA == kPantAddress)
        wordCaption = "PANT";
    using F = ValueField;
    // Z, EI and the counters skip `number`, so the choice of base does not alter them.
    return {
        {"ValueA", "A", number(v.A), Has(changed, F::A)},
        {"ValueX", "X", number(v.X), Has(changed, F::X)},
        {"ValueCP", "CP", number(v.CP), Has(changed, F::CP)},
        {"ValueRA", "RA", number(v.RA), Has(changed, F::RA)},
        {"ValueRI", "RI", number(v.RI), riChanged},
        {"ValueRIBits", "", v.RI ? RiFieldBits(*v.RI) : std::string(), riChanged},
        {"ValueRIText", "", v.RIText, riChanged},
        {"ValueZ", "Z", std::to_string(v.Z), Has(changed, F::Z)},
        {"ValueEI", "EI", std::to_string(v.EI), Has(changed, F::EI)},
        {"ValueWord", wordCaption, number(v.Word), Has(changed, F::Word)},
        {"ValueDatos", "BUS DATOS", number(v.Datos), Has(changed, F::Datos)},
        {"ValueDir", "BUS DIRECCIONES", number(v.Dir), Has(changed, F::Dir)},
        {"ValueDirint", "BUS DIRECCIONES INTERNO", number(v.Dirint), Has(changed, F::Dirint)},
        {"ValueAlu", "salida de la ALU", number(v.Alu), Has(changed, F::Alu)},
        // The counters move at every click: they are never emphasised.
        {"ValueCycle", "ciclo mostrado", std::to_string(v.Cycle), false},
        {"ValueCounter", "contador de ciclos", std::to_string(v.Counter), false},
    };
}

} // namespace kv4
