// Access to the embedded files (see texts.h). The resources live in this static library, so they
// are registered by hand before their first use.
#include "texts.h"

#include <QFile>
#include <QImageReader>
#include <string_view>

#include "ui/qtext.h"

static void registerResources() { Q_INIT_RESOURCE(reference); }

namespace reference {

QString embeddedPath(const QString& name) {
    static const bool registered = (registerResources(), true);
    (void)registered;
    return ":/reference/" + name;
}

QString embeddedText(const QString& name) {
    QFile file(embeddedPath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    if (bytes.endsWith('\n')) bytes.chop(1);
    return qtext::toQString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QImage embeddedImage(const QString& name, const char* format) {
    QImageReader reader(embeddedPath(name), format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace reference
