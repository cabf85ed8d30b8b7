/*
 * Checks the Spanish texts offered when unsaved source is found: the question with file name and
 * local time, the note on text that was cut, and the question about a damaged file. Expected times
 * are built through the local clock, so the results do not depend on the time zone of the machine
 * running them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>

#include "session/RecoveryTexts.h"

namespace kv4 {
namespace {

// Seconds since 1970 of a local day and time.
std::int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // tm counts years from 1900 and months from 0: March 2026 is 126 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Negative lets mktime work out whether summer time applies on that day; a fixed 0 could shift
    // the hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

const std::string kFound = "Se encontr\xC3\xB3 un programa fuente sin guardar: \"  ";
const std::string kAsk = ". \xC2\xBF Recuperarlo ? ";

TEST(RecoveryTexts, TheQuestionNamesTheFileWithoutItsFolderAndTheLocalTime) {
    const std::int64_t at = LocalTime(2026, 3, 9, 8, 5);
    EXPECT_EQ(RecoveryQuestionText({"/home/ana/prueba.kv4", {}, at}),
              kFound + "prueba.kv4  \", del 09/03/2026 a las 08:05" + kAsk);
    EXPECT_EQ(RecoveryQuestionText({"", {}, at}),
              kFound + "Sin T\xC3\xADtulo  \", del 09/03/2026 a las 08:05" + kAsk);
    // Eight bytes for seven letters, as the ñ takes two.
    EXPECT_EQ(RecoveryQuestionText({"a\xC3\xB1o.kv4", {}, at}).substr(kFound.size(), 8),
              "a\xC3\xB1o.kv4");
}

TEST(RecoveryTexts, ATimeNoClockGivesIsLeftOut) {
    // Besides the limits of the type, 2^50 seconds is some 35 million years: it fits the integer
    // but gives no date worth showing, so the whole date part is dropped.
    for (const std::int64_t impossible :
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
          std::int64_t(1) << 50, -(std::int64_t(1) << 50)})
        EXPECT_EQ(RecoveryQuestionText({"/home/ana/prueba.kv4", {}, impossible}),
                  kFound + "prueba.kv4  \"" + kAsk)
            << impossible;
    // The earliest and the latest shown whole.
    EXPECT_NE(RecoveryQuestionText({"", {}, 0}).find(" a las "), std::string::npos);
    EXPECT_NE(RecoveryQuestionText({"", {}, LocalTime(9999, 12, 30, 12, 0)})
                  .find(", del 30/12/9999 a las 12:00."),
              std::string::npos);
}

TEST(RecoveryTexts, TheCutNoteAndTheDamagedFilesQuestion) {
    RecoveredSource cut{"x.kv4", std::string(10, 'a'), 0};
    // The note takes its first number from the length of the kept text, 10, and its second from
    // this count.
    cut.textLeftOut = 2500;
    EXPECT_EQ(RecoveryCutNote(cut),
              "S\xC3\xB3lo se recuperaron los primeros 10 bytes del programa fuente; los 2500 "
              "bytes siguientes no caben en el editor y no se recuperaron.");
    // Here the whole path is shown, unlike in the recovery question, which drops the folder.
    EXPECT_EQ(DamagedRecoveryQuestionText("/estado/fuente-1-1-1.recovery"),
              "El archivo de recuperaci\xC3\xB3n \"  /estado/fuente-1-1-1.recovery  \" est\xC3\xA1 "
              "da\xC3\xB1"
              "ado y no se puede recuperar. \xC2\xBF Borrarlo ? ");
}

} // namespace
} // namespace kv4
