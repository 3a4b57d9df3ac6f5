#include "ThreadQueue.h"

#include "Guard.h"

#include <QCoreApplication>
#include <QMetaObject>

void TThread::Queue(TObject* Sender, std::function<void()> procedure)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // No event loop (the process is shutting down): nothing would ever run it.
    QMetaObject::invokeMethod(
        app, [Sender, procedure = std::move(procedure)]() { CallGuarded(Sender, procedure); },
        Qt::QueuedConnection);
}
