#pragma once
// The mouse wheel over a closed drop-down or spin box that does not have the focus scrolls the view
// around it instead of changing the value, so scrolling down a form never changes a field on the
// way. Installed once on the application; the wheel changes the value once the field has the focus
// (a click or Tab), and never gives a drop-down or spin box the focus by itself.
#include <QObject>

class WheelGuard : public QObject {
public:
    // Installs the guard on the running application once; later calls do nothing.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
