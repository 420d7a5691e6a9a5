#include "fuzz/FuzzSupport.h"

#include <QImageReader>
#include <QtGlobal>

namespace fuzz {

void initQt() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // A picture is decoded whole; 32 MB (2,900 pixels square) is more than a section ever holds.
    QImageReader::setAllocationLimit(32);
}

} // namespace fuzz
