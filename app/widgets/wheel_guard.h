#pragma once
// The mouse wheel over a closed drop-down or a spin box scrolls the view around it instead of
// changing the value, focused or not, so scrolling down a form never changes a field on the way
// (a field keeps the focus after it was picked, and the wheel that follows is meant for the form).
// An open drop-down's list still scrolls with the wheel; values change by the keyboard, a click
// or the list. Installed once on the application; the wheel never gives a drop-down or spin box
// the focus by itself.
#include <QObject>

class WheelGuard : public QObject {
public:
    // Installs the guard on the running application once; later calls do nothing.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
