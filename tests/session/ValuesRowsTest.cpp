/*
 * Feeds hand-made DatapathValues to ValuesPanelRows and checks the rows it returns: their order
 * and captions, their texts in decimal and octal, and which are emphasised. The order is checked
 * on the returned vector itself, while the text checks go through ByName, which finds a row by
 * name but forgets its place.
 */
#include <gtest/gtest.h>

#include <map>

#include "session/ValuesRows.h"

namespace kv4 {
namespace {

// A repeated name keeps its first row, and at() on a name without a row throws, which fails the
// test.
std::map<std::string, ValuesRow> ByName(const std::vector<ValuesRow>& rows) {
    std::map<std::string, ValuesRow> out;
    for (const ValuesRow& r : rows)
        out.emplace(r.name, r);
    return out;
}

TEST(ValuesRows, RowsInThePanelsOrderWithTheirCaptions) {
    const auto rows = ValuesPanelRows(DatapathValues{}, 0, true);
    std::vector<std::string> names, captions;
    for (const ValuesRow& r : rows) {
        names.push_back(r.name);
        captions.push_back(r.caption);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ValueA", "ValueX", "ValueCP", "ValueRA", "ValueRI",
                                               "ValueRIBits", "ValueRIText", "ValueZ", "ValueEI",
                                               "ValueWord", "ValueDatos", "ValueDir", "ValueDirint",
                                               "ValueAlu", "ValueCycle", "ValueCounter"}));
    EXPECT_EQ(captions, (std::vector<std::string>{"A", "X", "CP", "RA", "RI", "", "", "Z", "EI",
                                                  "MP[RA]", "BUS DATOS", "BUS DIRECCIONES",
                                                  "BUS DIRECCIONES INTERNO", "salida de la ALU",
                                                  "ciclo mostrado", "contador de ciclos"}));
}

// A value that is not there is an empty row; RI is split as its boxes split it; octal has four
// digits; the word's caption names TECL and PANT when RA does.
TEST(ValuesRows, TextsInEitherBaseAndTheWordsCaption) {
    DatapathValues v;
    v.A = 65535;
    // 01012 octal is 512 + 8 + 2 = 522. In twelve bits it is 001000001010, split 3-1-1-1-6: CO
    // 001, register 0, two mode bits 0, and CD 001010, which is the 10 of LD A,/10.
    v.RI = 01012;
    v.RIText = "LD A,/10";
    v.RA = 4093;
    v.Word = 7;
    v.Datos = 8;
    const auto decimal = ByName(ValuesPanelRows(v, 0, true));
    EXPECT_EQ(decimal.at("ValueA").text, "65535");
    EXPECT_EQ(decimal.at("ValueRI").text, "522");
    EXPECT_EQ(decimal.at("ValueRIBits").text, "001 0 0 0 001010");
    EXPECT_EQ(decimal.at("ValueRIText").text, "LD A,/10");
    EXPECT_EQ(decimal.at("ValueWord").caption, "TECL");
    // Dir and Alu were not set above, so their rows are still there but hold no text.
    EXPECT_EQ(decimal.at("ValueDir").text, "");
    EXPECT_EQ(decimal.at("ValueAlu").text, "");
    const auto octal = ByName(ValuesPanelRows(v, 0, false));
    EXPECT_EQ(octal.at("ValueRI").text, "1012");
    EXPECT_EQ(octal.at("ValueDatos").text, "0010");
    v.RA = 4095;
    EXPECT_EQ(ByName(ValuesPanelRows(v, 0, true)).at("ValueWord").caption, "PANT");
    // 4094 lies between the two special addresses and gets the ordinary caption.
    v.RA = 4094;
    EXPECT_EQ(ByName(ValuesPanelRows(v, 0, true)).at("ValueWord").caption, "MP[RA]");
}

// What the cycle changed is emphasised, RI with its two rows, but never the counters.
TEST(ValuesRows, ChangedFieldsAreEmphasisedButNotTheCounters) {
    DatapathValues v;
    v.RI = 5;
    // Dir has no value here yet must be emphasised: the mask decides, not the content. Cycle and
    // Counter are in the mask to show that they are ignored.
    const ValueFields changed = Bit(ValueField::RI) | Bit(ValueField::Dir) |
                                Bit(ValueField::Cycle) | Bit(ValueField::Counter);
    for (const ValuesRow& r : ValuesPanelRows(v, changed, true)) {
        const std::string name = r.name;
        const bool expected = name == "ValueRI" || name == "ValueRIBits" || name == "ValueRIText" ||
                              name == "ValueDir";
        EXPECT_EQ(r.emphasised, expected) << name;
    }
}

} // namespace
} // namespace kv4
