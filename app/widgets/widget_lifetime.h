#pragma once
// Takes a widget off the screen at once and deletes it once the events already on their way to it
// have been delivered (a click handler may still be running inside it).
#include <QWidget>

inline void discard(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}
