#include "ArtworkResources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares a function of the global namespace, so it must not be called from
// inside a namespace.
void InitArtworkResources()
{
    Q_INIT_RESOURCE(artwork);
}
