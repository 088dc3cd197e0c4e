/*
 * Wraps POSIX directory reading and two folder probes. FolderReader holds an opened DIR and the
 * last entry read, so Type describes whatever Next returned most recently.
 */
#include "platform/DoEvents.h"

#include <QCoreApplication>

namespace quilo {

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace quilo
