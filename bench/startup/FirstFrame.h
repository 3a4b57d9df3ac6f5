#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Ends the process right after the first paint of a top-level window has been handled, telling
// the benchmark on standard output. What follows the first frame (the rest of the run, the
// teardown) is not part of start-up.
class TFirstFrameWatch : public QObject {
public:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && AObject->isWidgetType() && static_cast<QWidget*>(AObject)->isWindow()) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::puts("first frame");
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
