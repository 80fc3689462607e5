/*
 * Loads the embedded icon set once: six square PNG sizes are added to one QIcon kept in a
 * function-local static.
 */
#include "ui/startup/ApplicationIcon.h"

// This sits outside the namespace because Q_INIT_RESOURCE requires it.
static void InitIconResource() {
    Q_INIT_RESOURCE(appicon);
}

namespace orvanta {

QIcon ApplicationIcon() {
    static const QIcon icon = [] {
        InitIconResource();
        QIcon result;
        for (int size : {16, 32, 48, 64, 128, 256}) {
            result.addFile(QStringLiteral(":/icons/orvanta-%1.png").arg(size), QSize(size, size));
        }
        return result;
    }();
    return icon;
}

}  // namespace orvanta
