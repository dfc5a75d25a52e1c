#pragma once

#include <QPixmap>

namespace tolvex {

// The pictures built into the program: the site icon of the icon panel and the about box,
// and the product picture of the about box.
QPixmap siteIcon();
QPixmap productPicture();

}  // namespace tolvex
