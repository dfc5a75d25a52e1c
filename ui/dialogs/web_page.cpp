/*
 * Hands kWebAddress to the desktop's URL handler and reports whether it could be opened.
 */
#include "ui/dialogs/web_page.h"

#include <QDesktopServices>
#include <QUrl>

namespace tolvex {

bool openWebPage() {
    return QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebAddress)));
}

}  // namespace tolvex
