// JPEG decoding with libjpeg, for the pictures compiled into the program.
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

/// Decodes a JPEG file's bytes into an opaque RGB image (QImage::Format_RGB32 with libjpeg-turbo). A damaged
/// or truncated picture throws platform::Error with a message that says so; it never crashes.
QImage decodeJpeg(const QByteArray& bytes);

/// Decodes a JPEG compiled into the program (a Qt resource path such as ":/pictures/splash.jpg").
/// Throws as decodeJpeg() does, so it is called by the start-up outside any event handler.
QImage loadJpegResource(const QString& path);

} // namespace platform
