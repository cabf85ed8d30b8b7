/*
 * Feeds small assembly sources to the assembler and pins what each run reports and what it leaves
 * in memory. One table drives two tests, for the message itself and for the line number that goes
 * with it. The other tests cover effects and texts outside the table: a first-pass error stores
 * nothing, while a second-pass error still stores the words that fit. Sources run on a Bench,
 * which joins assembler, machine state and memory grid; the tables take a new one for each row,
 * while some other tests reuse theirs on purpose.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AsmTestSupport.h"

namespace kv4 {
namespace {

using test::Bench;

// Marks a source that must assemble. A successful run has a message of its own, so this one is
// recognised by its first character and is not compared with the outcome.
constexpr const char* kAccepted = "";

// Source text -> the one message the run shows ("" when it assembles). Expected texts are
// written out letter for letter on purpose.
struct Case {
    std::string source;
    // Spacing and the final period are part of the expectation: an invalid instruction value ends
    // in "1." and an invalid word value in "1" alone, so tidying these strings would break the
    // match.
    const char* message;
};

// Pads lines to an exact width for the cases around column 80. "LD A,/5" takes 7 columns, so
// blanks(73) reaches column 80 and ends the statement, while blanks(72) stops at 79 and the
// missing «;» is reported.
std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

const Case kCases[] = {
    // Empty lines, and the line after the last one when «.END» is missing.
    {"", " L\xEDnea  1  nula. Eliminarla."},
    {"HALT;\n\n.END;", " L\xEDnea  2  nula. Eliminarla."},
    {"; a\n; b\n; c\n\nHALT;\n.END;", " L\xEDnea  4  nula. Eliminarla."},
    {"; a\nHALT;\nLD A,#1;", " L\xEDnea  4  nula. Eliminarla."},

    // An item that starts with neither «;», a blank, «.» nor a letter.
    {"   ", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"\t", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"HALT", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"5: HALT;\n.END;", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"_X: HALT;\n.END;", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"\xE9: HALT;\n.END;", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"HALT;\nLD A,#1; ok\n#", "  S\xEDmbolo desconocido en L\xEDnea  3 ."},
    // Blanks that reach column 80 outside a statement.
    {blanks(80), "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {"L:" + blanks(78), "  S\xEDmbolo desconocido en L\xEDnea  1 ."},

    // A one-letter word followed by something other than a name character, blank or «:».
    {"X;", " S\xEDmbolo incorrecto en L\xEDnea  1."},
    {"V.DATA 5;", " S\xEDmbolo incorrecto en L\xEDnea  1."},
    {"LD A,#1;\nX;\nLD B,/5;", " S\xEDmbolo incorrecto en L\xEDnea  2."},

    {"NOP ;", " Sint\xE1xis incorrecta en L\xEDnea  1."},
    {"N X .EQU 1;", " Sint\xE1xis incorrecta en L\xEDnea  1."},
    {"SUB A,5;", " Sint\xE1xis incorrecta en L\xEDnea  1."},
    {"SUB A, #5;", " Sint\xE1xis incorrecta en L\xEDnea  1."},

    {"HALT;\nHALT;\n.END;", " Instrucci\xF3n \" HALT \" repetida en L\xEDnea  2."},

    {"ST /5;", " Registro inv\xE1lido en L\xEDnea  1."},
    {"LD B,/5;", " Registro inv\xE1lido en L\xEDnea  1."},
    {"ADD  ,/5;", " Registro inv\xE1lido en L\xEDnea  1."},

    {"LD A ,/5;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A, #5;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,/T(.X);", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,(/5 );", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,(/5;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,(/T ;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"BR A,/5;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,5;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,/;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"LD A,/ABCDEFGHI;", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},
    {"BZ (5);", " Sint\xE1xis de instrucci\xF3n incorrecta en L\xEDnea  1."},

    {"LD A,#64;", " Valor inv\xE1lido en L\xEDnea  1."},
    {"LD A,#-1;", " Valor inv\xE1lido en L\xEDnea  1."},
    {"LD A,#a;", " Valor inv\xE1lido en L\xEDnea  1."},
    {"LD A,#", " Valor inv\xE1lido en L\xEDnea  1."},
    {"LD A,/5(.X);", " Valor inv\xE1lido en L\xEDnea  1."},
    {"LD A,/123;", " Valor inv\xE1lido en L\xEDnea  1."},
    {"K .EQU 64;", " Valor inv\xE1lido en L\xEDnea  1."},

    // Word values: no period after the number.
    {"VAL .DATA 4096;", " Valor inv\xE1lido en L\xEDnea  1"},
    {"VAL .DATA 12345;", " Valor inv\xE1lido en L\xEDnea  1"},
    {"VAL .DATA   7;", " Valor inv\xE1lido en L\xEDnea  1"},
    {"VAL .DATA -5;", " Valor inv\xE1lido en L\xEDnea  1"},
    {".ORG 4096;", " Valor inv\xE1lido en L\xEDnea  1"},
    {".ORG 10);", " Valor inv\xE1lido en L\xEDnea  1"},
    {".SUBR 99999;", " Valor inv\xE1lido en L\xEDnea  1"},

    {"HALT x;", " Se espera \" ; \" en L\xEDnea  1."},
    {"HALT     ", " Se espera \" ; \" en L\xEDnea  1."},
    {"R .RESW 3;", " Se espera \" ; \" en L\xEDnea  1."},
    {"LD A,/5 (.Y);", " Se espera \" ; \" en L\xEDnea  1."},
    {".ORG ABCDEFGHI;", " Se espera \" ; \" en L\xEDnea  1."},

    {".DATA 5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},
    {"VAL.DATA 5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},
    {".ORG;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},
    {".ORG #5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},
    {"HALT;\n.ENDX;", " Directiva de Ensamblador incorrecta en L\xEDnea  2."},
    {".SUBR;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},
    {".SUBR X;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},
    {".SUBR 5;\n.FINSUBRX;", " Directiva de Ensamblador incorrecta en L\xEDnea  2."},
    {".equ 5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1."},

    {".ORG 10;\n.ORG 10;", "  Directiva \" .ORG \" repetida en L\xEDnea  2."},
    {".FINSUBR;", " Directiva de Ensamblador inv\xE1lida en L\xEDnea  1."},
    {".SUBR 40;\n.SUBR 50;", " Se espera \".FINSUBR \"."},
    {".END;", " Falta instrucci\xF3n \" HALT \"."},
    {"LD A,#1;\n.END;", " Falta instrucci\xF3n \" HALT \"."},

    // Symbol directives: no period after the number.
    {"K .EQU X;", " Directiva de Ensamblador incorrecta en L\xEDnea  1"},
    {"K .EQUX 5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1"},
    {"K .FOO;", " Directiva de Ensamblador incorrecta en L\xEDnea  1"},
    {"R .RESWX;", " Directiva de Ensamblador incorrecta en L\xEDnea  1"},
    {"V .DATA5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1"},
    {"V .ORG 5;", " Directiva de Ensamblador incorrecta en L\xEDnea  1"},

    {"A .EQU 1;\nA .DATA 2;\nHALT;\n.END;", " S\xEDmbolo repetido en L\xEDnea  2."},
    {"L: HALT;\nL .RESW;\n.END;", " S\xEDmbolo repetido en L\xEDnea  2."},
    {"l .EQU 1;\nL .EQU 2;", " S\xEDmbolo repetido en L\xEDnea  2."},

    // Second pass.
    {".ORG INICIO;\nHALT;\n.END;", " Referencia a simbolo sin declarar en L\xEDnea 1."},
    {"; a\n; b\n.ORG NADA;\nBR /OTRO;\nHALT;\n.END;",
     " Referencia a simbolo sin declarar en L\xEDnea 1."},
    {"HALT;\nBR /NADA;\n.END;", " Referencia a simbolo sin declarar en L\xEDnea  2."},
    {"LD A,/_T;\nHALT;\n.END;", " Referencia a simbolo sin declarar en L\xEDnea  1."},
    {".ORG 64;\nL: BR /L;\nHALT;\n.END;",
     " Etiqueta inv\xE1lida en L\xEDnea  2.\r  Asume un valor incorrecto."},
    {".ORG 10;\nBR /L;\nHALT;\n.SUBR 100;\nL: HALT2;\n.FINSUBR;\n.END;",
     " Etiqueta inv\xE1lida en L\xEDnea  2.\r  Asume un valor incorrecto."},
    // Data after a label moves the origin below it: the label's value would be negative.
    {".ORG 0;\nL: EI;\nA .DATA 1;\nB .DATA 2;\n.SUBR 40;\nBR /L;\nHALT;\n.FINSUBR;\n.END;",
     " Etiqueta inv\xE1lida en L\xEDnea  6.\r  Asume un valor incorrecto."},
    {".ORG 4095;\nHALT;\n.END;", " Direcci\xF3n fuera de memoria en L\xEDnea  2."},
    {".SUBR 4091;\nDI;\nHALT;\n.FINSUBR;\n.END;", " Direcci\xF3n fuera de memoria en L\xEDnea  3."},
    {".ORG 1;\nHALT;\nN .DATA 5;\nM .DATA 6;\n.END;", " Direcci\xF3n ya ocupada en L\xEDnea  3."},
    {"EI;\n.SUBR 0;\nHALT;\n.FINSUBR;\n.END;", " Direcci\xF3n ya ocupada en L\xEDnea  3."},
    // The first error of the pass wins, whichever kind it is.
    {"BR /NADA;\n.ORG 64;\nL: BR /L;\nHALT;\n.END;",
     " Referencia a simbolo sin declarar en L\xEDnea  1."},

    // Accepted forms.
    {"hAlT;\n.END;", kAccepted},
    {"STOP: HALT;\nBR /STOP;\n.END;", kAccepted},
    {"LD A,#5;\nLD X,# 5;\nSUB A,#  5;\nLD A,#+7;\nLD A,#$9;\nHALT;\n.END;", kAccepted},
    {"LD A,/5 (.X);\nLD A,(/5)(.X);\nLD A,(/5) (.X);\nLD A,  /5;\nHALT;\n.END;", kAccepted},
    {"T .EQU 1;\nLD A,/T (.X);\nld a,/t (.x);\nLD A,(/T);\nHALT;\n.END;", kAccepted},
    {"BR /FIN;\nBZ (/RET);\nRET .RESW;\nFIN: HALT;\n.END;", kAccepted},
    {"EI;\nDI ;\nHALT;\n.END;", kAccepted},
    {"HALTX;\nNOP;\nHALT;\n.END;", kAccepted},
    {"A: B: HALT;\nBR /A;\nBR /B;\n.END;", kAccepted},
    {"ABCDEFGHI: HALT;\nBR /I;\n.END;", kAccepted},
    {"VAL .DATA 4095;\nV2 .DATA  7;\nK .EQU 63;\nR .RESW;\nR2 .RESW ;\nHALT;\n.END;", kAccepted},
    {".SUBR 40;\n.FINSUBR;\nHALT;\n.END;", kAccepted},
    {".ORG INICIO;\nINICIO: HALT;\n.END;", kAccepted},
    {"L: L: LL;\nHALT;\n.END;", kAccepted},
    {"LD\tA,#5;\t; tabs are blanks\nHALT\t;\n.END\t;", kAccepted},
    {"HALT;\n.END;\nanything at all \xE9\n\n", kAccepted},
    {"; a comment with anything: 5 # \xE9 ;;\n   ;\nHALT;\n.END;", kAccepted},
    // Blanks to column 80 end a statement; a «;» after column 80 is not seen.
    {"HALT" + blanks(76) + "\n.END;", kAccepted},
    {"HALT" + blanks(76) + ";\n.END;", kAccepted},
    {"HALT" + blanks(75) + "\n.END;", " Se espera \" ; \" en L\xEDnea  1."},
    {"LD A,/5" + blanks(73) + "\nHALT;\n.END;", kAccepted},
    {"LD A,/5" + blanks(72) + "\nHALT;\n.END;", " Se espera \" ; \" en L\xEDnea  1."},
    {blanks(76) + "HALT;\n.END;", "  S\xEDmbolo desconocido en L\xEDnea  1 ."},
    {".END;\n", " Falta instrucci\xF3n \" HALT \"."},
};

// A new Bench for each row keeps symbols and memory of one source from affecting the next. The
// failing branch asks for Result::Error by name because a run can also stop with LineLimit, which
// shows no message.
TEST(Diagnostics, EverySourceShowsItsOneMessage) {
    for (const Case& c : kCases) {
        Bench b;
        const AssemblyOutcome out = b.assemble(c.source);
        if (*c.message == '\0') {
            EXPECT_TRUE(out.succeeded()) << "source:\n" << c.source << "\nmessage: " << out.message;
        } else {
            EXPECT_EQ(out.result, AssemblyOutcome::Result::Error) << c.source;
            EXPECT_EQ(out.message, c.message) << "source:\n" << c.source;
        }
    }
}

// The editor marks the line a message names: the outcome carries the number the text shows.
TEST(Diagnostics, TheOutcomeNamesTheLineItsMessageNames) {
    for (const Case& c : kCases) {
        if (*c.message == '\0')
            continue;
        Bench b;
        const AssemblyOutcome out = b.assemble(c.source);
        const std::string text = out.message;
        const std::size_t at = text.find("L\xEDnea");
        // The word takes 5 bytes, as its accented letter is the single byte ED, so + 6 steps over
        // it and one space. atoi skips a second space and stops at the period. A message that
        // names no line, such as the one for a missing HALT, must come with errorLine 0.
        const int shown = at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 6);
        EXPECT_EQ(out.errorLine, shown) << text;
    }
}

// Memory and start address begin at 1234 and 77, so a reset to zero would show as well as a stored
// word. The sources fail on a wrong symbol, a missing HALT and a missing .END, each after valid
// instructions that could have been stored. They share one Bench, so the values must survive all
// three runs.
TEST(Diagnostics, FirstPassErrorsLeaveMemoryAndStartAddressAlone) {
    Bench b;
    b.state.StartAddress = 77;
    b.state.MP[0] = 1234;
    const auto before = b.state.MP;
    // Both sources with .ORG 5 would put their first word, LD A,#1, in this cell.
    const std::string grid5 = b.grid.cellAt(MemoryGrid::kOctal, 5);
    for (const char* source : {".ORG 5;\nLD A,#1;\nHALT;\nX;\n.END;", ".ORG 5;\nLD A,#1;\n.END;",
                               "LD A,#1;\nHALT;\nLD A,#2;"}) {
        const AssemblyOutcome out = b.assemble(source);
        EXPECT_EQ(out.result, AssemblyOutcome::Result::Error) << source;
        EXPECT_EQ(b.state.MP, before) << source;
        EXPECT_EQ(b.state.StartAddress, 77) << source;
        EXPECT_EQ(b.grid.cellAt(MemoryGrid::kOctal, 5), grid5) << source;
    }
}

TEST(Diagnostics, SecondPassErrorsStillStoreEveryWord) {
    Bench b;
    const AssemblyOutcome out =
        b.assemble(".ORG 64;\nL: BR /L;\nBR /NADA;\nLD A,#7;\nHALT;\n.END;");
    ASSERT_EQ(out.result, AssemblyOutcome::Result::Error);
    EXPECT_EQ(b.state.StartAddress, 64);
    // Undeclared symbols and labels out of range store CD 0.
    EXPECT_EQ(b.state.MP[64], 1536);
    EXPECT_EQ(b.state.MP[65], 1536);
    EXPECT_EQ(b.state.MP[66], 2567);
    EXPECT_EQ(b.state.MP[67], 3584);
    EXPECT_EQ(b.grid.cellAt(MemoryGrid::kOctal, 66), "5007");
}

// The run with .ORG 30 comes first so that an origin left over from it would show. The second run
// fails, but still stores LD A,#1 at 0 (2561, octal 5001) and HALT at 1.
TEST(Diagnostics, UndeclaredOriginPutsTheCodeAtZero) {
    Bench b;
    b.assemble(".ORG 30;\nHALT;\n.END;");
    const AssemblyOutcome out = b.assemble(".ORG NADA;\nLD A,#1;\nHALT;\n.END;");
    EXPECT_EQ(out.result, AssemblyOutcome::Result::Error);
    EXPECT_EQ(b.state.StartAddress, 0);
    EXPECT_EQ(b.assembler.codeOrigin(), 0);
    EXPECT_EQ(b.state.MP[0], 2561);
    EXPECT_EQ(b.state.MP[1], 3584);
}

TEST(Diagnostics, NothingOutsideMemoryIsWritten) {
    Bench b;
    const AssemblyOutcome out = b.assemble(".SUBR 4090;\nLD A,#1;\nLD A,#2;\nLD A,#3;\nLD "
                                           "A,#4;\nLD A,#5;\n.FINSUBR;\nHALT;\n.END;");
    EXPECT_EQ(out.message, " Direcci\xF3n fuera de memoria en L\xEDnea  4.");
    EXPECT_EQ(b.state.MP[4090], 2561);
    EXPECT_EQ(b.state.MP[4091], 2562);
    const AssemblyRecordList& r = b.assembler.records();
    EXPECT_FALSE(r[3].Placement.has_value());
    EXPECT_FALSE(r[5].Placement.has_value());
}

TEST(Diagnostics, AHundredLinesWithoutEndShowNothingAndStoreNothing) {
    std::string source;
    for (int i = 0; i < 100; ++i)
        source += i == 0 ? "HALT;\n" : "; comment\n";
    Bench b;
    const auto before = b.state.MP;
    AssemblyOutcome out = b.assemble(source + ".END;");
    EXPECT_EQ(out.result, AssemblyOutcome::Result::LineLimit);
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(b.state.MP, before);

    // The 101st line is never looked at, not even when it is empty.
    out = b.assemble(source);
    EXPECT_EQ(out.result, AssemblyOutcome::Result::LineLimit);
}

// The path is read as UTF-8 and its last part is shown in Windows-1252, one byte for each
// character: C3 B1 becomes F1, while a character without such a byte, or a stray byte, becomes one
// '?'. Without a path the name is left out and the blanks around it stay.
TEST(Diagnostics, SuccessNamesTheFileWithoutItsDirectories) {
    struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"", "      Programa Fuente \r       ensamblado con \xE9xito."},
        {"/home/ana/suma.kv4", "      Programa Fuente suma.kv4\r       ensamblado con \xE9xito."},
        {"/home/ana/a\xC3\xB1o.kv4",
         "      Programa Fuente a\xF1o.kv4\r       ensamblado con \xE9xito."},
        {"/tmp/\xE4\xB8\xAD.kv4", "      Programa Fuente ?.kv4\r       ensamblado con \xE9xito."},
        {"/tmp/raw\xFF.kv4", "      Programa Fuente raw?.kv4\r       ensamblado con \xE9xito."},
    };
    for (const auto& c : cases) {
        Bench b;
        const AssemblyOutcome out = b.assemble("HALT;\n.END;", c.path);
        EXPECT_TRUE(out.succeeded());
        EXPECT_EQ(out.message, c.message) << c.path;
    }
}

} // namespace
} // namespace kv4
