#include "ThreadQueue.h"

#include "Guard.h"
#include "TObject.h"

#include <QCoreApplication>
#include <QMetaObject>

void TThread::Queue(TObject* Sender, std::function<void()> procedure)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // No event loop (the process is shutting down): nothing would ever run it.
    QMetaObject::invokeMethod(
        app,
        [sender = TWeakObjectRef(Sender), procedure = std::move(procedure)]() {
            if (!sender.Expired())
                CallGuarded(sender.Get(), procedure);
        },
        Qt::QueuedConnection);
}
