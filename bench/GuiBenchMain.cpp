#include <benchmark/benchmark.h>

#include <QApplication>

#include "GuiBench.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/QtDialogs.h"

namespace kv4 {
namespace {

// main owns the program, so that it goes before the application does.
Program* g_program = nullptr;

} // namespace

Program& program() {
    return *g_program;
}

} // namespace kv4

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on raising windows would bury the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    kv4::InstallFontSubstitutions();
    kv4::QtDialogs dialogs;
    kv4::Program program(dialogs, QApplication::applicationDirPath());
    kv4::g_program = &program;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
