#include <gtest/gtest.h>

#include "session/StudentCheck.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

using test::TempFolder;

// A program that leaves 5 in A: LD A,#5 then HALT, as the editor holds it.
const std::vector<std::string> kFive{"        LD A,#5;", "        HALT;", "        .END;"};

// Hidden tests are left out whole: not run, not in the header, not in the score.
TEST(StudentCheck, OnlyTheVisibleTestsAreGraded) {
    TempFolder dir;
    writeBytes(dir.file("t.toml"), "[[test]]\nname = \"cinco\"\nregisters = { A = 5 }\n"
                                   "[[test]]\nname = \"oculta\"\nhidden = true\npoints = 7\n"
                                   "registers = { A = 6 }\n");
    const StudentCheck c = CheckSourceProgram(dir.file("t.toml"), "suma", kFive, "suma.kv4");
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.table, "entrega  cinco  puntos\n"
                       "suma     \u2713      1/1\n"
                       "media de la clase: 1,00 de 1\n"
                       "\n"
                       "prueba  superada por\n"
                       "cinco   1 de 1 (100 %)\n");
}

TEST(StudentCheck, WhatCannotBeCheckedSaysWhy) {
    TempFolder dir;
    writeBytes(dir.file("oculta.toml"), "[[test]]\nname = \"a\"\nhidden = true\n");
    EXPECT_EQ(CheckSourceProgram(dir.file("oculta.toml"), "p", kFive, "").error,
              "El archivo de pruebas no tiene ninguna prueba visible.");
    EXPECT_EQ(
        CheckSourceProgram(dir.file("nada.toml"), "p", kFive, "")
            .error.rfind("El archivo de pruebas no sirve:\n" + dir.file("nada.toml") + ": ", 0),
        0u);
    // A program that does not assemble, or an image that cannot be read, is in the table.
    writeBytes(dir.file("t.toml"), "[[test]]\nname = \"a\"\n");
    const StudentCheck bad =
        CheckSourceProgram(dir.file("t.toml"), "p", {"        LD A,/NADA;", "        .END;"}, "");
    EXPECT_EQ(bad.error, "");
    EXPECT_NE(bad.table.find("p: no ensambla: "), std::string::npos) << bad.table;
    const StudentCheck gone = CheckObjectImage(dir.file("t.toml"), "q", dir.file("q.ob4"));
    EXPECT_NE(gone.table.find("q: no ensambla: "), std::string::npos) << gone.table;
}

} // namespace
} // namespace kv4
