#include "session/RecoveryTexts.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace kv4 {

std::string RecoveryQuestionText(const RecoveredSource& source) {
    std::string name = "Sin T\xC3\xADtulo";
    if (!source.fileName.empty()) {
        // "/tmp/suma.txt" is shown as "suma.txt"; a name without a slash is shown whole.
        const std::size_t slash = source.fileName.rfind('/');
        name = slash == std::string::npos ? source.fileName : source.fileName.substr(slash + 1);
    }
    std::string text = "Se encontr\xC3\xB3 un programa fuente sin guardar: \"  " + name + "  \"";
    // A time no clock gives (a damaged or hand-made file) is left out rather than shown empty.
    std::tm local{};
    // The range is tested on the stored value, because the cast below could change one that time_t
    // cannot hold.
    const bool fits = source.savedAt >= std::numeric_limits<std::time_t>::min() &&
                      source.savedAt <= std::numeric_limits<std::time_t>::max();
    const auto when = static_cast<std::time_t>(source.savedAt);
    // localtime_r returns null when it cannot convert the time. tm_year counts from 1900, and the
    // upper bound of 9999 keeps the year to four digits.
    if (fits && ::localtime_r(&when, &local) && local.tm_year + 1900 >= 1 &&
        local.tm_year + 1900 <= 9999) {
        char day[64];
        std::snprintf(day, sizeof day, ", del %02d/%02d/%04d a las %02d:%02d", local.tm_mday,
                      local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
        text += day;
    }
    return text + ". \xC2\xBF Recuperarlo ? ";
}

std::string RecoveryCutNote(const RecoveredSource& source) {
    return "S\xC3\xB3lo se recuperaron los primeros " + std::to_string(source.text.size()) +
           " bytes del programa fuente; los " + std::to_string(source.textLeftOut) +
           " bytes siguientes no caben en el editor y no se recuperaron.";
}

std::string DamagedRecoveryQuestionText(std::string_view path) {
    std::string text = "El archivo de recuperaci\xC3\xB3n \"  ";
    text += path;
    // The literal is split after \xB1 because 'a' and 'd' are hexadecimal digits and would be read
    // as part of the escape.
    return text + "  \" est\xC3\xA1 da\xC3\xB1"
                  "ado y no se puede recuperar. \xC2\xBF Borrarlo ? ";
}

} // namespace kv4
