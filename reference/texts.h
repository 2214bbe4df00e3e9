// The texts and pictures that the build embeds in the program from data/: the textbook sections,
// the help summary and user guide, the credits (converted to Windows-1251 by text-to-cp1251), the
// splash picture and the program icons.
#pragma once

#include <QImage>
#include <QString>

namespace reference {

// The resource path of an embedded file, named as under data/: "splash.bmp",
// "icons/sermovox-32.png", "textbook/01-adjective.txt".
QString embeddedPath(const QString& name);

// The text of an embedded text file, read as Windows-1251 bytes. The file's final line break ends
// its last line and does not add an empty one.
QString embeddedText(const QString& name);

// An embedded picture, read by Qt's own decoder of the format named ("png", "bmp"). The format is
// not guessed: guessing asks every image plugin, and so loads all their libraries at start-up.
QImage embeddedImage(const QString& name, const char* format);

}  // namespace reference
