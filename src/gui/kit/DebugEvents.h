#pragma once

#include <QObject>

namespace kv4 {

// What the debugging windows tell one another: the listing windows, the memory view and the
// register window each show the breakpoints and the current instruction, and whichever changed
// them says so here.
class DebugEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A breakpoint or a watch was set or cleared.
    void marksChanged();
    // The register window shows a new current instruction: after a step, a step back, a pause
    // or the end of a "continuar". `running`: an animated run goes on.
    void machineShown(bool running);
};

} // namespace kv4
