#pragma once

#include <QPixmap>
#include <QString>

namespace zentrova::ui {

// One of the program's own PNG pictures from its resources. Read as PNG outright: left to guess,
// Qt would load every image-format plugin it has to look at two small files.
QPixmap ResourcePicture(const QString& path);

}  // namespace zentrova::ui
