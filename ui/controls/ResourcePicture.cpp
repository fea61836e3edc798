#include "ui/controls/ResourcePicture.h"

#include <QImageReader>

// Q_INIT_RESOURCE names a function in the global namespace, so it cannot stand in ours.
static void InitialisePictureResources() {
    Q_INIT_RESOURCE(resources);
}

namespace zentrova::ui {

void LoadPictureResources() {
    InitialisePictureResources();
}

QPixmap ResourcePicture(const QString& path) {
    QImageReader reader(path, path.endsWith(QLatin1String(".bmp")) ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace zentrova::ui
