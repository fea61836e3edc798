#include "ui/controls/ResourcePicture.h"

#include <QImageReader>

namespace zentrova::ui {

QPixmap ResourcePicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace zentrova::ui
