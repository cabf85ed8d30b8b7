/*
 * Loads object files into a session that is being stepped. A good image replaces memory and grid,
 * a bad one gives a message, and either way the step history is dropped, since its steps belong to
 * the program from before the load. The question shown after loading is checked byte by byte.
 */
#include <gtest/gtest.h>

#include "files/ObjectFile.h"
#include "session/ObjectSession.h"
#include "session/SessionProgram.h"
#include "session/WholeSession.h"
#include "support/TempFolder.h"

namespace kv4 {
namespace {

// A session in the middle of stepping, with steps to take back.
void StepTwice(WholeSession& w) {
    // A failed ASSERT ends just this helper, not the test that called it.
    ASSERT_TRUE(w.assemble(kCountdown).succeeded());
    w.session.debugger.begin(w.s, 10);
    w.session.debugger.step(w.s);
    w.session.debugger.step(w.s);
    ASSERT_FALSE(w.session.debugger.history.empty());
}

TEST(ObjectSession, AnImageReplacesMemoryAndGridAndNothingIsLeftToTakeBack) {
    test::TempFolder dir;
    ObjectRecord record{};
    // Octal, so the grid's octal column can be compared digit for digit.
    record[7] = 01234;
    record[100] = 65535;
    const std::string path = (dir.path() / "imagen.ob4").string();
    ASSERT_TRUE(writeBytes(path, ObjectImageBytes(record)));

    WholeSession w;
    StepTwice(w);
    ASSERT_TRUE(LoadObjectIntoSession(w.session, path));
    EXPECT_EQ(w.s.MP[7], 01234);
    // The record is 0 here, where the countdown had its first instruction.
    EXPECT_EQ(w.s.MP[10], 0) << "the program assembled before is gone";
    EXPECT_EQ(w.grid.cellAt(MemoryGrid::kOctal, 7), "1234");
    EXPECT_TRUE(w.session.debugger.history.empty());
    EXPECT_FALSE(w.session.debugger.back(w.s, nullptr));
}

TEST(ObjectSession, AFailedReadSaysWhyAndStillForgetsTheSteps) {
    test::TempFolder dir;
    const std::string shortFile = (dir.path() / "corto.ob4").string();
    ASSERT_TRUE(writeBytes(shortFile, "abc"));
    // Two ways to fail: a file of three bytes, too short for an image, and a path with no file.
    for (const std::string& path : {shortFile, (dir.path() / "no.ob4").string()}) {
        SCOPED_TRACE(path);
        WholeSession w;
        StepTwice(w);
        const FileStatus read = LoadObjectIntoSession(w.session, path);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.message.empty());
        EXPECT_TRUE(w.session.debugger.history.empty());
    }
}

TEST(ObjectSession, TheQuestionNamesTheFile) {
    EXPECT_EQ(ObjectLoadedQuestionText("cuenta.ob4"),
              "      Programa Objeto cuenta.ob4 cargado con \xC3\xA9xito\n"
              "       en la MP de KORVALE+i4.\n\n      \xC2\xBF Desea continuar ?");
    // The ñ takes two bytes in UTF-8, and both must come through unchanged.
    EXPECT_NE(ObjectLoadedQuestionText("a\xC3\xB1o.ob4").find(" a\xC3\xB1o.ob4 cargado"),
              std::string::npos)
        << "a name is kept in its own bytes";
}

} // namespace
} // namespace kv4
