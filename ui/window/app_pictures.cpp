#include "ui/window/app_pictures.h"

// The resource file is compiled into the static ui library, whose registration code the
// linker would drop unless something refers to it.
static void registerPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace tolvex {

QPixmap siteIcon() {
    registerPictures();
    return QPixmap(QStringLiteral(":/tolvex/site_icon.png"));
}

QPixmap productPicture() {
    registerPictures();
    return QPixmap(QStringLiteral(":/tolvex/product.png"));
}

}  // namespace tolvex
