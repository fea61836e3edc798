#pragma once

#include <QPixmap>
#include <QString>

namespace zentrova::ui {

// Makes the program's pictures (ui/resources) known to Qt's resource system. They are built
// into a static library, from which the linker would leave them out unless asked for by name:
// the program calls this once at start, and so does every test that builds a window on its own.
void LoadPictureResources();

// One of the program's own pictures from its resources, PNG or BMP by its name. Read in that
// format outright: left to guess, Qt would load every image-format plugin it has to look at two
// small files.
QPixmap ResourcePicture(const QString& path);

}  // namespace zentrova::ui
